#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// ALSA reports a machine without a sound card on standard error, eight lines while SDL
// probes it; SDL's own error says why the device did not open, in the one line we log.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  snd_lib_error_set_handler(&QuietAlsa);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("Audio: SDL audio is unavailable ({}); playing silently", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());  // quits the subsystem when dropped
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioOutputRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = VoiceMixer::kChannels;
  wanted.samples = 1024;  // about 23 ms per buffer
  wanted.callback = &SdlAudioBackend::OnDeviceCallback;
  wanted.userdata = backend.get();
  SDL_AudioSpec obtained{};
  // Opened paused: the callback cannot run before the mixer has the device's rate.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device == 0) {
    LogWarning("Audio: no audio device opens ({}); playing silently", SDL_GetError());
    return nullptr;
  }
  backend->device_ = device;
  backend->outputRate_ = obtained.freq;
  backend->mixer_ = VoiceMixer(obtained.freq);
  LogInfo("Audio: playing through '{}' at {} Hz", SDL_GetCurrentAudioDriver(), obtained.freq);
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Submit(const std::vector<VoiceState>& voices) {
  std::lock_guard lock(mutex_);
  mixer_.Submit(voices);
}

void SdlAudioBackend::SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

void SdlAudioBackend::OnDeviceCallback(void* self, uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  float* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / int(sizeof(float) * VoiceMixer::kChannels);
  std::lock_guard lock(backend->mutex_);
  backend->mixer_.MixInto(out, frames);
}

std::unique_ptr<AudioBackend> OpenDeviceAudioBackend() {
  if (auto device = SdlAudioBackend::Open()) return device;
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
