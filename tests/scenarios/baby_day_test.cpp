// The baby's day played through real input: on day 8 the positioner seats the baby in the crib; the
// player takes the milk from the shelf and feeds the baby by aiming at it, then carries it to the bath
// tub, puts it in, takes the sponge and scrubs it; then the mother drinks her coffee. The walks between
// the rooms are left out: the test stands the player before the crib, the tub and the kitchen table
// (baby_day.txt says when).

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/interactable_bath_tub.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

TEST(BabyDay, ThePlayerFeedsTheBabyByAimingAndBathesIt) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());
  const int day8 = DayIndex("day8");
  ASSERT_GE(day8, 0);
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("CurrentDay", day8);
    store.SetInt("Tutorial_Customization", 1);  // done: the day starts without the customization screen
    ASSERT_TRUE(store.Flush());
  }
  GameRun run(profile.path(), {}, Script("baby_day.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  std::vector<std::string> completed;
  engine::Connection completions = Game::EventManager::Tasks::OnTaskCompleted.Connect(
      [&](const Game::Task& task) { completed.push_back(task.id()); });
  engine::GameObject* baby = run.engine().Find("Baby");
  engine::GameObject* crib = run.engine().Find("Crib");
  ASSERT_TRUE(baby && crib);
  ASSERT_TRUE(run.RunUntil([&] { return baby->transform().parent() != nullptr; }, 5.0)) << "never seated";
  EXPECT_EQ(baby->transform().parent(), crib->transform().Find("DropPoint")) << "the positioner seats it in day 8's crib";

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 16.0; }, 20.0));
  StandAt(run, {1.2f, 0.0f, -12.6f});
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 21.5; }, 10.0));
  EXPECT_TRUE(run.log().Contains("Picked up BabyMilk (MilkFilledBottle)"));
  EXPECT_TRUE(run.log().Contains("Used MilkFilledBottle on Baby (Baby)")) << "fed by aiming";
  ASSERT_TRUE(run.RunUntil([&] { return !completed.empty(); }, 3.0));
  EXPECT_EQ(completed.front(), "feedBaby");

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 25.0; }, 10.0));
  EXPECT_TRUE(run.log().Contains("Picked up Baby (Baby)"));
  StandAt(run, {-9.0f, 0.0f, -13.2f});
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 30.0; }, 10.0));
  EXPECT_TRUE(run.log().Contains("Used Baby on BathTub (BathTub)"));
  auto* tub = run.engine().FindObjectOfType<Game::InteractableBathTub>();
  ASSERT_NE(tub, nullptr);
  EXPECT_TRUE(tub->isTaskActive) << "a bath: the baby stays in the tub";
  EXPECT_FALSE(baby->GetComponent<engine::Collider>()->enabled());
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 38.0; }, 10.0));
  EXPECT_TRUE(run.log().Contains("Picked up BabySponge (BabySponge)"));
  EXPECT_TRUE(run.log().Contains("Used BabySponge on Baby (Baby)")) << "the scrub reports on the baby";
  EXPECT_TRUE(run.RunUntil([&] { return std::ranges::find(completed, "bathBaby") != completed.end(); }, 3.0));
  EXPECT_FALSE(baby->GetComponent<engine::Collider>()->enabled()) << "still rinsing";
  ASSERT_TRUE(run.RunUntil([&] { return baby->GetComponent<engine::Collider>()->enabled(); }, 5.0))
      << "free once the rinse ends";
  EXPECT_NEAR(run.now(), 34.5 + 2.55 + 4.0, 0.2) << "4 s after the scrub's report";
  EXPECT_FALSE(tub->isTaskActive);

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 41.5; }, 5.0));
  engine::GameObject* coffee = run.engine().Find("MomsCoffee");
  ASSERT_NE(coffee, nullptr);
  StandAt(run, {3.0f, 0.0f, 1.5f}, 0.0f);
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 44.5; }, 5.0));
  EXPECT_TRUE(run.log().Contains("Picked up MomsCoffee (FilledMug)"));
  EXPECT_TRUE(run.RunUntil([&] { return std::ranges::find(completed, "momsCoffee") != completed.end(); }, 6.0))
      << "drunk: the task completes at once";
  EXPECT_FALSE(coffee->activeSelf()) << "drunk up";
  completions.Reset();
}

}  // namespace
}  // namespace scenarios
