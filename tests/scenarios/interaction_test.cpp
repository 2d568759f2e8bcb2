// The hand in the real kitchen: a scripted player picks the mug up, steps to
// the coffee machine and uses the mug on it; the log tells the story in order
// and the used mug comes back to the counter.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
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

  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 17.5; }));
  const int picked = LineOf(run.log(), "Picked up EmptyMug (EmptyMug)");
  const int used = LineOf(run.log(), "Used EmptyMug on CoffeeMachine (CoffeeMachine)");
  ASSERT_GE(picked, 0);
  ASSERT_GT(used, picked);
  EXPECT_FALSE(mug->activeSelf()) << "the machine keeps the used mug a while";
  EXPECT_EQ(mug->transform().parent(), nullptr);

  run.RunSeconds(15.5);
  EXPECT_TRUE(mug->activeSelf()) << "and puts it back";
  EXPECT_LT(engine::Distance(mug->transform().position(), home), 0.01f);
}

}  // namespace
}  // namespace scenarios
