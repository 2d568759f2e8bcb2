// Start-up and analytics through the facade.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk_test_support.h"

namespace sdk_testing {
namespace {

using OrvCore::Analytics::Internal::OrvProgressionStatus;
using OrvCore::Analytics::Internal::OrvResourceFlowType;
using OrvCore::Analytics::Internal::ProgressionEventParamters;

// The stages add up to 0.75 + 7.5 = 8.25 seconds plus one frame. The test looks just before, at
// 8.2, and just after, at 8.4, so a change to any step's delay means moving these numbers too.
TEST_F(SdkScene, StartUpFinishesAfterTheTimedSequenceAndLoadsTheSplash) {
  StartEngine();
  // 0.75 s before the plugins start, one frame for consent, 7.5 s of sequence.
  RunSeconds(8.2);
  EXPECT_FALSE(OrvCoreSDK::isInitialized());
  EXPECT_EQ(engine().activeScene().buildIndex(), -1);
  RunSeconds(0.2);
  EXPECT_TRUE(OrvCoreSDK::isInitialized());
  // The scene is loaded after the SDK reports that it is ready, so a few more frames pass before
  // the index changes from -1 to 1.
  RunSeconds(0.1);
  EXPECT_EQ(engine().activeScene().buildIndex(), 1);
  EXPECT_NE(engine().Find("Splash"), nullptr);
  EXPECT_NE(engine().Find("Services"), nullptr) << "the SDK survives the scene load";
}

TEST_F(SdkScene, DesignEventsReachTheAnalyticsFileOnlyOnceTheSdkIsInitialised) {
  LogCapture log;
  StartEngine();
  OrvCoreSDK::LogDesignEvent("Gameplay:Tutorial:Start");  // during the boot sequence: lost
  RunSeconds(6.0);
  OrvCoreSDK::LogDesignEvent("Splash");                   // still booting: lost
  RunUntilInitialised();

  OrvCoreSDK::LogDesignEvent("MainMenu:Open");
  OrvCoreSDK::LogDesignEvent("Gameplay:UI:XpRoad:Open");
  // An empty event name writes no line, only the warning checked at the end.
  OrvCoreSDK::LogDesignEvent("");
  RunSeconds(0.1);

  std::vector<std::string> gamePaths;
  for (const auto& line : AnalyticsLines("design")) {
    EXPECT_EQ(line["sdk"], "GameAnalytics");
    const std::string event = line["event"];
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    if (event.rfind("OrvCore:", 0) != 0) gamePaths.push_back(event);  // the ads layer logs its own
  }
  // Comparing the whole list also proves that the two events sent during start-up were dropped,
  // not queued and sent later.
  EXPECT_EQ(gamePaths, (std::vector<std::string>{"MainMenu:Open", "Gameplay:UI:XpRoad:Open"}));
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "LogDesignEvent : Argument is null"));
}

TEST_F(SdkScene, ProgressionAndResourceEventsGoToTheRemoteConfigurationSdk) {
  StartEngine();
  ProgressionEventParamters dayStart;
  dayStart.status = OrvProgressionStatus::Start;
  dayStart.progression1 = "Gameplay";
  dayStart.progression2 = "Mom";
  dayStart.progression3 = "Day1";
  // Set on purpose, to show further down that it does not reach the written line.
  dayStart.score = 1;
  OrvCoreSDK::LogPogressionEvent(dayStart);  // before initialisation: dropped
  RunUntilInitialised();

  OrvCoreSDK::LogPogressionEvent(dayStart);
  OrvCoreSDK::LogResourceEvent(OrvResourceFlowType::Source, "Coin", 50, "Gameplay", "TaskComplete");
  OrvCoreSDK::LogResourceEvent(OrvResourceFlowType::Sink, "Coin", 300, "BuildMode", "Sofa_Variant2");

  const auto progression = AnalyticsLines("progression");
  // The same event was sent twice, so a single line means the one from before initialisation was
  // dropped. The check is fatal because the first element is read next.
  ASSERT_EQ(progression.size(), 1u);
  EXPECT_EQ(progression[0]["event"], "Start:Gameplay:Mom:Day1");
  EXPECT_FALSE(progression[0].contains("score")) << "the SDK's progression event carries no score";
  // The event text joins direction, currency, item type and item id with colons. The amount is a
  // field of its own.
  EXPECT_EQ(Events("resource"),
            (std::vector<std::string>{"Source:Coin:Gameplay:TaskComplete", "Sink:Coin:BuildMode:Sofa_Variant2"}));
  // Lines come back in the order they were written, so index 1 is the spending of 300. Its amount
  // is positive; the direction is told by "Sink" alone.
  EXPECT_EQ(AnalyticsLines("resource")[1]["amount"], 300.0);
}

TEST_F(SdkScene, AdsLayerStepsBecomeDesignAndAdEvents) {
  StartEngine();
  RunUntilInitialised();
  // The test logs nothing itself: these events come from the ads that load during start-up and the
  // extra second after it. Other events may surround them, so each is searched for instead of
  // comparing the list.
  const auto design = Events("design");
  EXPECT_NE(std::find(design.begin(), design.end(), "OrvCore:GoogleMobileAds:Interstitial:Loaded"), design.end());
  const auto ad = Events("ad");
  EXPECT_NE(std::find(ad.begin(), ad.end(), "Loaded:RewardedVideo:GoogleMobileAds:default"), ad.end());
}

}  // namespace
}  // namespace sdk_testing
