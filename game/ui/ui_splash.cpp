/*
 * Plays the splash as one routine, which starts the bar and the music and then waits to load the
 * next scene. The bar follows its own tween and reports no real loading progress, so changing it
 * does not affect when the scene changes.
 */
#include "game/ui/ui_splash.h"

#include "engine/assets/field_set.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/graphic.h"
#include "game/core/event_manager.h"
#include "game/core/sound_manager.h"
#include "game/sdk/orv_core_prefs.h"
#include "game/sdk/orv_core_sdk.h"

namespace Game {

void UI_Splash::Describe(engine::FieldSet<UI_Splash>& f) {
  f.Field("filler", &UI_Splash::filler);
  f.Field("splashWaitTime", &UI_Splash::splashWaitTime);
  f.Field("musicClip", &UI_Splash::musicClip);
}

void UI_Splash::Awake() {
  engine::ClaimSingleInstance(*this);
}

void UI_Splash::Start() {
  // A later splash can still reach Start before its object is gone; without this check it would
  // start the music and load the scene a second time.
  if (engine().Instance<UI_Splash>() != this) return;
  StartRoutine(Run());
}

engine::Routine UI_Splash::Run() {
  OrvCoreSDK::LogDesignEvent("Splash");
  StartFakeLoading();
  StartMusic();
  co_await engine::Wait(splashWaitTime);
  const bool firstLaunch = OrvCore::Utilities::OrvCorePrefs::Of(engine()).isFirstLaunch();
  engine().LoadSceneAsync(firstLaunch ? kGameplayScene : kMenuScene)->allowSceneActivation = true;
}

void UI_Splash::StartFakeLoading() {
  engine::Image* bar = filler.get();
  if (!bar) return;
  // Set at once because the tween waits a second before it moves.
  bar->fillAmount = kFillFrom;
  engine::Ref<engine::Image> target(bar);
  engine::TweenRunner::Of(engine())
      .FromTo(kFillFrom, 1.0f, splashWaitTime,
              [target](float amount) {
                if (engine::Image* image = target.get()) image->fillAmount = amount;
              })
      .SetDelay(kFillDelay)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(*bar);
}

void UI_Splash::StartMusic() {
  engine::AudioClipPtr clip;
  if (!musicClip.empty()) clip = engine::AudioSystem::Of(engine()).clips().Get(musicClip);
  EventManager::Sounds::ChangeAndPlayMusic.Raise(clip, kMusicVolume, SceneStartMusic::time);
  // Cleared after the event has carried it, so the boot music's position is used for one start
  // only.
  SceneStartMusic::time = 0.0f;
}

}  // namespace Game
