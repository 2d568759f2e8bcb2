/*
 * BeginFrame moves the clocks of the registered sources forward, and EndFrame gathers their voices
 * and submits them to the backend. A source enters the list through Register and leaves it once
 * BeginFrame finds its Ref empty. GainOf resolves group names during the gathering, and MixInto
 * renders the same voices without touching the backend.
 */
#include "engine/audio/audio_system.h"

#include "engine/core/log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<AudioSystem>()) return *system;
  return engine.AddSystem<AudioSystem>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

// ---- the mix ----

float AudioSystem::GainOf(std::string_view group) const {
  if (!group.empty()) {
    if (auto gain = mixer_.GroupGain(group)) return *gain;
    // The insert reports whether the name is new, so a source naming a missing group logs once
    // although voices are gathered every frame.
    if (warnedGroups_.emplace(group).second)
      LogWarning("Audio: no mixer group '{}'; its sources play into {}", group, kMasterGroup);
  }
  return mixer_.GroupGain(kMasterGroup).value_or(1.0f);
}

std::vector<VoiceState> AudioSystem::CollectVoices() const {
  std::vector<VoiceState> voices;
  for (const Ref<AudioSource>& source : sources_)
    if (const AudioSource* s = source.get()) s->CollectVoices(GainOf(s->outputGroup), voices);
  return voices;
}

void AudioSystem::MixInto(float* out, int frames) const {
  // A fresh mixer knows no voices, so each starts at its source's position and at its target gain.
  VoiceMixer offline(kAudioOutputRate);
  offline.Submit(CollectVoices());
  offline.MixInto(out, frames);
}

void AudioSystem::Register(AudioSource& source) {
  if (source.registered_) return;
  source.registered_ = true;
  sources_.emplace_back(&source);
}

// ---- frame ----

void AudioSystem::BeginFrame(Engine& engine) {
  // Must come before the loop below, which dereferences each Ref unchecked.
  std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source; });
  const double delta = engine.time().unscaledDeltaTime;
  for (const Ref<AudioSource>& source : sources_) source->Advance(delta);
}

void AudioSystem::EndFrame(Engine&) { backend_->Submit(CollectVoices()); }

void AudioSystem::OnApplicationPause(Engine&, bool paused) { backend_->SetPaused(paused); }

}  // namespace engine
