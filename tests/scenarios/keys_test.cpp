// A fresh profile's player who uses only the desktop keys after the prompts: the first movement
// key ends the onboarding's joystick lesson, and walking into the homework corner (which ends the
// onboarding) still leaves the first day running with a task.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/signal.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/event_manager.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

struct KeysCase {
  const char* script;
  bool endsOnboarding;
};

class Keys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(Keys, MovementKeysStartDayOneOnce) {
  const KeysCase& c = GetParam();
  TempDir profile{"house-profile"};
  {
    GameRun run(profile.path(), {}, Script(c.script));
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(run.RunUntilScene(3));
    int activated = 0;
    const engine::Connection tasks =
        Game::EventManager::Tasks::OnTaskActivated.Connect([&activated](const Game::Task&) { ++activated; });
    ASSERT_TRUE(run.RunUntil([&] { return activated > 0; }, 25.0)) << "no task of day 1 became active";
    run.RunSeconds(1.0);
  }
  const std::vector<std::string> events = DesignEvents(profile.path());
  const int lesson = IndexOf(events, "Gameplay:Tutorial:Step:4:Complete");
  const int start = IndexOf(events, "Gameplay:Day1:Start");
  ASSERT_GE(lesson, 0) << "the movement keys end the joystick lesson";
  EXPECT_GT(start, lesson);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Gameplay:Day1:Start"), 1) << "the day starts once";
  EXPECT_EQ(IndexOf(events, "Gameplay:Tutorial:Complete") >= 0, c.endsOnboarding);

  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenInProfile(profile.path()));
  EXPECT_EQ(store.GetInt("OnBoardingDone"), c.endsOnboarding ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Keys,
                         ::testing::Values(KeysCase{"keys_lesson.txt", false},
                                           KeysCase{"keys_homework_corner.txt", true}));

}  // namespace
}  // namespace scenarios
