// Every shipped day in order from a fresh profile, played by the automatic
// player (tests/support/auto_player.h) through input only: the onboarding, then
// each day of the day manager's list, so a day joins this test by being listed.
// Per day: its start and completion events, the stored "CurrentDay", and cash and
// experience grown by what its tasks paid; the simulated minutes it took are printed.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/core/user_prefs.h"
#include "tests/support/auto_player.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

constexpr double kDayLimit = 600.0;  // simulated seconds; a day of six tasks takes a few minutes

// Experience as the bar shows it: the level, then the points into it (the points alone start again at a level-up).
using Experience = std::pair<int, int>;

struct DayFigures {
  int number = 0;  // the day's own number, as its events name it
  double minutes = 0;
  int cash = 0;
  Experience experience;
};

TEST(EveryDay, TheAutomaticPlayerFinishesEveryShippedDayInOrder) {
  const std::vector<std::string> days = ShippedDays();
  ASSERT_FALSE(days.empty());
  TempDir profile{"house-profile"};
  std::vector<DayFigures> figures;
  {
    GameRun run(profile.path());
    ASSERT_TRUE(run.ok());
    auto& player = run.engine().AddSystem<autoplay::AutoPlayer>(run.engine());
    int started = 0;
    engine::Connection onStart = Game::EventManager::Day::OnDayStart.Connect(
        [&](const Game::DayData& day) { started = day.dayNumber; });
    int spent = 0;  // a day's purchases (build mode) come out of what its tasks paid
    engine::Connection onSpend = Game::EventManager::Economy::ConsumeCash.Connect(
        [&](int amount, engine::Vec3, engine::Transform*, Game::CanvasType) { spent += amount; });
    ASSERT_TRUE(run.RunUntilScene(3));
    const auto stored = [] { return Game::UserPrefs::GetValue("CurrentDay", 0); };
    const auto experience = [] {
      using Points = Game::EventManager::Experience;
      return Experience{Points::GetCurrentLvl.Ask().value_or(-1), Points::GetCurrentXP.Ask().value_or(-1)};
    };
    int cash = Game::UserPrefs::totalCash();
    Experience xp = experience();
    for (size_t i = 0; i < days.size(); ++i) {
      const double start = run.now();
      spent = 0;
      const bool done = run.RunUntil([&] { return player.failed() || stored() > int(i); }, kDayLimit);
      ASSERT_FALSE(player.failed()) << days[i] << ": " << player.failure();
      ASSERT_TRUE(done) << days[i] << " was not finished in " << kDayLimit << " s";
      EXPECT_EQ(stored(), int(i) + 1) << days[i];
      const int number = started;
      const double minutes = (run.now() - start) / 60.0;
      run.RunSeconds(1.0);  // the last card's pay lands
      DayFigures day{number, minutes, Game::UserPrefs::totalCash(), experience()};
      EXPECT_GT(day.cash + spent, cash) << days[i] << ": its tasks pay cash (" << spent << " spent)";
      EXPECT_GT(day.experience, xp) << days[i] << ": its tasks pay experience";
      cash = day.cash;
      xp = day.experience;
      figures.push_back(day);
      std::cout << days[i] << " (day " << day.number << "): " << day.minutes << " simulated minutes, cash " << day.cash
                << ", level " << day.experience.first << " with " << day.experience.second << " points\n";
    }
  }
  const std::vector<std::string> events = DesignEvents(profile.path());
  for (const DayFigures& day : figures) {
    const std::string name = "Gameplay:Day" + std::to_string(day.number);
    const int start = IndexOf(events, name + ":Start"), complete = IndexOf(events, name + ":Complete");
    EXPECT_GE(start, 0) << name;
    EXPECT_GT(complete, start) << name;
  }
}

}  // namespace
}  // namespace scenarios
