/*
 * Checks that the game's shared state belongs to the running engine and does not leak into the
 * next one. The test changes switches, timers and counters that are reached through class names,
 * creates a few single-instance components, and confirms that the changes took hold. It then stops
 * the engine, starts another and reads the same names again, expecting defaults. No reset is
 * called between the two, so the fresh values can come only from replacing the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/time_manager.h"
#include "game/core/user_prefs.h"
#include "game/meta/pop_up_manager.h"
#include "game/meta/selfie_mode.h"
#include "game/player/base_interactable.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/tasks/cut_scene_manager.h"
#include "game/ui/internet_connectivity_detector.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

// The game's shared switches and instances live with the engine: a test that
// leaves them changed hands nothing to the next engine, with no reset anywhere.
class RunStateAcrossEngines : public testing::GameScene {};

TEST_F(RunStateAcrossEngines, ASecondEngineStartsFromTheDefaults) {
  services().AddComponent<TimeManager>();
  GameManager& hub = engine().CreateObject("GameManager").AddComponent<GameManager>();
  SelfieMode& selfie = engine().CreateObject("SelfieMode").AddComponent<SelfieMode>();
  GameManager::isDayCompleted = true;
  PopUpManager::PopUpDisabled = true;
  PopUpManager::showingPopUpPanel = true;
  // The timer reads 4 below, so the delay was added to a timer that stood at 0.
  PopUpManager::AddPopUpDelay(4);
  CutScenes::CutsceneManager::isCutSceneActive = true;
  SelfieMode::isSelfieOpen = true;
  // This switch is on by default, so it is turned off here, while the other boolean switches are
  // turned on.
  InternetConnectivityDetector::internetRequired = false;
  UserPrefs::canShowFallBackiAd = true;
  OrvCoreWrapper::canShowSquareBanner = true;
  BaseInteractable::lastCallOut = 12.5;
  SceneStartMusic::time = 3.0f;
  UIManager::CountOpenedPanel();
  // These checks prove that the first engine really held the changed values. Without them the
  // expectations after the restart could pass even if the assignments had done nothing.
  ASSERT_EQ(GameManager::Instance.get(), &hub);
  ASSERT_EQ(SelfieMode::Instance.get(), &selfie);
  ASSERT_TRUE(TimeManager::Instance);
  ASSERT_TRUE(UserPrefs::Instance);
  ASSERT_EQ(PopUpManager::popupDelayTimer, 4);
  ASSERT_TRUE(UIManager::IsUIOpen());

  // The references hub and selfie belong to the first engine and must not be used after this.
  StopEngine();
  StartEngine();

  EXPECT_FALSE(GameManager::isDayCompleted);
  EXPECT_FALSE(PopUpManager::PopUpDisabled);
  EXPECT_FALSE(PopUpManager::showingPopUpPanel);
  EXPECT_EQ(PopUpManager::popupDelayTimer, 0);
  EXPECT_FALSE(CutScenes::CutsceneManager::isCutSceneActive);
  EXPECT_FALSE(SelfieMode::isSelfieOpen);
  EXPECT_TRUE(InternetConnectivityDetector::internetRequired);
  EXPECT_FALSE(UserPrefs::canShowFallBackiAd);
  EXPECT_FALSE(OrvCoreWrapper::canShowSquareBanner);
  EXPECT_EQ(BaseInteractable::lastCallOut, 0.0);
  EXPECT_EQ(SceneStartMusic::time, 0.0f);
  EXPECT_EQ(UIManager::OpenPanelCount(), 0);
  EXPECT_FALSE(GameManager::Instance);
  EXPECT_FALSE(SelfieMode::Instance);
  EXPECT_FALSE(TimeManager::Instance);
  // No SoundManager was added above, so this checks only that starting an engine does not bring
  // one along.
  EXPECT_FALSE(SoundManager::Instance);
  EXPECT_NE(UserPrefs::Instance.get(), nullptr) << "the new engine's own services made one";
}

}  // namespace
}  // namespace Game
