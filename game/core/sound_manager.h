#pragma once
// SoundManager: plays every sound of the game: one-shot effects named by
// SoundEffect or given as clips, and one looping music track. Components reach
// it through EventManager::Sounds; the settings panels, cut scenes, the piano
// and a few mini-games also call its Instance directly.
//
// Volumes go to three exposed parameters of the engine's audio mixer, in
// decibels: "bgVolume" (music), "3dVolume" and "effectsVolume". A level v in
// 0..1 maps to -80 dB (silence) at or below 0.72, else to -80 + 70 v for the
// music (full: -10 dB) and -80 + 85 v for the effects (full: +5 dB).
//
// Stored levels (UserPrefs musicVolume, soundVolume) are what the player set
// on the sliders (SetBGMusic, SetGameSound). A temporary mute (MuteBGMusic,
// for cut scenes and the piano) silences the music without touching the
// stored level, so a run that ends mid-mute keeps the player's setting.
//
// The first one created survives scene loads; a later one destroys its scene
// object while the first is alive.

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "game/core/shared_enums.h"
#include "game/core/sound_data.h"

namespace Game {

class SoundManager : public engine::Component {
 public:
  // Mixer parameter names and levels.
  static constexpr std::string_view BgMusic = "bgVolume";
  static constexpr std::string_view Sounds3d = "3dVolume";
  static constexpr std::string_view SoundEffects = "effectsVolume";
  static constexpr float MUTE_DB = -80.0f;
  static constexpr float NORMAL_DB = 5.0f;      // effects at full level
  static constexpr float BG_NORMAL_DB = -10.0f; // music at full level

  static constexpr engine::RunInstance<SoundManager> Instance{};  // the live one, or empty

  // Scene references (made on this object, into "Effects" and "Music", when not set).
  engine::Ref<engine::AudioSource> _effectSource;  // every one-shot
  engine::Ref<engine::AudioSource> _bgSource;      // the music
  const SoundData* soundsData = nullptr;           // the effect table

  // Bus handlers.
  void PlaySoundOneShot(SoundEffect effect, float volumeScale);                 // Sounds::PlaySoundOneShotEnum
  void PlaySoundOneShot(const engine::AudioClipPtr& clip, float volumeScale);   // Sounds::PlaySoundOneShotClip
  void PlayMusic(const engine::AudioClipPtr& clip, float volume, float startTime);  // Sounds::ChangeAndPlayMusic
  void PauseMusic();
  void ResumeMusic();

  // Settings.
  void SetBGMusic(float level);    // stores musicVolume and applies it (unless muted)
  void SetGameSound(float level);  // stores soundVolume and applies it to 3D and effects
  // Temporary music mute; each MuteBGMusic needs one RestoreBGMusic. Stores nothing.
  void MuteBGMusic();
  void RestoreBGMusic();           // back to the stored level when the last mute ends
  bool isBGMusicMuted() const { return muteCount_ > 0; }

  // The level-to-decibel rule, with the parameter's full-level value.
  static float ToDecibels(float level, float fullLevelDb);

  HOUSE_COMPONENT(SoundManager)

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void ApplyMusicLevel(float level);
  void SetMixer(std::string_view parameter, float decibels);

  int muteCount_ = 0;
};

// The boot music's run state (engine/core/run_state.h).
struct SceneStartMusicRunState {
  float time = 0.0f;
};

// SceneStartMusic: in the boot scene, remembers where the boot music is, so the
// splash continues it without a jump.
class SceneStartMusic : public engine::Component {
 public:
  static constexpr engine::RunValue<&SceneStartMusicRunState::time> time{};  // seconds into the boot music
  engine::Ref<engine::AudioSource> mainMenuMusic;

  HOUSE_COMPONENT(SceneStartMusic)
  static void Describe(engine::FieldSet<SceneStartMusic>& f);

 protected:
  void Update() override;
};

}  // namespace Game
