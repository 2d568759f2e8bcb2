// The shipped cut scenes in the shipped gameplay scene: every snapshot asset
// loads and names only characters the scene's cut-scene manager has, every
// scene plays to its callback, and day three's finish scene plays before the
// level-complete panel opens.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/asset_system.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/event_manager.h"
#include "game/tasks/cut_scene_manager.h"
#include "game/tasks/cut_scene_snap.h"
#include "game/ui/ui_level_complete.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using Game::CutScenes::CutScene;
using Game::CutScenes::CutsceneManager;
using Game::CutScenes::CutsceneSnap;

// A later launch on day `day` (0-based) with the onboarding done: the menu's play button opens gameplay.
std::unique_ptr<GameRun> StartGameplay(const TempDir& profile, int day) {
  MarkLaunchedBefore(profile.path());
  {
    engine::PrefsStore store;
    EXPECT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("OnBoardingDone", 1);
    store.SetInt("CurrentDay", day);
    EXPECT_TRUE(store.Flush());
  }
  MarkDailyRewardTaken(profile.path());
  auto run = std::make_unique<GameRun>(profile.path(), std::nullopt, "14 press playBtn\n");
  EXPECT_TRUE(run->ok());
  EXPECT_TRUE(run->RunUntilScene(3));
  run->RunSeconds(1.0);
  return run;
}

// What a shipped scene must never log about its cut scenes.
void ExpectNoCutSceneFaults(const engine::CaptureSink& log) {
  for (const char* fault : {"CutScene:Initialize:Failed", "CutScene:NotInitialized", "NoSceneData", ":NotFound",
                            "CharacterIgnored", "NoCutsceneCamera"})
    EXPECT_FALSE(log.Contains(fault)) << fault;
}

TEST(CutScenes, EveryShippedSceneNamesOnlyTheSceneCharactersAndPlaysToItsCallback) {
  TempDir profile{"house-profile"};
  std::unique_ptr<GameRun> run = StartGameplay(profile, 0);
  auto* manager = run->engine().FindObjectOfType<CutsceneManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->initialized());

  std::set<Game::TaskCharacter> cast{Game::TaskCharacter::Teacher};
  for (const auto& entry : manager->characters) {
    EXPECT_NE(entry.object.get(), nullptr) << engine::EnumName(entry.character);
    cast.insert(entry.character);
  }
  std::set<const CutsceneSnap*> used;
  for (CutScene scene : engine::EnumValues<CutScene>()) {
    if (scene == CutScene::None) continue;
    const auto* snaps = manager->SnapsOf(scene);
    ASSERT_NE(snaps, nullptr) << engine::EnumName(scene) << " has no snapshots";
    for (const CutsceneSnap* snap : *snaps) {
      used.insert(snap);
      for (const auto& state : snap->characterStates)
        EXPECT_TRUE(cast.contains(state.character))
            << engine::EnumName(scene) << " names " << engine::EnumName(state.character);
    }
  }
  const auto* data = run->engine().GetSystem<engine::AssetSystem>();
  for (const CutsceneSnap* snap : data->assets().All<CutsceneSnap>())
    EXPECT_TRUE(used.contains(snap)) << data->assets().IdOf(snap) << " belongs to no scene";

  for (CutScene scene : engine::EnumValues<CutScene>()) {
    if (scene == CutScene::None) continue;
    bool called = false;
    Game::EventManager::CutScene::StartCutScene.Raise(scene, [&called] { called = true; });
    ASSERT_TRUE(manager->isPlaying()) << engine::EnumName(scene);
    const double length = CutsceneManager::kSetupDelay + Game::CutScenes::PlayTime(*manager->SnapsOf(scene));
    EXPECT_TRUE(run->RunUntil([&] { return called; }, length + 0.5)) << engine::EnumName(scene);
    EXPECT_FALSE(CutsceneManager::isCutSceneActive) << engine::EnumName(scene);
  }
  ExpectNoCutSceneFaults(run->log());
}

TEST(CutScenes, DayThreesFinishScenePlaysBeforeTheLevelCompletePanel) {
  TempDir profile{"house-profile"};
  std::unique_ptr<GameRun> run = StartGameplay(profile, 2);
  auto* manager = run->engine().FindObjectOfType<CutsceneManager>();
  ASSERT_NE(manager, nullptr);
  // What the task manager raises 5.5 s after the day's last task.
  Game::EventManager::Day::DayCompleted.Raise();
  EXPECT_EQ(manager->currentScene(), CutScene::Cooking);
  ASSERT_TRUE(run->RunUntil([&] { return !manager->isPlaying(); }, 15.0));
  EXPECT_TRUE(run->RunUntil([&] { return run->engine().FindObjectOfType<Game::UI_LevelComplete>() != nullptr; }, 3.0))
      << "the day finishes once the scene has played";
  const std::vector<std::string> events = DesignEvents(profile.path());
  const int start = IndexOf(events, "Gameplay:Day3:CutScene:Start");
  EXPECT_GE(start, 0);
  EXPECT_GT(IndexOf(events, "Gameplay:Day3:CutScene:Complete"), start);
  ExpectNoCutSceneFaults(run->log());
}

}  // namespace
}  // namespace scenarios
