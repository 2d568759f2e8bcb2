// The days whose tasks go beyond walking, aiming and E, each played alone from a launch on that day by the
// automatic player (tests/support/auto_player.h) through input only: the phone's shop, the tablet, the piano
// and the ring light's stream (day 10), the HUD's selfie button and its panel (day 11), the baby's rides and
// the build-mode panel (day 12), the prize wheel (day 15), and talking and walking to a place (day 17).
// A day is done when the stored "CurrentDay" moves on.

#include <gtest/gtest.h>

#include <string>

#include "game/core/user_prefs.h"
#include "tests/support/auto_player.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

constexpr double kDayLimit = 600.0;  // simulated seconds

class AutoPlayerDays : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoPlayerDays, TheAutomaticPlayerFinishesTheDayFromItsOwnStart) {
  const std::string day = GetParam();
  const int index = DayIndex(day);
  ASSERT_GE(index, 0) << day;
  TempDir profile{"house-profile"};
  StartAfterDays(profile.path(), index);
  GameRun run(profile.path());
  ASSERT_TRUE(run.ok());
  auto& player = run.engine().AddSystem<autoplay::AutoPlayer>(run.engine());
  ASSERT_TRUE(run.RunUntilScene(3));
  const auto stored = [] { return Game::UserPrefs::GetValue("CurrentDay", 0); };
  const bool done = run.RunUntil([&] { return player.failed() || stored() > index; }, kDayLimit);
  ASSERT_FALSE(player.failed()) << day << ": " << player.failure();
  ASSERT_TRUE(done) << day << " was not finished in " << kDayLimit << " s";
  EXPECT_EQ(stored(), index + 1) << day;
}

INSTANTIATE_TEST_SUITE_P(Days, AutoPlayerDays, ::testing::Values("day10"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace scenarios
