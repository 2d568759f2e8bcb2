// A character task of the shipped days played through real input: on day 5 dad walks to his place
// behind the kitchen counter on his state machine and asks for his task; the player picks up the
// mug and hands it over by aiming at him; the task completes, dad reacts and later patrols again.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs_store.h"
#include "game/characters/base_state_machine.h"
#include "game/characters/interactable_character.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using Game::FSM::AIStates;

TEST(FamilyTask, DadWalksToHisPoseTakesHisMugAndPatrolsAgain) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("CurrentDay", 4);  // four days done: day 5, the family's day
    ASSERT_TRUE(store.Flush());
  }
  GameRun run(profile.path(), {}, Script("family_day.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::GameObject* body = run.engine().Find("Dad");
  ASSERT_NE(body, nullptr);
  auto* dad = body->GetComponent<Game::InteractableCharacter>();
  ASSERT_NE(dad, nullptr);
  const engine::Vec3 start = body->transform().position();
  std::vector<std::string> completed;
  engine::Connection completions = Game::EventManager::Tasks::OnTaskCompleted.Connect(
      [&](const Game::Task& task) { completed.push_back(task.id()); });

  ASSERT_TRUE(run.RunUntil([&] { return dad->isWalking(); }, 25.0)) << "never set off";
  ASSERT_TRUE(run.RunUntil([&] { return dad->CurrentState() == AIStates::Task; }, 20.0)) << "never reached his pose";
  EXPECT_LT(run.now(), 29.6) << "the script picks the mug at 29.6 s";
  EXPECT_GT(engine::Distance(start, body->transform().position()), 5.0f) << "walked there";
  run.RunSeconds(0.5);
  EXPECT_LT(engine::Distance(body->transform().position(), {7, 0, 9.1f}), 0.05f) << "in the pose";
  EXPECT_EQ(body->GetComponent<Game::BaseStateMachine>()->CurrentState()->state, AIStates::Task);

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 33.0; }, 40.0));
  EXPECT_TRUE(run.log().Contains("Used EmptyMug on Dad"));
  EXPECT_TRUE(run.RunUntil([&] { return !completed.empty(); }, 5.0)) << "the task never completed";
  EXPECT_EQ(completed, std::vector<std::string>{"dadsMug"});
  EXPECT_EQ(dad->CurrentState(), AIStates::PerformTask);
  EXPECT_EQ(dad->expression(), Game::Expression::Smile);

  run.RunSeconds(Game::InteractableCharacter::kPatrolDelay);
  EXPECT_EQ(dad->CurrentState(), AIStates::Patrol);
  EXPECT_FALSE(dad->positionedForTask());
  EXPECT_EQ(body->GetComponent<Game::BaseStateMachine>()->CurrentState()->state, AIStates::Patrol);
  completions.Reset();
}

}  // namespace
}  // namespace scenarios
