// Selfie mode's result rules: stars by likes, and the bar's milestones, whose divisor (0.334, not a third) keeps a
// full bar at two.

#include <gtest/gtest.h>

#include "game/ui/ui_selfie_mode.h"

namespace Game::testing {
namespace {

TEST(SelfieResults, StarsComeInPairsPer1200LikesAndAFullBarLightsTwoMilestones) {
  struct Case {
    int likes, stars, milestones;
  };
  for (const Case& c : {Case{1200, 2, 0}, Case{1202, 2, 0}, Case{1203, 2, 1}, Case{2399, 2, 1}, Case{2405, 4, 2},
                        Case{3599, 4, 2}, Case{3600, 6, 2}}) {
    EXPECT_EQ(UI_SelfieMode::StarsFor(c.likes), c.stars) << c.likes;
    EXPECT_EQ(UI_SelfieMode::MilestonesFor(static_cast<float>(c.likes) / UI_SelfieMode::kMaxLikes), c.milestones)
        << c.likes;
  }
}

}  // namespace
}  // namespace Game::testing
