// The game's ad adapter over the SDK and the ads network stand-in, frame by frame.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/ads_stand_in.h"
#include "game/core/toast.h"
#include "sdk_test_support.h"

namespace sdk_testing {
namespace {

using engine::AdFormat;

// The three flags script the network's side; the fallback switch travels as a remote config
// string, "0" or "1". rewardedPays matters just when the rewarded ad fills.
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
  // Starting from the current scale means a run in which no ad opens returns that scale unchanged,
  // 1 in these tests, while a single frame under an ad pulls the result down to 0.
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
  // Used both as the expected count and as a condition: non-zero means the time scale must have
  // dropped to 0 during the run.
  int raised;  // OnAdShown
};

// SdkScene is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class Interstitials : public SdkScene, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(Interstitials, RunTheContinuationExactlyOnce) {
  StartEngine(Script(GetParam().fills, true, true, GetParam().fallbackiAd));
  RunUntilInitialised();
  EXPECT_EQ(wrapper().IsInterstitialAdReady(), GetParam().fills);

  int continued = 0;
  wrapper().ShowInterstitial([&] { ++continued; }, "TaskCompletion");
  // The 3 s are far shorter than the 45 s a first fallback load waits, which is why the case with
  // the fallback switched on still expects no ad.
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
    // Declared inside the loop, so each switch value counts from zero on its own engine.
    int continued = 0;
    wrapper().ShowInterstitial([&] { ++continued; }, "NextLevel");
    // No frame has run since the request: with "0" the continuation has already run inside the
    // call, with "1" it is still pending. The check after one frame then expects 1 for both, which
    // also rules out a second run.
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
  // Compared as a whole, so order and number of the toasts count too.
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
  // The lowest scale is not needed here, just the time: 3 s leave room for the answer to an
  // unearned reward, which comes later than the ad's close.
  RunNotingTimeScale(engine(), 3.0);

  EXPECT_EQ(rewarded, c.rewarded);
  // The continuation runs once in each case, whether the reward was paid or not, so game flow can
  // hang on it alone.
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(adShownRaised(), c.raised);
  EXPECT_EQ(toasts(), c.toasts);
  EXPECT_EQ(engine().timeScale(), 1.0f);
}

// An interstitial standing in for an unfilled rewarded ad pays the reward as well. "Ad Not
// Available" is expected just where no ad could be shown; an ad watched without earning gives the
// reward toast alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideos,
    ::testing::Values(RewardedCase{"Pays", true, true, true, 1, 1, {}},
                      RewardedCase{"WatchedWithoutReward", true, true, false, 0, 1, {"Reward Not Available"}},
                      RewardedCase{"NoFillFallsBackToAnInterstitialThatPays", true, false, true, 1, 1, {}},
                      RewardedCase{"NothingFills", false, false, true, 0, 0, {"Reward Not Available", "Ad Not Available"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkScene, BeforeTheSdkIsInitialisedAdsAnswerAtOnce) {
  // RunUntilInitialised is left out on purpose, and no frame runs in this test, so each count
  // below shows an answer given inside the call itself.
  StartEngine();
  int continued = 0;
  wrapper().ShowInterstitial([&] { ++continued; }, "LoadingAd");
  EXPECT_EQ(continued, 1);

  int rewarded = 0;
  wrapper().ShowRewardedVideo([&] { ++rewarded; }, [&] { ++continued; }, "Hint");
  EXPECT_EQ(rewarded, 0);
  // The counter is shared by both requests: one from the interstitial above plus one from the
  // rewarded video.
  EXPECT_EQ(continued, 2);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Reward Not Available", "Ad Not Available"}));
  EXPECT_EQ(adShownRaised(), 0);
}

TEST_F(SdkScene, PaidRevenueOfAShownAdIsHandledOnTheMainThread) {
  LogCapture log;
  StartEngine(Script(true, true, true));
  RunUntilInitialised();
  // A null continuation is a valid argument: the ad is still shown and its revenue reported.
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
  // Checked without running a frame: the banner has to go within the show call, not when the ad
  // opens.
  EXPECT_FALSE(ads.IsVisible(AdFormat::Banner));
  // The two waits bracket the delay: at 0.3 s after the request the banner is still away, at 0.8 s
  // it is back.
  RunSeconds(0.3);
  EXPECT_FALSE(ads.IsVisible(AdFormat::Banner));
  RunSeconds(0.5);
  EXPECT_TRUE(ads.IsVisible(AdFormat::Banner));

  RunSeconds(3.5);           // past the interstitial time cap and the reload (3 s retry delay)
  wrapper().HideBannerAd();  // a panel covers the screen: no ad brings the banner back
  int continued = 0;
  wrapper().ShowInterstitial([&] { ++continued; }, "NextLevel");
  RunSeconds(2.0);
  // Two shown ads prove that the second interstitial really opened. Without that, the hidden
  // banner below would say nothing about what an ad's end does to a banner the game has hidden.
  EXPECT_EQ(adShownRaised(), 2);
  EXPECT_FALSE(ads.IsVisible(AdFormat::Banner));
}

// ---- the adapter's own ads: the fallback interstitial and the square banner ----

// The SDK's chain never fills an interstitial, so every interstitial request reaches the fallback.
engine::ServicesSettings OwnAdsScript(const engine::AdScript& direct, const engine::AdScript& square = {}) {
  engine::ServicesSettings settings = Script(false, true, true, "1");
  // Added after Script, which assigns the whole remote map; set earlier, the entry would be lost.
  // The fallback switch stays in place beside it.
  settings.remote["squareBanner"] = "1";
  settings.ad(AdFormat::DirectInterstitial) = direct;
  settings.ad(AdFormat::MediumRectangle) = square;
  return settings;
}

class OwnAds : public SdkScene {
 protected:
  engine::AdsStandIn& ads() { return *engine().GetSystem<engine::AdsStandIn>(); }
  // Runs until the condition holds; false after the limit.
  template <typename Done>
  bool RunUntil(Done done, double seconds) {
    // The condition is tested before each frame, so nothing runs if it already holds, and once
    // more after the last. A limit of 1.0 s gives 60 frames and up to 61 tests.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) return true;
      engine().RunFrames(1);
    }
    return done();
  }
  // The first fallback load waits 45 s after the remote values (and 1 s more).
  void RunUntilTheFallbackHasLoaded() {
    RunUntilInitialised();
    // The 60 s limit leaves room for the 46 s wait and the load itself. ASSERT_TRUE needs a
    // function returning void, hence no bool result here.
    ASSERT_TRUE(RunUntil([&] { return wrapper().isFallBackiAdLoaded(); }, 60.0));
  }
  static bool SquareBannerLoaded() {
    // Ask gives an empty optional when nobody answers, and that counts as not loaded.
    return Game::EventManager::AdEvents::IsSquareBannerLoaded.Ask().value_or(false);
  }
};

struct FallbackCase {
  const char* name;
  engine::AdScript direct;
  int raised;  // OnAdShown
  const char* designEvent;
};

class FallbackInterstitials : public OwnAds, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackInterstitials, ContinueOnceAfterTheFallbackEndsAndReportAShowOnlyOnceItOpened) {
  const FallbackCase& c = GetParam();
  LogCapture log;
  StartEngine(OwnAdsScript(c.direct));
  RunUntilInitialised();
  // The result is ignored because one case is meant to time out: it runs the full 60 s, while the
  // other two stop as soon as the fallback has loaded.
  RunUntil([&] { return wrapper().isFallBackiAdLoaded(); }, 60.0);  // a fallback without fill never loads

  int continued = 0;
  bool adUpWhenContinued = false;
  // -1 stands for "OnAdShown not seen yet". The loop tests for it so that just the first frame
  // with a raise is sampled; later frames cannot overwrite the value.
  int opensWhenRaised = -1;
  wrapper().ShowInterstitial(
      [&] {
        ++continued;
        // Sampled inside the continuation, since by the end of the loop the ad would be closed in
        // any case.
        adUpWhenContinued = ads().IsFullScreenAdShowing();
      },
      "NextLevel");
  for (int frame = 0; frame < 180; ++frame) {
    engine().RunFrames(1);
    if (adShownRaised() > 0 && opensWhenRaised < 0) opensWhenRaised = ads().showCount(AdFormat::DirectInterstitial);
  }

  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(adUpWhenContinued) << "the continuation waits for the fallback's close";
  EXPECT_EQ(adShownRaised(), c.raised);
  // Without a raise opensWhenRaised keeps its -1, so the comparison applies to the showing case
  // alone.
  if (c.raised) {
    EXPECT_EQ(opensWhenRaised, 1) << "OnAdShown comes once the fallback has opened, not before";
  }
  const auto design = Events("design");
  EXPECT_NE(std::find(design.begin(), design.end(), std::string(c.designEvent)), design.end()) << c.designEvent;
  EXPECT_EQ(log.sink->Contains("LogAdPaidEvent : GoogleMobileAds"), c.raised == 1) << "its revenue, on the main thread";
}

// showFailRate 1.0 lets the load succeed and the opening fail, whereas fill = false stops the ad
// at its load. The two end in different design events although both raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FallbackInterstitials,
    ::testing::Values(
        FallbackCase{"Shows", {}, 1, "OrvCore:GoogleMobileAds:FallBackInterstitial:WillShow:NextLevel"},
        FallbackCase{"FailsToShow", {.showFailRate = 1.0}, 0, "OrvCore:GoogleMobileAds:FallBackInterstitial:FailedToOpen"},
        FallbackCase{"NeverFills", {.fill = false}, 0, "OrvCore:GoogleMobileAds:FallBackInterstitial:AwaitingLoad:NextLevel"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnAds, RequestsReachingTheFallbackWhileItShowsContinueOnTheNextFramesEachOnce) {
  headlessAds = false;  // the fallback stays up for its 2 s
  StartEngine(OwnAdsScript({.showSeconds = 2.0}));
  RunUntilTheFallbackHasLoaded();

  int first = 0, second = 0, third = 0;
  wrapper().ShowInterstitial([&] { ++first; }, "NextLevel");
  ASSERT_TRUE(RunUntil([&] { return ads().IsFullScreenAdShowing(); }, 1.0));
  wrapper().ShowInterstitial([&] { ++second; }, "OnClickHome");
  wrapper().ShowInterstitial([&] { ++third; }, "OnClickRetry");
  ASSERT_TRUE(RunUntil([&] { return second == 1 && third == 1; }, 1.0)) << "refused, not lost";
  // The refused requests have continued while the first ad is still up, so they did not wait for
  // its close. They raise no OnAdShown either.
  EXPECT_TRUE(ads().IsFullScreenAdShowing());
  EXPECT_EQ(first, 0) << "the shown one still waits for its close";
  EXPECT_EQ(adShownRaised(), 1);

  ASSERT_TRUE(RunUntil([&] { return first == 1; }, 3.0));
  // One more second gives a late duplicate the chance to show up before the final counts.
  RunSeconds(1.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 1);
  EXPECT_EQ(ads().showCount(AdFormat::DirectInterstitial), 1);
}

TEST_F(OwnAds, DestroyingTheFallbackWhileItShowsStillRunsItsContinuation) {
  headlessAds = false;
  StartEngine(OwnAdsScript({.showSeconds = 2.0}));
  RunUntilTheFallbackHasLoaded();
  int continued = 0;
  wrapper().ShowInterstitial([&] { ++continued; }, "NextLevel");
  ASSERT_TRUE(RunUntil([&] { return ads().IsFullScreenAdShowing(); }, 1.0));
  wrapper().DestroyFallBackInterstitialAd();  // the memory manager's release
  // 0.1 s is much shorter than the ad's 2 s, so the continuation can come just from the
  // destruction, not from the ad running to its end.
  RunSeconds(0.1);
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(wrapper().isFallBackiAdShowing());
}

TEST_F(OwnAds, TheSquareBannerCountsAsLoadedOnlyFromItsLoadedReportUntilItIsDestroyed) {
  // The latency of 2 s stretches the loading phase long enough to observe a view that exists but
  // has not reported its load.
  StartEngine(OwnAdsScript({}, {.latency = 2.0}));
  RunUntilInitialised();
  ASSERT_TRUE(RunUntil([&] { return ads().IsLoading(AdFormat::MediumRectangle); }, 40.0)) << "25 s after enabling";
  EXPECT_FALSE(SquareBannerLoaded()) << "a view still loading is not loaded";
  ASSERT_TRUE(RunUntil([&] { return ads().IsLoaded(AdFormat::MediumRectangle); }, 3.0));
  EXPECT_TRUE(SquareBannerLoaded());
  EXPECT_FALSE(ads().IsVisible(AdFormat::MediumRectangle)) << "hidden until asked for";

  Game::EventManager::AdEvents::ShowSquareBanner.Raise(engine::AdPosition::BottomLeft);
  engine().RunFrames(2);
  EXPECT_TRUE(ads().IsVisible(AdFormat::MediumRectangle));
  EXPECT_EQ(ads().position(AdFormat::MediumRectangle), engine::AdPosition::BottomLeft);
  Game::EventManager::AdEvents::HideSquareBanner.Raise();
  EXPECT_FALSE(ads().IsVisible(AdFormat::MediumRectangle));

  Game::EventManager::AdEvents::DestroySquareBanner.Raise();
  EXPECT_FALSE(SquareBannerLoaded());
  // With the banner destroyed the request shows nothing but starts a new load. The 30 s limit
  // below covers the 25 s wait plus 2 s of latency.
  Game::EventManager::AdEvents::ShowSquareBanner.Raise(engine::AdPosition::Bottom);  // nothing to show: reload
  EXPECT_FALSE(ads().IsVisible(AdFormat::MediumRectangle));
  ASSERT_TRUE(RunUntil([&] { return SquareBannerLoaded(); }, 30.0)) << "loaded again 25 s later";
  // One load from the start and one from the request after the destruction; a further load would
  // mean the request had been scheduled twice.
  EXPECT_EQ(ads().loadCount(AdFormat::MediumRectangle), 2);
}

TEST_F(OwnAds, ASquareBannerThatFailsToLoadIsNotLoadedAndTriesAgain25SecondsLater) {
  StartEngine(OwnAdsScript({}, {.fill = false}));
  RunUntilInitialised();
  ASSERT_TRUE(RunUntil([&] { return ads().loadCount(AdFormat::MediumRectangle) == 1; }, 40.0));
  RunSeconds(1.0);
  EXPECT_FALSE(SquareBannerLoaded());
  const auto design = Events("design");
  EXPECT_NE(std::find(design.begin(), design.end(), "OrvCore:GoogleMobileAds:Native:NoInventory"), design.end());
  // The checks fall 24 s and 26 s after the first load began, on either side of the retry.
  RunSeconds(23.0);
  EXPECT_EQ(ads().loadCount(AdFormat::MediumRectangle), 1);
  RunSeconds(2.0);
  EXPECT_EQ(ads().loadCount(AdFormat::MediumRectangle), 2);
}

// Built without SdkScene, so no SDK is started and the toast is the game's own component instead
// of a recorded list of texts.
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
  // 1.6 s is just past the toast's time, counted from the later of the two toasts.
  engine.RunSeconds(1.6, 1.0f / 60.0f);
  EXPECT_FALSE(toast->isShowing()) << "1.5 s";
}

}  // namespace
}  // namespace sdk_testing
