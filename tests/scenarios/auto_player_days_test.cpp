// The days whose tasks go beyond walking, aiming and E, each played alone from a launch on that day by the
// automatic player (tests/support/auto_player.h) through input only: the lunchbox station's ingredients tapped
// in place (day 9), the phone's shop, the tablet, the piano and the ring light's stream (day 10), the HUD's selfie
// button and its panel (day 11), the baby's rides and the build-mode panel (day 12), the prize wheel (day 15), and
// talking and walking to a place (day 17); day 13's six chores in a row, a launch that unlocks every area at its
// start; the family's own tasks (days 11, 14, 16); and the baby's day (day 8).
// A day is done when the stored "CurrentDay" moves on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "game/core/user_prefs.h"
#include "tests/support/auto_player.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

constexpr double kDayLimit = 600.0;  // simulated seconds

// Plays `day` alone from a launch on it and returns the simulated minutes it took.
double PlayDayFromItsStart(const std::string& day) {
  const int index = DayIndex(day);
  EXPECT_GE(index, 0) << day;
  if (index < 0) return 0;
  TempDir profile{"house-profile"};
  StartAfterDays(profile.path(), index);
  GameRun run(profile.path());
  EXPECT_TRUE(run.ok());
  auto& player = run.engine().AddSystem<autoplay::AutoPlayer>(run.engine());
  EXPECT_TRUE(run.RunUntilScene(3));
  const double start = run.now();
  const auto stored = [] { return Game::UserPrefs::GetValue("CurrentDay", 0); };
  const bool done = run.RunUntil([&] { return player.failed() || stored() > index; }, kDayLimit);
  EXPECT_FALSE(player.failed()) << day << ": " << player.failure();
  EXPECT_TRUE(done) << day << " was not finished in " << kDayLimit << " s";
  EXPECT_EQ(stored(), index + 1) << day;
  return (run.now() - start) / 60.0;
}

class AutoPlayerDays : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoPlayerDays, TheAutomaticPlayerFinishesTheDayFromItsOwnStart) { PlayDayFromItsStart(GetParam()); }

// To find what stops the player on one day without playing the ones before: AUTOPLAYER_DAYS (comma-separated
// day ids) picks the days; unset, the test plays none.
TEST(EveryDay, TheAutomaticPlayerFinishesChosenDaysFromTheirStart) {
  const char* chosen = std::getenv("AUTOPLAYER_DAYS");
  if (!chosen) GTEST_SKIP() << "set AUTOPLAYER_DAYS to day ids";
  const std::string list = chosen;
  for (size_t from = 0; from < list.size();) {
    const size_t comma = std::min(list.find(',', from), list.size());
    const std::string day = list.substr(from, comma - from);
    from = comma + 1;
    std::cout << day << ": " << PlayDayFromItsStart(day) << " simulated minutes\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Days, AutoPlayerDays,
                         ::testing::Values("day8", "day9", "day10", "day11", "day12", "day13", "day14", "day15", "day16",
                                           "day17"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace scenarios
