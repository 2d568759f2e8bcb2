/*
 * Tests how game haptics reach the device: a pure mapping from GameHaptic to a library pattern,
 * and the VibrationManager that answers the PlayHaptic event. A raised event passes the stored
 * "HAPTICS" switch and the device check before it is played, and the haptics service counts what
 * it plays.
 */
#include <gtest/gtest.h>

#include "engine/services/haptics.h"
#include "game/core/vibration_manager.h"
#include "game_test_support.h"

namespace Game {
namespace {

using engine::HapticPattern;

struct MappingCase {
  // Kept as an int and cast in the test, so that values without an enumerator, such as -3, can be
  // tried too.
  int haptic;
  HapticPattern pattern;
};
class HapticMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(HapticMapping, EveryGameHapticHasALibraryPattern) {
  EXPECT_EQ(VibrationManager::PatternOf(static_cast<GameHaptic>(GetParam().haptic)), GetParam().pattern);
}
// Several haptics share a pattern, for example 6 and 7, or 4 and 8. The negative value gets
// Selection, so PatternOf has an answer for bad input as well.
INSTANTIATE_TEST_SUITE_P(
    All, HapticMapping,
    ::testing::Values(MappingCase{0, HapticPattern::Selection}, MappingCase{1, HapticPattern::Success},
                      MappingCase{2, HapticPattern::Warning}, MappingCase{3, HapticPattern::Failure},
                      MappingCase{4, HapticPattern::LightImpact}, MappingCase{5, HapticPattern::MediumImpact},
                      MappingCase{6, HapticPattern::HeavyImpact}, MappingCase{7, HapticPattern::HeavyImpact},
                      MappingCase{8, HapticPattern::LightImpact}, MappingCase{9, HapticPattern::Selection},
                      MappingCase{-3, HapticPattern::Selection}));

class VibrationManagerTest : public testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    // The base set-up has to come first, as it creates the services object that the manager is
    // added to.
    services().AddComponent<VibrationManager>();
  }
  engine::Haptics& haptics() { return engine::Haptics::Of(engine()); }
};

TEST_F(VibrationManagerTest, PlaysEachRequestAtOnceWhileHapticsAreOn) {
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::RigidImpact);
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::SoftImpact);
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
  // No frame has run since the first event, so each request is played inside its own Raise.
  EXPECT_EQ(haptics().playCount(), 3) << "requests in one frame are not merged";
  EXPECT_EQ(haptics().playCount(HapticPattern::HeavyImpact), 1);
  EXPECT_EQ(haptics().playCount(HapticPattern::LightImpact), 1);
  EXPECT_EQ(haptics().lastPattern(), HapticPattern::Success);
}

TEST_F(VibrationManagerTest, NothingPlaysUnlessTheStoredSwitchIsExactlyOne) {
  // The 2 matters: a plain test for non-zero would play it. With neither value is a request kept
  // for later, since the count is 1 and not 3 after the switch comes on.
  for (int stored : {0, 2}) {
    store().SetInt("HAPTICS", stored);
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Warning);
  }
  EXPECT_EQ(haptics().playCount(), 0);
  store().SetInt("HAPTICS", 1);
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Warning);
  EXPECT_EQ(haptics().playCount(), 1);
}

TEST_F(VibrationManagerTest, ADeviceWithoutHapticsIgnoresRequests) {
  haptics().SetDeviceHasHaptics(false);
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::HeavyImpact);
  EXPECT_EQ(haptics().playCount(), 0);
}

TEST_F(VibrationManagerTest, ItSurvivesASceneLoadAndADuplicateGoesAway) {
  scenes_[2] = [](engine::Scene& scene) {
    // The loaded scene brings its own manager while the first one lives on, so the newcomer has to
    // give way.
    scene.CreateDormant("Vibration").AddComponent<VibrationManager>();
    return true;
  };
  ASSERT_TRUE(engine().LoadSceneNow(2));
  engine().RunFrames(1);
  EXPECT_EQ(engine().FindObjectsOfType<VibrationManager>().size(), 1u);
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Selection);
  // One request played once shows that the removed duplicate no longer listens; two listeners
  // would have played it twice.
  EXPECT_EQ(haptics().playCount(), 1);
}

}  // namespace
}  // namespace Game
