// The living room's armchair played through real input: the interact key opens the time-to-relax
// panel, and its video button pays 20 cash once and closes it. The test stands the player before the
// armchair (relax_spot.txt says when); the walk there is left out.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/user_prefs.h"
#include "game/ui/ui_relax_panel.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

TEST(RelaxSpot, TheArmchairOpensTheRelaxPanelWhoseVideoPaysOnce) {
  TempDir profile{"house-profile"};
  StartAfterDays(profile.path(), 2);
  GameRun run(profile.path(), {}, Script("relax_spot.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 16.0; }, 18.0));
  StandAt(run, {-6.3f, 0.0f, 2.6f}, -90.0f);  // facing west, at the armchair
  ASSERT_TRUE(run.RunUntil([&] { return run.engine().FindObjectOfType<Game::UI_RelaxPanel>() != nullptr; }, 2.5))
      << "opened by the interact key";
  const int before = Game::UserPrefs::totalCash();
  ASSERT_TRUE(run.RunUntil([&] { return run.engine().FindObjectOfType<Game::UI_RelaxPanel>() == nullptr; }, 4.0))
      << "the video paid and the panel went";
  run.RunSeconds(3.0);  // the coins' flight
  EXPECT_EQ(Game::UserPrefs::totalCash(), before + 20);
}

}  // namespace
}  // namespace scenarios
