// Day 1 of a fresh profile, played headless through the real kitchen with
// scripted aim and interact input: both tasks done, the day completed, its
// counter, cash and experience stored and the task analytics in order.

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
  void OnEnable() override { Game::EventManager::Economy::AddCash.Attach(this, &CashFlightRecorder::OnAddCash); }
  void OnDisable() override { Game::EventManager::Economy::AddCash.Detach(this, &CashFlightRecorder::OnAddCash); }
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
  EXPECT_EQ(store.GetInt("CurrentDay"), 1);
  EXPECT_EQ(store.GetInt("Experience"), 2 * 40) << "two tasks at day 1's 40 points";
  EXPECT_EQ(store.GetInt("cash"), 10 + paid) << "the starting 10 plus what the cards paid";

  const std::vector<std::string> events = DesignEvents(profile.path());
  const int start = IndexOf(events, "Gameplay:Day1:Start");
  const int first = IndexOf(events, "Gameplay:Day1:Task1:Complete");
  const int second = IndexOf(events, "Gameplay:Day1:Task2:Complete");
  const int done = IndexOf(events, "Gameplay:Day1:Complete");
  ASSERT_GE(start, 0);
  EXPECT_GT(first, start);
  EXPECT_GT(second, first);
  EXPECT_GT(done, second);
}

}  // namespace
}  // namespace scenarios
