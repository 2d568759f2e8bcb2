#pragma once
// SdlAudioBackend: plays the mix on the default SDL audio device (float
// stereo). SDL pulls samples on its own thread through a callback that renders
// the voices with a VoiceMixer; the mixer is shared with the game thread's
// Submit under one mutex, held only while copying voices in or rendering a
// buffer.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_mixer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  // The backend on an open device, or null (with a warning naming the cause)
  // when SDL has no audio driver or no device opens.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;  // closes the device (waits for a running callback)
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // AudioBackend.
  std::string_view name() const override { return "sdl"; }
  void Submit(const std::vector<VoiceState>& voices) override;
  void SetPaused(bool paused) override;

  // Device.
  int outputRate() const { return outputRate_; }

 private:
  SdlAudioBackend() = default;  // the audio subsystem is initialised; Open fills in the device
  static void OnDeviceCallback(void* self, uint8_t* stream, int bytes);  // audio thread

  uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 until open
  int outputRate_ = kAudioOutputRate;
  std::mutex mutex_;  // guards mixer_
  VoiceMixer mixer_;
};

// The device backend when a device opens, else the silent backend (logged):
// a machine without a sound card still runs the game.
std::unique_ptr<AudioBackend> OpenDeviceAudioBackend();

}  // namespace engine
