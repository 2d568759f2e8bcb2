#pragma once
// AudioBackend: where the mix goes. The audio system hands it the sounding
// voices at the end of every frame. Whoever creates the AudioSystem picks one:
// the silent backend (headless, the default) or the device backend
// (sdl_audio_backend.h, the window).

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/audio/voice_mixer.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;                       // "silent", "sdl"
  virtual void Submit(const std::vector<VoiceState>& voices) = 0;  // the voices to sound from now on (game thread)
  virtual void SetPaused(bool paused) = 0;                         // the application left or came back
};

// No device: nothing is rendered; the sources' clocks still run in the frames.
class SilentAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "silent"; }
  void Submit(const std::vector<VoiceState>& voices) override { submittedVoices_ = voices.size(); }
  void SetPaused(bool paused) override { paused_ = paused; }

  // What the last frame handed over (for tests and diagnostics).
  size_t submittedVoices() const { return submittedVoices_; }
  bool paused() const { return paused_; }

 private:
  size_t submittedVoices_ = 0;
  bool paused_ = false;
};

}  // namespace engine
