// The services of the shipped scenes in play: the low-memory handler that the
// performance components hear.

#include <gtest/gtest.h>

#include "engine/world/application.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

constexpr int kGameplay = 3;

// A machine with this much system memory.
engine::ApplicationSettings Device(int memoryMb) {
  engine::ApplicationSettings device;
  device.systemMemoryMb = memoryMb;
  return device;
}

TEST(Services, ALowMemoryDeviceRunsTheLowMemorySetUpInGameplay) {
  TempDir profile{"house-profile"};
  GameRun run(profile.path(), {}, {}, Device(1536));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  EXPECT_EQ(engine::ApplicationInfo::Of(run.engine()).qualityLevel(), 0) << "classed as weak in the boot scene";
  ASSERT_TRUE(run.RunUntil([&] { return run.log().Contains("Orv >> Setting Low Memory Settings"); }, 3.0))
      << "the memory manager asks 2 s after its first frame";
  EXPECT_FALSE(Game::UserPrefs::isHaptics()) << "the quality hook turns haptics off";
}

TEST(Services, AMemoryPressureNoticeInPlayReachesTheMemoryManager) {
  TempDir profile{"house-profile"};
  GameRun run(profile.path(), {}, {}, Device(4096));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  run.RunSeconds(3.0);
  EXPECT_FALSE(run.log().Contains("Orv >> Setting Low Memory Settings"));
  EXPECT_EQ(Game::ServiceLinks::IsLowMemory.Ask(), std::optional<bool>(false));
  EXPECT_TRUE(Game::UserPrefs::isHaptics());

  engine::ApplicationInfo::Of(run.engine()).RaiseLowMemory();
  EXPECT_TRUE(run.log().Contains("Low Memory Called"));
  EXPECT_TRUE(run.log().Contains("Orv >> Setting Low Memory Settings"));
  EXPECT_EQ(Game::ServiceLinks::IsLowMemory.Ask(), std::optional<bool>(true));
  run.RunSeconds(2.0);  // the square banner and the fallback interstitial are released on the way
  EXPECT_EQ(run.scene(), kGameplay);
}

}  // namespace
}  // namespace scenarios
