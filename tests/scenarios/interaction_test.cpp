// The hand in the real kitchen: a scripted player picks the mug up, steps to
// the coffee machine and uses the mug on it; the machine fills it in the hand,
// which completes the coffee step, and the coffee set down goes home an empty mug.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/player/base_pickable_object.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

int LineOf(const engine::CaptureSink& log, std::string_view fragment) {
  const auto lines = log.Lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].message.find(fragment) != std::string::npos) return int(i);
  return -1;
}

TEST(Interaction, PickUpWalkAndUseInTheKitchen) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());  // the day starts with the scene
  GameRun run(profile.path(), {}, Script("kitchen_mug.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::GameObject* mug = run.engine().Find("EmptyMug");
  ASSERT_NE(mug, nullptr);
  const engine::Vec3 home = mug->transform().position();

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 16.0; }));
  ASSERT_NE(mug->transform().parent(), nullptr);
  EXPECT_EQ(mug->transform().parent()->gameObject().name(), "HandPropHolder");

  // The machine reports no use: the mug turning into a filled one in the hand is the step's pick-up.
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 20.3; }));
  const int picked = LineOf(run.log(), "Picked up EmptyMug (EmptyMug)");
  ASSERT_GE(picked, 0);
  EXPECT_FALSE(run.log().Contains("Used EmptyMug on CoffeeMachine"));
  auto* item = mug->GetComponent<Game::BasePickableObject>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemType(), Game::ItemType::FilledMug);
  ASSERT_NE(mug->transform().parent(), nullptr);
  EXPECT_EQ(mug->transform().parent()->gameObject().name(), "HandPropHolder") << "the machine leaves it in the hand";
  const std::vector<std::string> events = DesignEvents(profile.path());
  EXPECT_GE(IndexOf(events, "Gameplay:Day1:Task1:Step2:Complete"), 0) << "the coffee step";

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 21.0; }));
  EXPECT_EQ(mug->transform().parent(), nullptr) << "put down";
  run.RunSeconds(15.5);
  EXPECT_TRUE(mug->activeSelf()) << "and back home";
  EXPECT_LT(engine::Distance(mug->transform().position(), home), 0.01f);
  EXPECT_EQ(item->GetItemType(), Game::ItemType::EmptyMug) << "empty, for the next coffee";
}

}  // namespace
}  // namespace scenarios
