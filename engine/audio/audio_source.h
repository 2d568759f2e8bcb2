#pragma once
// AudioSource: a component that plays one clip (music, a loop, a voice line)
// and any number of overlapping one-shots, into a mixer group. Its clock runs
// with the engine's frames in unscaled time, so a time scale of 0 does not
// stop it (pause it for that), and `time()` and `isPlaying()` read the same
// headless and in the window.
//
//   Play()      paused: resumes; playing: restarts from 0; stopped: starts
//               from time() (0 unless set since the last stop)
//   Pause()     holds the clip and the one-shots; UnPause() (or Play) goes on
//   Stop()      ends the clip and the one-shots; time() returns to 0
//   A non-looping clip stops at its end (time() back to 0); a looping one wraps.
//   Setting a different clip stops the clip (one-shots go on).
//   Disabling the component stops it; enabling it plays when playOnAwake.
//
// Note: time() here is the clip position; frame time is engine().time().

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/component.h"

namespace engine {

template <typename T>
class FieldSet;

class AudioSource : public Component {
 public:
  // Settings (serialized fields).
  float volume = 1.0f;  // 0..1, applied live to the clip and the one-shots
  float pitch = 1.0f;   // playback speed; 2 plays twice as fast (and ends twice as soon)
  bool loop = false;
  bool playOnAwake = true;    // play the clip whenever the component becomes enabled
  std::string outputGroup;    // mixer group by name; empty: Master
  float spatialBlend = 0.0f;  // kept for scene data; the mix is not spatialised
  std::string clipName;       // loaded from the clip library when enabled without a clip

  // Clip.
  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip);  // a different clip stops the current one

  // Playback.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);  // overlaps everything else on this source

  // State.
  bool isPlaying() const;  // the clip or a one-shot is sounding (not paused)
  bool isPaused() const { return paused_; }
  float time() const { return float(position_); }  // seconds into the clip
  void SetTime(float seconds);  // clamped to the clip; a seek when playing, the start point when stopped
  size_t oneShotCount() const { return oneShots_.size(); }

  HOUSE_COMPONENT(AudioSource)
  static void Describe(FieldSet<AudioSource>& f);  // scene-file fields (audio_types.h)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    uint64_t voiceId;
    AudioClipPtr clip;
    double position = 0.0;  // seconds
    float volumeScale;
  };

  // Driven by the AudioSystem.
  void Advance(double seconds);  // every frame, unscaled
  void CollectVoices(float groupGain, std::vector<VoiceState>& out) const;
  bool CanPlay(std::string_view what);  // logged when not
  void StartClip(double from);

  AudioClipPtr clip_;
  bool playing_ = false;  // the clip is started (perhaps paused)
  bool paused_ = false;
  bool registered_ = false;   // known to the AudioSystem
  double position_ = 0.0;     // seconds into the clip
  uint64_t clipVoiceId_ = 0;  // renewed on every start and seek
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
