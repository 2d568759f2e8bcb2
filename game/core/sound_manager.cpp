/*
 * Turns bus events and direct calls into playback on two audio sources, and player levels into
 * mixer decibels. Awake settles which instance lives and supplies missing sources, OnEnable
 * connects the bus handlers, and Start pushes the stored levels to the mixer. The mute count
 * decides whether a music level reaches the mixer or only UserPrefs. A separate component records
 * the boot music's position.
 */
#include "game/core/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_set.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"

namespace Game {

namespace {

using EnumClip = void (SoundManager::*)(SoundEffect, float);
using ClipClip = void (SoundManager::*)(const engine::AudioClipPtr&, float);

engine::AudioSource& MakeSource(engine::GameObject& object, std::string_view group, bool loop) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.outputGroup = std::string(group);
  source.playOnAwake = false;
  source.loop = loop;
  return source;
}

}  // namespace

// Linear in decibels: level 0.8 gives -80 + 70 * 0.8 = -24 dB for music and -80 + 85 * 0.8 = -12
// dB for effects. Levels above 1 are capped at the full value.
float SoundManager::ToDecibels(float level, float fullLevelDb) {
  if (!(level > 0.72f)) return MUTE_DB;  // NaN too
  return MUTE_DB + (fullLevelDb - MUTE_DB) * std::min(level, 1.0f);
}

// --- Lifecycle

void SoundManager::Awake() {
  if (!engine::ClaimSingleInstance(*this)) return;
  engine().DontDestroyOnLoad(gameObject());
  // References already set are kept; a duplicate has returned by now and makes no sources.
  if (!_effectSource) _effectSource = &MakeSource(gameObject(), engine::kEffectsGroup, false);
  if (!_bgSource) _bgSource = &MakeSource(gameObject(), engine::kMusicGroup, true);
}

void SoundManager::OnEnable() {
  if (engine().Instance<SoundManager>() != this) return;  // a duplicate on its way out
  // The casts pick one overload of PlaySoundOneShot, whose name alone would be ambiguous.
  Listen(EventManager::Sounds::PlaySoundOneShotEnum, static_cast<EnumClip>(&SoundManager::PlaySoundOneShot));
  Listen(EventManager::Sounds::PlaySoundOneShotClip, static_cast<ClipClip>(&SoundManager::PlaySoundOneShot));
  Listen(EventManager::Sounds::ChangeAndPlayMusic, &SoundManager::PlayMusic);
  Listen(EventManager::Sounds::PauseMusic, &SoundManager::PauseMusic);
  Listen(EventManager::Sounds::ResumeMusic, &SoundManager::ResumeMusic);
}

void SoundManager::Start() {
  if (engine().Instance<SoundManager>() != this) return;
  const float sound = UserPrefs::soundVolume();
  SetMixer(Sounds3d, ToDecibels(sound, NORMAL_DB));
  SetMixer(SoundEffects, ToDecibels(sound, NORMAL_DB));
  // Writes the level just read back unchanged, and leaves the mixer alone if a mute began before
  // Start.
  SetBGMusic(UserPrefs::musicVolume());
}

// --- Effects

void SoundManager::PlaySoundOneShot(SoundEffect effect, float volumeScale) {
  if (UserPrefs::soundVolume() == 0.0f || !soundsData) return;
  const std::string* clipName = soundsData->ClipOf(effect);
  if (!clipName) return;
  PlaySoundOneShot(engine::AudioSystem::Of(engine()).clips().Get(*clipName), volumeScale);
}

void SoundManager::PlaySoundOneShot(const engine::AudioClipPtr& clip, float volumeScale) {
  // Checked here too, because clips sent over the bus skip the effect overload.
  if (UserPrefs::soundVolume() == 0.0f || !clip) return;
  if (engine::AudioSource* source = _effectSource.get()) source->PlayOneShot(clip, volumeScale);
}

// --- Music

void SoundManager::PlayMusic(const engine::AudioClipPtr& clip, float volume, float startTime) {
  engine::AudioSource* source = _bgSource.get();
  // The new volume and startTime are ignored as well in this case.
  if (!source || source->clip() == clip) return;  // the same track keeps playing
  source->SetClip(clip);
  source->volume = volume;
  source->SetTime(startTime);
  // A null clip replaces the track but starts nothing.
  if (clip) source->Play();
}

void SoundManager::PauseMusic() {
  if (engine::AudioSource* source = _bgSource.get()) source->Pause();
}

void SoundManager::ResumeMusic() {
  if (engine::AudioSource* source = _bgSource.get()) source->UnPause();
}

// --- Settings

void SoundManager::SetBGMusic(float level) {
  UserPrefs::SetMusicVolume(level);
  // During a mute only the stored level changes; the last RestoreBGMusic applies it.
  if (!isBGMusicMuted()) ApplyMusicLevel(level);
}

void SoundManager::SetGameSound(float level) {
  UserPrefs::SetSoundVolume(level);
  SetMixer(Sounds3d, ToDecibels(level, NORMAL_DB));
  SetMixer(SoundEffects, ToDecibels(level, NORMAL_DB));
}

void SoundManager::MuteBGMusic() {
  ++muteCount_;
  SetMixer(BgMusic, MUTE_DB);
}

void SoundManager::RestoreBGMusic() {
  // Clamped so that a surplus restore can't cancel a later mute: 0 stays 0, and the next mute
  // makes 1. After two mutes, one restore leaves 1, still silent.
  muteCount_ = std::max(0, muteCount_ - 1);
  if (!isBGMusicMuted()) ApplyMusicLevel(UserPrefs::musicVolume());
}

void SoundManager::ApplyMusicLevel(float level) { SetMixer(BgMusic, ToDecibels(level, BG_NORMAL_DB)); }

void SoundManager::SetMixer(std::string_view parameter, float decibels) {
  engine::AudioSystem::Of(engine()).mixer().SetFloat(parameter, decibels);
}

// --- SceneStartMusic

void SceneStartMusic::Describe(engine::FieldSet<SceneStartMusic>& f) {
  f.Field("mainMenuMusic", &SceneStartMusic::mainMenuMusic);
}

void SceneStartMusic::Update() {
  // Once the source is gone, the last position stays in the run state.
  if (engine::AudioSource* music = mainMenuMusic.get()) time = music->time();
}

}  // namespace Game
