#pragma once
// AudioSystem: the engine's sound service. It owns the mixer, the clip library
// and the backend; advances every playing AudioSource by each frame's
// unscaled delta at the frame's start (so a sound started in one frame counts
// from the next, as wall time does) and hands the sounding voices to the
// backend at the frame's end. Headless (the silent backend) unless the
// creator passes a device backend (OpenDeviceAudioBackend()).

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);  // null: silent
  ~AudioSystem() override;
  static AudioSystem& Of(Engine& engine);  // get or add (silent)

  // Parts.
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  AudioClipLibrary& clips() { return clips_; }
  AudioBackend& backend() const { return *backend_; }
  void SetBackend(std::unique_ptr<AudioBackend> backend);  // null: silent

  // The mix.
  std::vector<VoiceState> CollectVoices() const;  // every sounding voice with its final gain
  // Renders `frames` stereo frames at kAudioOutputRate of what the sources
  // sound from where they are now; changes nothing (offline checks of levels).
  void MixInto(float* out, int frames) const;
  size_t sourceCount() const { return sources_.size(); }  // sources that have played, still alive

  // Frame.
  void BeginFrame(Engine& engine) override;
  void EndFrame(Engine& engine) override;
  void OnApplicationPause(Engine& engine, bool paused) override;

 private:
  friend class AudioSource;
  void Register(AudioSource& source);
  uint64_t NextVoiceId() { return nextVoiceId_++; }
  float GainOf(std::string_view group) const;  // unknown groups play into Master (warned once)

  AudioMixer mixer_;
  AudioClipLibrary clips_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> sources_;  // in order of first play
  uint64_t nextVoiceId_ = 1;
  mutable std::set<std::string, std::less<>> warnedGroups_;
};

}  // namespace engine
