// The talking day played through real input: the son walks to his place and waits, the player talks to
// him with an empty hand, he answers, and walking into the garden's place completes the task; he patrols
// again afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/characters/interactable_character.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/tasks/interactable_move_to_place.h"
#include "game/tasks/ui_task.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using Game::FSM::AIStates;

TEST(TalkDay, ThePlayerTalksToTheSonAndMeetsHimInTheGarden) {
  TempDir profile{"house-profile"};
  // A negative index stops the test here, before it can be used to prepare the profile.
  // StartAfterDays must also run before GameRun is built on the same path.
  ASSERT_GE(DayIndex("day17"), 0);
  StartAfterDays(profile.path(), DayIndex("day17"));
  GameRun run(profile.path(), {}, Script("talk_day.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::GameObject* body = run.engine().Find("Son");
  ASSERT_NE(body, nullptr);
  auto* son = body->GetComponent<Game::InteractableCharacter>();
  auto* garden = run.engine().FindObjectOfType<Game::InteractableMoveToPlace>();
  ASSERT_TRUE(son && garden);
  std::vector<std::string> completed;
  // Connected before the talk, so a completion that came too early would show up in the emptiness
  // check below. The lambda holds a reference to `completed`, which is declared first and so
  // outlives the connection.
  engine::Connection completions = Game::EventManager::Tasks::OnTaskCompleted.Connect(
      [&](const Game::Task& task) { completed.push_back(task.id()); });

  ASSERT_TRUE(run.RunUntil([&] { return son->CurrentState() == AIStates::Task; }, 23.0)) << "never reached his place";
  // The player is put beside him at 23.5, so he has to be in place by then.
  EXPECT_LT(run.now(), 23.5);
  EXPECT_TRUE(son->talkTask()) << "his task's talk waits for him";
  EXPECT_TRUE(garden->isOpen()) << "the garden's place opens with the task";
  auto* card = run.engine().FindObjectOfType<Game::UITask>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->itemIcon.get());
  EXPECT_EQ(card->itemIcon->sprite, Game::UITask::kTalkIcon);

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 23.5; }, 15.0));
  // 1.4 along +x from the son, with yaw -90 looking back along -x, so the player faces him.
  StandAt(run, body->transform().position() + engine::Vec3{1.4f, 0, 0}, -90.0f);
  ASSERT_TRUE(run.RunUntil([&] { return son->CurrentState() == AIStates::PerformTask; }, 3.0)) << "no answer";
  EXPECT_TRUE(run.log().Contains("Talked to Son"));
  EXPECT_EQ(son->expression(), Game::Expression::Laugh);
  EXPECT_TRUE(completed.empty()) << "the garden is still to come";

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 27.5; }, 3.0));
  // 2.2 short of the place on the -z side, with yaw 0 looking along +z, so walking forward leads
  // into it.
  StandAt(run, garden->transform().position() + engine::Vec3{0, 0, -2.2f}, 0.0f);
  EXPECT_TRUE(run.RunUntil([&] { return !garden->isOpen(); }, 3.0)) << "never walked in";
  EXPECT_TRUE(run.RunUntil([&] { return !completed.empty(); }, 2.0)) << "the task never completed";
  // Comparing the whole list also rejects a second completion of this task or the completion of
  // another one.
  EXPECT_EQ(completed, std::vector<std::string>{"talkKidsToGarden"});

  EXPECT_TRUE(run.RunUntil([&] { return son->CurrentState() == AIStates::Patrol; }, 10.0)) << "stuck in his pose";
  EXPECT_FALSE(son->positionedForTask());
  // Disconnects the handler while the list it writes to still exists.
  completions.Reset();
}

}  // namespace
}  // namespace scenarios
