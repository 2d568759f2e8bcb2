// The shipped cut scenes in the shipped gameplay scene: every snapshot asset
// loads and names only characters the scene's cut-scene manager has, every
// scene plays to its callback, day three's finish scene plays before the
// level-complete panel opens, and every scene a day can end with is some
// shipped day's finish scene, played on that day.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/tasks/cut_scene_manager.h"
#include "game/tasks/cut_scene_snap.h"
#include "game/tasks/day_manager.h"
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
    // The store's block ends before the run is built, so the game starts from values already
    // flushed to the profile.
    engine::PrefsStore store;
    EXPECT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("OnBoardingDone", 1);
    // The stored day counts from 0 while the analytics names count from 1: storing 2 plays the day
    // logged as "Day3".
    store.SetInt("CurrentDay", day);
    EXPECT_TRUE(store.Flush());
  }
  MarkDailyRewardTaken(profile.path());
  auto run = std::make_unique<GameRun>(profile.path(), std::nullopt, "14 press playBtn\n");
  // gtest's ASSERT macros return without a value, so they can't be used in a function that returns
  // the run. These checks record a failure and still hand the run back to the caller.
  EXPECT_TRUE(run->ok());
  EXPECT_TRUE(run->RunUntilScene(3));
  run->RunSeconds(1.0);
  return run;
}

// What a shipped scene must never log about its cut scenes.
void ExpectNoCutSceneFaults(const engine::CaptureSink& log) {
  // These are fragments searched for in the whole log of the run, so the call belongs at the end
  // of a test, after the scenes have played.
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

  // The teacher is added by hand, so a snapshot may name her without an entry in the manager's
  // character list.
  std::set<Game::TaskCharacter> cast{Game::TaskCharacter::Teacher};
  for (const auto& entry : manager->characters) {
    EXPECT_NE(entry.object.get(), nullptr) << engine::EnumName(entry.character);
    cast.insert(entry.character);
  }
  // Collects what the scenes use for the reverse check below: first each scene must have
  // snapshots, then each loaded snapshot must belong to a scene. The match is by address, so the
  // manager has to hand out the loaded assets themselves.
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

  // All scenes play one after another in the same run, so each must have ended before the next is
  // raised.
  for (CutScene scene : engine::EnumValues<CutScene>()) {
    if (scene == CutScene::None) continue;
    bool called = false;
    Game::EventManager::CutScene::StartCutScene.Raise(scene, [&called] { called = true; });
    // No frame runs between the raise and this check: the manager has to start the scene within
    // the Raise call itself.
    ASSERT_TRUE(manager->isPlaying()) << engine::EnumName(scene);
    // The time limit comes from the scene's own data: snapshots that play for 4 s get kSetupDelay
    // plus 4.5 s, the last half second being slack.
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
  // IndexOf gives -1 for a missing event. Without this check, a Complete at index 0 would pass as
  // later than a Start that was never logged.
  EXPECT_GE(start, 0);
  EXPECT_GT(IndexOf(events, "Gameplay:Day3:CutScene:Complete"), start);
  ExpectNoCutSceneFaults(run->log());
}

// PizzaDelivery is the power-up's scene, not a day's; every other scene ends some day, and ends it on that day.
TEST(CutScenes, EveryDaySceneIsPlayedWhenItsDayEnds) {
  // `index` is the position in daysData, which StartGameplay stores as the current day;
  // `dayNumber` is the number the analytics events carry. Both are copied out as plain values,
  // because the run they are read from ends before they are used.
  struct Ending {
    int index, dayNumber;
    CutScene scene;
  };
  std::vector<Ending> endings;
  {
    TempDir profile{"house-profile"};
    std::unique_ptr<GameRun> run = StartGameplay(profile, 0);
    const auto* dayManager = run->engine().FindObjectOfType<Game::DayManager>();
    ASSERT_NE(dayManager, nullptr);
    for (size_t i = 0; i < dayManager->daysData.size(); ++i)
      if (const Game::DayData* day = dayManager->daysData[i]; day->finishScene != CutScene::None)
        endings.push_back({static_cast<int>(i), day->dayNumber, day->finishScene});
  }
  std::set<CutScene> played;
  // Each ending gets a fresh profile and run, so the events and the log read below come from that
  // day alone.
  for (const Ending& ending : endings) {
    const std::string head = "Gameplay:Day" + std::to_string(ending.dayNumber) + ":CutScene:";
    // Names the day and scene in each failure message, since all endings share the same checks.
    SCOPED_TRACE(head + std::string(engine::EnumName(ending.scene)));
    TempDir profile{"house-profile"};
    std::unique_ptr<GameRun> run = StartGameplay(profile, ending.index);
    auto* manager = run->engine().FindObjectOfType<CutsceneManager>();
    ASSERT_NE(manager, nullptr);
    Game::EventManager::Day::DayCompleted.Raise();
    EXPECT_EQ(manager->currentScene(), ending.scene);
    ASSERT_TRUE(run->RunUntil([&] { return !manager->isPlaying(); }, 20.0));
    EXPECT_TRUE(run->RunUntil([&] { return run->engine().FindObjectOfType<Game::UI_LevelComplete>() != nullptr; }, 3.0));
    const std::vector<std::string> events = DesignEvents(profile.path());
    EXPECT_GE(IndexOf(events, head + "Start"), 0);
    EXPECT_GT(IndexOf(events, head + "Complete"), IndexOf(events, head + "Start"));
    ExpectNoCutSceneFaults(run->log());
    // Reached only when the ASSERTs above held, so a scene that never finished doesn't count as
    // played.
    played.insert(ending.scene);
  }
  // Also guards against an empty list of endings: the loop above would then check nothing, and
  // each scene would be reported here.
  for (CutScene scene : engine::EnumValues<CutScene>()) {
    if (scene == CutScene::None || scene == CutScene::PizzaDelivery) continue;
    EXPECT_TRUE(played.contains(scene)) << engine::EnumName(scene) << " ends no shipped day";
  }
}

}  // namespace
}  // namespace scenarios
