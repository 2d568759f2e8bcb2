// Day 1 of a fresh profile, played headless through the real house with
// scripted taps, aim and interact input: the onboarding's prompts and lesson,
// both tasks done, the day completed, the onboarding ended, the counters, cash
// and experience stored and the analytics in order; then a later launch that
// skips the onboarding and starts the next day.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_level_complete.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

// Adds up the cash the task cards pay while the scene lives.
class CashFlightRecorder : public engine::Component {
 public:
  int paid = 0;
  void OnAddCash(int amount, engine::Vec3, engine::Transform*, Game::CanvasType) { paid += amount; }

 protected:
  void OnEnable() override { Listen(Game::EventManager::Economy::AddCash, &CashFlightRecorder::OnAddCash); }
};

TEST(Day, DayOneFromAFreshProfileToTheLevelCompletePanel) {
  TempDir profile{"house-profile"};
  int paid = 0;
  {
    GameRun run(profile.path(), {}, Script("day1.txt"));
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(run.RunUntilScene(3));
    auto& cash = run.engine().CreateObject("CashFlightRecorder").AddComponent<CashFlightRecorder>();
    const bool completed = run.RunUntil(
        [&] { return run.engine().FindObjectOfType<Game::UI_LevelComplete>() != nullptr; }, 40.0);
    ASSERT_TRUE(completed) << "the level-complete panel never opened";
    EXPECT_TRUE(Game::GameManager::isDayCompleted);
    run.RunSeconds(1.0);
    paid = cash.paid;
  }
  EXPECT_EQ(paid == 0, false) << "every task card pays";

  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenInProfile(profile.path()));
  EXPECT_EQ(store.GetInt("OnBoardingDone"), 1) << "the walk through the homework corner ends the onboarding";
  EXPECT_EQ(store.GetInt("CurrentDay"), 1);
  EXPECT_EQ(store.GetInt("Experience"), 2 * 40) << "two tasks at day 1's 40 points";
  EXPECT_EQ(store.GetInt("cash"), 10 + paid) << "the starting 10 plus what the cards paid";

  const std::vector<std::string> events = DesignEvents(profile.path());
  const int tutorial = IndexOf(events, "Gameplay:Tutorial:Start");
  const int lesson = IndexOf(events, "Gameplay:Tutorial:Step:4:Complete");  // three prompts, then the lesson
  const int start = IndexOf(events, "Gameplay:Day1:Start");
  const int tutorialDone = IndexOf(events, "Gameplay:Tutorial:Complete");
  ASSERT_GE(tutorial, 0);
  EXPECT_GT(lesson, tutorial);
  EXPECT_GT(start, lesson) << "the onboarding starts the first day";
  EXPECT_GT(tutorialDone, start);
  const int first = IndexOf(events, "Gameplay:Day1:Task1:Complete");
  const int second = IndexOf(events, "Gameplay:Day1:Task2:Complete");
  const int done = IndexOf(events, "Gameplay:Day1:Complete");
  ASSERT_GE(start, 0);
  EXPECT_GT(first, start);
  EXPECT_GT(second, first);
  EXPECT_GT(done, second);
}

TEST(Day, ALaterLaunchSkipsTheOnboardingAndStartsTheNextDay) {
  TempDir profile{"house-profile"};
  MarkLaunchedBefore(profile.path());
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("OnBoardingDone", 1);
    store.SetInt("CurrentDay", 1);
    ASSERT_TRUE(store.Flush());
  }
  // The menu is up after about 12 s of simulated time.
  GameRun run(profile.path(), {}, "14 press playBtn\n");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  run.RunSeconds(3.0);
  const std::vector<std::string> events = DesignEvents(profile.path());
  EXPECT_GE(IndexOf(events, "Gameplay:Day2:Start"), 0) << "the day starts with the scene";
  EXPECT_GE(IndexOf(events, "Gameplay:Day2:Task1:Start"), 0);
  EXPECT_EQ(IndexOf(events, "Gameplay:Tutorial:Start"), -1) << "no onboarding";
}

}  // namespace
}  // namespace scenarios
