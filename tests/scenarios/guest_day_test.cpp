// Day 9 played through real input: the player opens the fridge, which completes its step, then chats
// with the guest in the living room: the spot walks the player to its stand facing world forward, the
// guest reacts, and the talk completes "A visitor". The walks between the rooms are left out: the test
// stands the player before the fridge and the guest (guest_day.txt says when).

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs_store.h"
#include "game/characters/interactable_character.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/idle_props.h"
#include "game/household/interactable_guest.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

TEST(GuestDay, ThePlayerOpensTheFridgeAndChatsWithTheGuest) {
  TempDir profile{"house-profile"};
  ASSERT_GE(DayIndex("day9"), 0);
  StartAfterDays(profile.path(), DayIndex("day9"));
  GameRun run(profile.path(), {}, Script("guest_day.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  std::vector<std::string> completed;
  engine::Connection completions = Game::EventManager::Tasks::OnTaskCompleted.Connect(
      [&](const Game::Task& task) { completed.push_back(task.id()); });
  auto* fridge = run.engine().FindObjectOfType<Game::InteractableFridge>();
  auto* spot = run.engine().FindObjectOfType<Game::InteractableGuest>(true);  // shown once the day starts
  ASSERT_TRUE(fridge && spot);
  ASSERT_TRUE(spot->_chatCharacter.get()) << "the shipped spot has its guest";

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 17.0; }, 19.0));
  StandAt(run, {9.3f, 0.0f, 7.2f}, 0.0f);
  ASSERT_TRUE(run.RunUntil([&] { return fridge->isOpen; }, 2.0)) << "opened by the interact key";
  EXPECT_TRUE(run.RunUntil([&] { return std::ranges::find(completed, "fridgeCheck") != completed.end(); }, 2.0));
  ASSERT_TRUE(run.RunUntil([&] { return spot->hasIdleAction; }, 3.0)) << "armed once the guest's task comes";

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 23.0; }, 5.0));
  engine::GameObject* player = run.engine().FindWithTag("Player");
  StandAt(run, {-6.5f, 0.0f, -8.2f}, 0.0f);
  ASSERT_TRUE(run.RunUntil([&] { return !spot->hasIdleAction; }, 6.0)) << "the talk ran and ended";
  EXPECT_LT((player->transform().position() - spot->targetTransform->transform().position()).Length(), 0.1f)
      << "at the spot's stand";
  EXPECT_TRUE(run.RunUntil([&] { return std::ranges::find(completed, "guestChat") != completed.end(); }, 2.0));
  EXPECT_NEAR(run.now(), 24.0 + 3.0 + 1.0, 0.3) << "3 s of talk, then the task's second";
  completions.Reset();
}

// The guest visits on its own day only: a day without a guest task has nobody standing in the living room
// and no chat spot to aim at, and the next guest day brings both back.
TEST(GuestDay, TheGuestIsInTheHouseOnlyOnADayWithAGuestTask) {
  for (const auto& [day, visits] : {std::pair{"day5", false}, std::pair{"day9", true}}) {
    SCOPED_TRACE(day);
    TempDir profile{"house-profile"};
    StartAfterDays(profile.path(), DayIndex(day));
    GameRun run(profile.path());
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(run.RunUntilScene(3));
    run.RunSeconds(2.0);
    auto* spot = run.engine().FindObjectOfType<Game::InteractableGuest>(true);
    ASSERT_TRUE(spot && spot->_chatCharacter.get());
    EXPECT_EQ(spot->_chatCharacter->gameObject().activeInHierarchy(), visits) << "the guest";
    EXPECT_EQ(spot->gameObject().activeInHierarchy(), visits) << "its chat spot";
  }
}

}  // namespace
}  // namespace scenarios
