// The low-memory handler: its device classes, its answer to the core and the ad
// adapter, and a memory-pressure notice, in the SDK scene.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/memory_manager.h"
#include "game/core/service_links.h"
#include "game/sdk/orv_core_settings.h"
#include "sdk_test_support.h"

namespace sdk_testing {
namespace {

using Game::ServiceLinks;

struct MemoryCase {
  int memoryMb;     // the device's system memory (0: unreadable)
  bool lowMemory;   // IsLowMemory: at most 0.85 x 2250 = 1912.5 MB
  int quality;      // after Initialize: level 0 below 2250 MB, else the start level 2
  int frameRate;    // 3 s after Initialize
};

class DeviceMemory : public SdkScene, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(DeviceMemory, SetsTheClassAndTheAnswer) {
  applicationSettings.systemMemoryMb = GetParam().memoryMb;
  StartEngine();
  EXPECT_EQ(ServiceLinks::IsLowMemory.Ask(), std::optional<bool>(GetParam().lowMemory));

  RunSeconds(2.1);  // the ad adapter has the handler initialise 2 s after it starts
  EXPECT_EQ(application().qualityLevel(), GetParam().quality);
  EXPECT_EQ(application().targetFrameRate(), -1) << "the frame rate waits 3 s";
  RunSeconds(3.0);
  EXPECT_EQ(application().targetFrameRate(), GetParam().frameRate);
  EXPECT_EQ(lowMemoryHandler().IsLowMemory(), GetParam().lowMemory) << "the class does not change the answer";
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceMemory,
                         ::testing::Values(MemoryCase{1500, true, 0, 30}, MemoryCase{1912, true, 0, 30},
                                           MemoryCase{1913, false, 0, 30}, MemoryCase{2048, false, 0, 30},
                                           MemoryCase{2250, false, 2, 60}, MemoryCase{4096, false, 2, 60},
                                           MemoryCase{0, false, 2, 60}));

TEST_F(SdkScene, AMemoryPressureNoticeMakesAnyDeviceLowMemoryAndShedsTheBanner) {
  engine::ServicesSettings settings;
  settings.remote = {{"orvcShwLowMem", "1"}};
  StartEngine(settings);
  RunUntilInitialised();
  RunSeconds(5.0);  // past Initialize and its frame rate
  ASSERT_EQ(application().targetFrameRate(), 60);
  ASSERT_TRUE(OrvCoreSDK::coreSettings()->isBannerAdActive);
  EXPECT_FALSE(lowMemoryHandler().IsLowMemory());

  LogCapture log;
  application().RaiseLowMemory();
  EXPECT_TRUE(log.sink->Contains("Low Memory Called"));
  EXPECT_EQ(ServiceLinks::IsLowMemory.Ask(), std::optional<bool>(true));
  EXPECT_EQ(application().targetFrameRate(), 30);
  EXPECT_EQ(application().qualityLevel(), 0);
  EXPECT_FALSE(OrvCoreSDK::coreSettings()->isBannerAdActive) << "orvcShwLowMem: no banner on low memory";

  // A second notice repeats the steps; nothing comes back.
  application().RaiseLowMemory();
  RunSeconds(1.0);
  EXPECT_TRUE(lowMemoryHandler().IsLowMemory());
  EXPECT_EQ(application().targetFrameRate(), 30);
}

TEST_F(SdkScene, TheMemoryManagerOfTheCoreHearsTheHandler) {
  applicationSettings.systemMemoryMb = 1536;
  StartEngine();
  LogCapture log;
  engine().CreateObject("Performance").AddComponent<Game::MemoryManager>();
  RunSeconds(1.9);
  EXPECT_FALSE(log.sink->Contains("Orv >> Setting Low Memory Settings"));
  RunSeconds(0.2);
  EXPECT_TRUE(log.sink->Contains("Orv >> Setting Low Memory Settings")) << "2 s after its first frame";
}

}  // namespace
}  // namespace sdk_testing
