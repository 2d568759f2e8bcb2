#pragma once
// VoiceMixer: the mixing arithmetic, in one place. It renders a set of voices
// (clips playing at a position, speed and gain) into stereo float frames at
// the output rate, and follows the positions the game hands it each frame.
//
// The game's frame clock is the authority on where a sound is (so a source's
// time reads the same headless and in the window); the device renders ahead
// of it by up to a buffer. Submit keeps a known voice's own cursor for smooth
// output, and moves it to the game's position only when the two part by more
// than kResyncSeconds (a stall). A seek or restart arrives as a new voice id.
//
// Not thread-safe: the device backend guards it with its mutex.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

inline constexpr int kAudioOutputRate = 44100;  // frames per second of the mix

// One sounding voice as the game sees it at the end of a frame.
struct VoiceState {
  uint64_t id = 0;  // a new id is a new voice: a start or a seek
  AudioClipPtr clip;
  double position = 0.0;  // seconds into the clip
  float rate = 1.0f;      // playback speed (pitch); 0 or less is silent
  float gain = 1.0f;      // linear: volume x volume scale x group gains
  bool loop = false;
};

class VoiceMixer {
 public:
  static constexpr int kChannels = 2;  // interleaved left, right
  static constexpr double kResyncSeconds = 0.25;

  explicit VoiceMixer(int outputRate = kAudioOutputRate);

  // Format.
  int outputRate() const { return outputRate_; }

  // Voices.
  void Submit(const std::vector<VoiceState>& voices);  // the voices to sound from now on; others stop
  size_t voiceCount() const { return voices_.size(); }
  size_t finishedVoiceCount() const;  // ran off the end of a non-looping clip

  // Rendering: writes frames x 2 floats (overwriting `out`) and advances the
  // cursors. Voices add; a gain change since the last render ramps over the
  // block; the sum is clipped to [-1, 1]. Mono clips feed both sides.
  void MixInto(float* out, int frames);

 private:
  struct Voice {
    VoiceState state;
    double cursor = 0.0;  // clip frames
    float gain = 0.0f;    // gain reached at the end of the last render
    bool finished = false;
  };
  void StartAt(Voice& voice) const;  // cursor from the game's position
  void Render(Voice& voice, float* out, int frames) const;

  int outputRate_;
  std::vector<Voice> voices_;
};

}  // namespace engine
