// The house over two days on a new profile (its onboarding marked done), played headless with the
// scripted input of two_days.txt: day 1 as in the day test, the next day
// started from the level-complete panel, the baby room unlocking at day 2's
// start with its camera sequence, day 2's chores (the trash bag into the bin,
// the blocks into the toy box) done, while the rooms of later days stay locked.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/game_manager.h"
#include "game/player/door.h"
#include "game/tasks/area.h"
#include "game/ui/ui_level_complete.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using Game::Area;
using Game::AreaName;

Area* FindArea(engine::Engine& engine, AreaName name) {
  for (Area* area : engine.FindObjectsOfType<Area>(true))
    if (area->areaName == name) return area;
  return nullptr;
}

// Whether every door of the area lets the player through and every blocker is gone.
bool IsOpenInTheScene(const Area& area) {
  for (const auto& door : area.doors)
    if (!door || !door->isUnlocked) return false;
  for (const auto& blocker : area.lockedItems)
    if (blocker && blocker->activeSelf()) return false;
  return true;
}

std::string UnlockKey(AreaName name) { return std::string(engine::EnumName(name)) + "_isUnlocked"; }

TEST(House, TwoDaysOnANewProfileUnlockTheBabyRoomOnDayTwo) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());  // the days start with the scene; day1.txt plays the onboarding too
  {
    // The script plays the days, not day 2's customization walk-through (Day.DayTwoWalks... plays that).
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("Tutorial_Customization", 1);
    ASSERT_TRUE(store.Flush());
  }
  {
    GameRun run(profile.path(), {}, Script("two_days.txt"));
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(run.RunUntilScene(3));
    engine::Engine& engine = run.engine();

    // Every area of the house once, each closed off by doors and barriers unless open from day 1.
    std::set<AreaName> names;
    for (Area* area : engine.FindObjectsOfType<Area>(true)) names.insert(area->areaName);
    EXPECT_EQ(names.size(), 12u) << "the twelve areas, each once";
    Area* babyRoom = FindArea(engine, AreaName::BabyRoom);
    Area* bedroom = FindArea(engine, AreaName::BedRoom1_Area1);
    ASSERT_NE(babyRoom, nullptr);
    ASSERT_NE(bedroom, nullptr);
    EXPECT_FALSE(babyRoom->doors.empty());
    EXPECT_FALSE(babyRoom->lockedItems.empty());
    EXPECT_TRUE(babyRoom->unlockCamera);
    run.RunSeconds(0.5);
    EXPECT_FALSE(IsOpenInTheScene(*babyRoom)) << "the baby room waits for day 2";
    EXPECT_TRUE(FindArea(engine, AreaName::Kitchen_Area1)->IsStoredUnlocked()) << "the kitchen is open on day 1";

    const auto levelComplete = [&] { return engine.FindObjectOfType<Game::UI_LevelComplete>() != nullptr; };
    ASSERT_TRUE(run.RunUntil(levelComplete, 40.0)) << "day 1 never completed";
    ASSERT_TRUE(run.RunUntil([&] { return !levelComplete(); }, 10.0)) << "the next-day button was not pressed";
    EXPECT_FALSE(Game::GameManager::isDayCompleted) << "day 2 runs";

    ASSERT_TRUE(run.RunUntil([&] { return babyRoom->IsStoredUnlocked(); }, 10.0)) << "the baby room never unlocked";
    EXPECT_TRUE(IsOpenInTheScene(*babyRoom));
    EXPECT_FALSE(IsOpenInTheScene(*bedroom)) << "the first bedroom opens on day 3";

    ASSERT_TRUE(run.RunUntil(levelComplete, 40.0)) << "day 2 never completed";
    EXPECT_FALSE(bedroom->IsStoredUnlocked()) << "day 3 has not started";
  }

  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenInProfile(profile.path()));
  EXPECT_EQ(store.GetInt("CurrentDay"), 2);
  for (AreaName open : {AreaName::LivingRoom_1, AreaName::Kitchen_Area1, AreaName::BabyRoom})
    EXPECT_EQ(store.GetInt(UnlockKey(open)), 1) << UnlockKey(open);
  for (AreaName locked : {AreaName::BedRoom1_Area1, AreaName::LivingRoom_2, AreaName::Bakyard, AreaName::Stairs})
    EXPECT_NE(store.GetInt(UnlockKey(locked)), 1) << UnlockKey(locked);

  const std::vector<std::string> events = DesignEvents(profile.path());
  const int dayOne = IndexOf(events, "Gameplay:Day1:Complete");
  const int dayTwo = IndexOf(events, "Gameplay:Day2:Start");
  ASSERT_GE(dayOne, 0);
  EXPECT_GT(dayTwo, dayOne);
  EXPECT_GT(IndexOf(events, "Gameplay:Day2:Task1:Complete"), dayTwo) << "the trash in the bin";
  EXPECT_GT(IndexOf(events, "Gameplay:Day2:Task2:Complete"), dayTwo) << "the blocks in the toy box";
  EXPECT_GT(IndexOf(events, "Gameplay:Day2:Complete"), dayTwo);
}

}  // namespace
}  // namespace scenarios
