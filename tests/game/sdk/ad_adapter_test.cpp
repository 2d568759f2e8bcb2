// The game's ad adapter over the SDK and the ads network stand-in, frame by frame.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/ads_stand_in.h"
#include "game/core/toast.h"
#include "sdk_test_support.h"

namespace sdk_testing {
namespace {

using engine::AdFormat;

engine::ServicesSettings Script(bool interstitialFills, bool rewardedFills, bool rewardedPays,
                                const char* fallbackiAd = "0") {
  engine::ServicesSettings settings;
  settings.ad(AdFormat::Interstitial).fill = interstitialFills;
  settings.ad(AdFormat::Rewarded).fill = rewardedFills;
  settings.ad(AdFormat::Rewarded).rewarded = rewardedPays;
  settings.remote = {{"fallbackiAd", fallbackiAd}};
  return settings;
}

// Runs frame by frame for a while, noting the lowest time scale seen.
float RunNotingTimeScale(engine::Engine& engine, double seconds) {
  float lowest = engine.timeScale();
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    engine.RunFrames(1);
    lowest = std::min(lowest, engine.timeScale());
  }
  return lowest;
}

struct InterstitialCase {
  const char* name;
  bool fills;
  const char* fallbackiAd;
  int raised;  // OnAdShown
};

class Interstitials : public SdkScene, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(Interstitials, RunTheContinuationExactlyOnce) {
  StartEngine(Script(GetParam().fills, true, true, GetParam().fallbackiAd));
  RunUntilInitialised();
  EXPECT_EQ(wrapper().IsInterstitialAdReady(), GetParam().fills);

  int continued = 0;
  wrapper().ShowInterstitial([&] { ++continued; }, "TaskCompletion");
  const float lowest = RunNotingTimeScale(engine(), 3.0);

  EXPECT_EQ(continued, 1);
  EXPECT_EQ(adShownRaised(), GetParam().raised);
  EXPECT_EQ(engine().timeScale(), 1.0f);
  EXPECT_EQ(lowest, GetParam().raised ? 0.0f : 1.0f) << "game time stands still only while an ad is up";
  EXPECT_TRUE(toasts().empty()) << "interstitials fail silently";
  const auto design = Events("design");
  EXPECT_EQ(std::count(design.begin(), design.end(), "OrvCore:GoogleMobileAds:Interstitial:WillShow:TaskCompletion"),
            GetParam().raised);
}

INSTANTIATE_TEST_SUITE_P(Cases, Interstitials,
                         ::testing::Values(InterstitialCase{"Fills", true, "0", 1},
                                           InterstitialCase{"NoFill", false, "0", 0},
                                           InterstitialCase{"NoFillWithFallback", false, "1", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkScene, AnInterstitialWithoutFillContinuesAtOnceOrOnTheNextFrameWithTheFallbackSwitch) {
  for (const char* fallback : {"0", "1"}) {
    StartEngine(Script(false, true, true, fallback));
    RunUntilInitialised();
    int continued = 0;
    wrapper().ShowInterstitial([&] { ++continued; }, "NextLevel");
    EXPECT_EQ(continued, fallback[0] == '0' ? 1 : 0) << "fallbackiAd=" << fallback;
    engine().RunFrames(1);
    EXPECT_EQ(continued, 1) << "fallbackiAd=" << fallback;
  }
}

struct RewardedCase {
  const char* name;
  bool interstitialFills;
  bool rewardedFills;
  bool rewardedPays;
  int rewarded;                     // onRewardUser runs
  int raised;                       // OnAdShown
  std::vector<std::string> toasts;
};

class RewardedVideos : public SdkScene, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedVideos, PayOnlyAnEarnedRewardAndTellTheUserOtherwise) {
  const RewardedCase& c = GetParam();
  StartEngine(Script(c.interstitialFills, c.rewardedFills, c.rewardedPays));
  RunUntilInitialised();

  int rewarded = 0;
  int continued = 0;
  wrapper().ShowRewardedVideo([&] { ++rewarded; }, [&] { ++continued; }, "LevelComplete2x");
  RunNotingTimeScale(engine(), 3.0);

  EXPECT_EQ(rewarded, c.rewarded);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(adShownRaised(), c.raised);
  EXPECT_EQ(toasts(), c.toasts);
  EXPECT_EQ(engine().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideos,
    ::testing::Values(RewardedCase{"Pays", true, true, true, 1, 1, {}},
                      RewardedCase{"WatchedWithoutReward", true, true, false, 0, 1, {"Reward Not Available"}},
                      RewardedCase{"NoFillFallsBackToAnInterstitialThatPays", true, false, true, 1, 1, {}},
                      RewardedCase{"NothingFills", false, false, true, 0, 0, {"Reward Not Available", "Ad Not Available"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkScene, BeforeTheSdkIsInitialisedAdsAnswerAtOnce) {
  StartEngine();
  int continued = 0;
  wrapper().ShowInterstitial([&] { ++continued; }, "LoadingAd");
  EXPECT_EQ(continued, 1);

  int rewarded = 0;
  wrapper().ShowRewardedVideo([&] { ++rewarded; }, [&] { ++continued; }, "Hint");
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(continued, 2);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Reward Not Available", "Ad Not Available"}));
  EXPECT_EQ(adShownRaised(), 0);
}

TEST_F(SdkScene, PaidRevenueOfAShownAdIsHandledOnTheMainThread) {
  LogCapture log;
  StartEngine(Script(true, true, true));
  RunUntilInitialised();
  wrapper().ShowInterstitial(nullptr, "OnClickHome");
  RunSeconds(1.0);
  EXPECT_TRUE(log.sink->Contains("LogAdPaidEvent : GoogleMobileAds"));
}

TEST_F(SdkScene, TheBannerGivesWayToAFullScreenAdAndComesBackHalfASecondAfter) {
  StartEngine(Script(true, true, true));
  RunUntilInitialised();
  OrvCoreSDK::InitializeBannerAd(true, OrvCore::Advertisement::Internal::OrvAdPosition::TopCenter, 320.0f);
  wrapper().UnHideBannerAd();
  RunSeconds(2.0);  // a first load waits 1 s before it goes to the network
  const engine::AdsStandIn& ads = *engine().GetSystem<engine::AdsStandIn>();
  ASSERT_TRUE(ads.IsVisible(AdFormat::Banner));

  wrapper().ShowInterstitial(nullptr, "PausePanelResume");
  EXPECT_FALSE(ads.IsVisible(AdFormat::Banner));
  RunSeconds(0.3);
  EXPECT_FALSE(ads.IsVisible(AdFormat::Banner));
  RunSeconds(0.5);
  EXPECT_TRUE(ads.IsVisible(AdFormat::Banner));

  RunSeconds(3.5);           // past the interstitial time cap and the reload (3 s retry delay)
  wrapper().HideBannerAd();  // a panel covers the screen: no ad brings the banner back
  int continued = 0;
  wrapper().ShowInterstitial([&] { ++continued; }, "NextLevel");
  RunSeconds(2.0);
  EXPECT_EQ(adShownRaised(), 2);
  EXPECT_FALSE(ads.IsVisible(AdFormat::Banner));
}

TEST(AdAdapterToasts, AFailedRewardedVideoShowsTheGamesToast) {
  engine::Engine engine;
  OrvCoreWrapper& wrapper = engine.CreateObject("Ads").AddComponent<OrvCoreWrapper>();
  bool rewarded = false;
  wrapper.ShowRewardedVideo([&] { rewarded = true; }, nullptr, "Hint");  // no SDK: no ad, no reward
  EXPECT_FALSE(rewarded);
  Game::Toast* toast = Game::Toast::instance.get();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->isShowing());
  EXPECT_EQ(toast->text(), "Ad Not Available") << "the later toast replaces \"Reward Not Available\"";
  engine.RunSeconds(1.6, 1.0f / 60.0f);
  EXPECT_FALSE(toast->isShowing()) << "1.5 s";
}

}  // namespace
}  // namespace sdk_testing
