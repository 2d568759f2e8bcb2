// The ads manager and the mediation provider over the ads network stand-in: every
// format's outcome reaches its callbacks once, the failure chain, the start-up
// checks, the retries, the app-open pacing, banner and native layouts.

#include <gtest/gtest.h>

#include <vector>

#include "engine/services/ads_stand_in.h"
#include "game/sdk/admob_mediation_provider.h"
#include "game/sdk/orv_ads_manager.h"
#include "game/sdk/orv_core_log.h"
#include "sdk_test_support.h"

namespace sdk_testing {
namespace {

using engine::AdFormat;
using OrvCore::Advertisement::Internal::AdmobMediationProvider;
using OrvCore::Advertisement::Internal::OrvAdPosition;
using OrvCore::Advertisement::Internal::OrvAdsManager;
using OrvCore::Advertisement::Internal::OrvNativeMediaAspectRatio;
using OrvCore::Advertisement::Internal::OrvNativeTemplateStyle;
using OrvCore::Advertisement::Internal::ResponseCallback;
using OrvCore::Utilities::SupportedMediations;

// Every answer one callback heard, in order.
struct Heard {
  // Keeping the whole sequence lets a test tell a missing answer from a wrong or repeated one.
  std::vector<bool> values;
  ResponseCallback<bool> callback() {
    // The lambda holds a pointer to this object, so a Heard must stay in place and outlive each
    // request it was passed to.
    return [this](bool value) { values.push_back(value); };
  }
};

// Listens to the manager's display statuses.
class StatusListener : public engine::Component {
 public:
  // Each list records the statuses in the order they were reported, so a test can compare the full
  // history or just the last entry.
  std::vector<bool> banner, native, appOpen;
  void OnBanner(bool shown) { banner.push_back(shown); }
  void OnNative(bool shown) { native.push_back(shown); }
  void OnAppOpen(bool shown) { appOpen.push_back(shown); }
};

class Mediation : public SdkScene {
 protected:
  void SetUp() override { OrvCore::Utilities::Logger::OrvCoreLog::SetAnalyticsDebugging(true); }
  // The debugging switch is set through a static call and would carry over into the next test, so
  // it is turned off again once the scene has gone down.
  void TearDown() override {
    SdkScene::TearDown();
    OrvCore::Utilities::Logger::OrvCoreLog::SetAnalyticsDebugging(false);
  }
  // Every type on, both the store's and the global switch; app-open and native are off in the shipped asset.
  void Start(const engine::ServicesSettings& settings = {}) {
    StartEngine(settings);
    // The settings exist once the engine has started, and the flags must be in place before
    // initialisation goes on to the first loads. Set later, app-open and native ads could miss
    // their staggered start.
    ASSERT_NE(OrvCoreSDK::coreSettings(), nullptr);
    OrvCoreSDK::coreSettings()->isAppOpenAdActive = true;
    OrvCoreSDK::coreSettings()->isNativeAdActive = true;
    RunUntilInitialised();
    RunSeconds(12.0);  // past the staggered first loads
  }
  OrvAdsManager& manager() { return *OrvAdsManager::Instance(); }
  AdmobMediationProvider& provider() { return *AdmobMediationProvider::Instance(); }
  engine::AdsStandIn& ads() { return *engine().GetSystem<engine::AdsStandIn>(); }
  // The loaded ad of the format will fail to open.
  void BreakNextShow(AdFormat format) {
    // A copy of the current script with just the failure rate changed, so fill and reward stay as
    // the test set them. Call it after Start: the ad has then loaded and fails at its opening
    // instead of its load.
    engine::AdScript script = ads().script(format);
    script.showFailRate = 1.0;
    ads().SetScript(format, script);
  }
  StatusListener& Listener() {
    StatusListener& listener = engine().CreateObject("Listener").AddComponent<StatusListener>();
    OrvAdsManager::SubscribeBannerDisplayingEvent(&listener, &StatusListener::OnBanner);
    OrvAdsManager::SubscribeNativeAdDisplayingEvent(&listener, &StatusListener::OnNative);
    OrvAdsManager::SubscribeAppOpenAdDisplayedEvent(&listener, &StatusListener::OnAppOpen);
    // Cleared after subscribing, so that a status delivered during the subscription does not count
    // as a result of the test.
    listener.banner.clear();
    listener.native.clear();
    listener.appOpen.clear();
    return listener;
  }
};

// ---- every format, every outcome ----

enum class Outcome { Close, NoFill, FailToShow };

struct FullScreenCase {
  const char* name;
  AdFormat format;           // interstitial or rewarded
  Outcome outcome;
  bool rewardPays;           // rewarded: the ad runs to its end and pays
  bool interstitialFills;    // what a rewarded ad can fall back on
  // For a rewarded ad, closed tells whether an ad was shown and reward whether it was earned. An
  // ad watched without earning therefore gives closed true and reward false.
  std::vector<bool> closed;  // every answer of the closed callback
  std::vector<bool> reward;  // every answer of the reward callback
};

class FullScreen : public Mediation, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreen, EachCallbackHearsItsOutcomeOnce) {
  const FullScreenCase& c = GetParam();
  engine::ServicesSettings settings;
  settings.ad(AdFormat::Interstitial).fill = c.format == AdFormat::Interstitial ? c.outcome != Outcome::NoFill
                                                                                : c.interstitialFills;
  if (c.format == AdFormat::Rewarded) {
    settings.ad(AdFormat::Rewarded).fill = c.outcome != Outcome::NoFill;
    settings.ad(AdFormat::Rewarded).rewarded = c.rewardPays;
  }
  Start(settings);
  // After Start the ad is already loaded, which keeps FailToShow apart from NoFill.
  if (c.outcome == Outcome::FailToShow) BreakNextShow(c.format);

  Heard closed, reward;
  if (c.format == AdFormat::Interstitial) {
    manager().ShowInterstitialAd(closed.callback(), "TaskCompletion", nullptr, SupportedMediations::None);
  } else {
    manager().ShowRewardedAd(reward.callback(), closed.callback(), "Hint", SupportedMediations::None);
  }
  RunSeconds(3.0);  // past the 1.1 s answer of a reward not earned
  EXPECT_EQ(closed.values, c.closed);
  EXPECT_EQ(reward.values, c.reward);
  // Whatever the outcome, the manager must end with no ad marked open and the clock running; an
  // open mark left behind would count against later ads.
  EXPECT_FALSE(manager().IsAnyAdOpen());
  EXPECT_EQ(engine().timeScale(), 1.0f);

  // A later plain interstitial pays no stale reward and answers only its own callback.
  RunSeconds(5.0);  // past the time cap and the reload
  Heard later;
  manager().ShowInterstitialAd(later.callback(), "NextLevel", nullptr, SupportedMediations::None);
  RunSeconds(2.0);
  EXPECT_EQ(closed.values, c.closed) << "no second answer";
  EXPECT_EQ(reward.values, c.reward) << "no stale reward";
  // Just the number of answers is checked, because the value depends on the case: an interstitial
  // scripted without fill or with a failing show answers false again.
  EXPECT_EQ(later.values.size(), 1u);
}

// The rewarded ad that fails to show has no interstitial to fall back on, so both its callbacks
// hear false. With no fill but an interstitial at hand, both hear true.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullScreen,
    ::testing::Values(
        FullScreenCase{"InterstitialCloses", AdFormat::Interstitial, Outcome::Close, false, true, {true}, {}},
        FullScreenCase{"InterstitialNoFill", AdFormat::Interstitial, Outcome::NoFill, false, false, {false}, {}},
        FullScreenCase{"InterstitialFailsToShow", AdFormat::Interstitial, Outcome::FailToShow, false, true, {false}, {}},
        FullScreenCase{"RewardedEarned", AdFormat::Rewarded, Outcome::Close, true, true, {true}, {true}},
        FullScreenCase{"RewardedNotEarned", AdFormat::Rewarded, Outcome::Close, false, true, {true}, {false}},
        FullScreenCase{"RewardedNoFillFallsBackOnAnInterstitial", AdFormat::Rewarded, Outcome::NoFill, true, true,
                       {true}, {true}},
        FullScreenCase{"RewardedNoFillNothingToFallBackOn", AdFormat::Rewarded, Outcome::NoFill, true, false,
                       {false}, {false}},
        FullScreenCase{"RewardedFailsToShow", AdFormat::Rewarded, Outcome::FailToShow, true, false, {false}, {false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AppOpenCase {
  const char* name;
  Outcome outcome;
  // Closes expects a single true, so the close itself reports no false. Without fill nothing tries
  // to open and the list stays empty, while a failed opening is reported as false.
  std::vector<bool> displayed;  // the manager's app-open status, as subscribers hear it
};

class AppOpen : public Mediation, public ::testing::WithParamInterface<AppOpenCase> {};

TEST_P(AppOpen, TheStatusFollowsTheOutcome) {
  engine::ServicesSettings settings;
  settings.ad(AdFormat::AppOpen).fill = GetParam().outcome != Outcome::NoFill;
  Start(settings);
  if (GetParam().outcome == Outcome::FailToShow) BreakNextShow(AdFormat::AppOpen);
  StatusListener& listener = Listener();
  manager().ShowAppOpenAd();
  RunSeconds(1.0);
  EXPECT_EQ(listener.appOpen, GetParam().displayed);
  EXPECT_FALSE(manager().IsAnyAdOpen());
  EXPECT_EQ(engine().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppOpen,
                         ::testing::Values(AppOpenCase{"Closes", Outcome::Close, {true}},
                                           AppOpenCase{"NoFill", Outcome::NoFill, {}},
                                           AppOpenCase{"FailsToShow", Outcome::FailToShow, {false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mediation, BannerAndNativeReportWhatIsOnScreen) {
  // Each pass starts a new engine with its own script and listener, so statuses of the filled run
  // cannot leak into the unfilled one.
  for (bool fills : {true, false}) {
    engine::ServicesSettings settings;
    settings.ad(AdFormat::Banner).fill = fills;
    settings.ad(AdFormat::Native).fill = fills;
    Start(settings);
    StatusListener& listener = Listener();
    manager().InitializeBannerAd(true, OrvAdPosition::BottomCenter, 320.0f);
    manager().InitializeNativeAd(OrvAdPosition::TopLeft, OrvNativeMediaAspectRatio::Square,
                                 OrvNativeTemplateStyle::Small, 300, 250);
    manager().ShowBannerAd();
    manager().ShowNativeAd();  // not loaded yet: the wish stays and the load shows it
    RunSeconds(2.0);
    EXPECT_EQ(ads().IsVisible(AdFormat::Banner), fills);
    EXPECT_EQ(ads().IsVisible(AdFormat::Native), fills);
    // back() needs a non-empty list, so these asserts come first. Just the last status is
    // compared, which leaves room for reports made while the ads were loading.
    ASSERT_FALSE(listener.banner.empty());
    EXPECT_EQ(listener.banner.back(), fills);
    ASSERT_FALSE(listener.native.empty());
    EXPECT_EQ(listener.native.back(), fills);
    if (fills) {
      EXPECT_EQ(provider().lastNativeRender().templateId, "small");
      EXPECT_EQ(provider().lastNativeRender().width, 300);
      EXPECT_EQ(provider().lastNativeRender().anchor, engine::AdPosition::TopLeft);
      manager().HideNativeAd();
      // Read straight after HideNativeAd with no frame run: the status is reported within the
      // call.
      EXPECT_EQ(listener.native.back(), false);
      EXPECT_FALSE(ads().IsVisible(AdFormat::Native));
    }
  }
}

// ---- the mends of the callbacks and the time scale ----

TEST_F(Mediation, AFullScreenAdGivesBackTheTimeScaleItFound) {
  Start();
  for (float before : {0.0f, 0.5f, 1.0f}) {
    RunSeconds(5.0);  // past the time cap
    // Set after the 5 s wait and directly before the request, so this is the scale the ad finds. A
    // manager that restored a fixed 1 would fail for 0 and 0.5.
    engine().SetTimeScale(before);
    Heard closed, reward;
    manager().ShowRewardedAd(reward.callback(), closed.callback(), "Hint", SupportedMediations::None);
    engine().RunFrames(1);
    EXPECT_EQ(engine().timeScale(), 0.0f) << "held at 0 while the ad is up";
    RunSeconds(2.0);  // real time: the not-earned answer must end while paused too
    EXPECT_EQ(engine().timeScale(), before);
    EXPECT_EQ(closed.values, std::vector<bool>{true});
    EXPECT_EQ(reward.values, std::vector<bool>{true});
    // Back to 1, so the next pass waits out the time cap with the clock running.
    engine().SetTimeScale(1.0f);
  }
}

TEST_F(Mediation, ARewardedRequestWithoutAProviderIsTriedAgainInRealTime) {
  engine::ServicesSettings settings;
  settings.ad(AdFormat::Rewarded).fill = false;
  settings.ad(AdFormat::Interstitial).fill = false;
  StartEngine(settings);
  // Changed before initialisation, since the providers are created there from the chosen sources;
  // the assert below confirms that none came up.
  OrvCoreSDK::coreSettings()->primaryAdSource = SupportedMediations::LevelPlay;  // a source without a provider
  RunUntilInitialised();
  ASSERT_EQ(manager().providerCount(), 0u);
  // At scale 0 a retry timed in game time would not come due, and the callbacks would wait for as
  // long as the panel is open.
  engine().SetTimeScale(0.0f);  // asked from a paused panel
  Heard closed, reward;
  manager().ShowRewardedAd(reward.callback(), closed.callback(), "Hint", SupportedMediations::None);
  // 1.9 s and then 2.1 s after the request bracket the retry at 2 s. It finds no provider either
  // and so answers false to both callbacks.
  RunSeconds(1.9);
  EXPECT_TRUE(closed.values.empty());
  RunSeconds(0.2);
  EXPECT_EQ(closed.values, std::vector<bool>{false});
  EXPECT_EQ(reward.values, std::vector<bool>{false});
}

// ---- roles and preferences ----

TEST_F(Mediation, TheSameSourceTwiceLeavesTheBackfillEmpty) {
  StartEngine();
  // Backfill now names the source that already serves as primary. One provider must come up, not
  // two sharing the same network.
  OrvCoreSDK::coreSettings()->backfillAdsSource = SupportedMediations::GoogleMobileAds;
  LogCapture log;
  RunUntilInitialised();
  EXPECT_EQ(manager().providerCount(), 1u);
  EXPECT_EQ(manager().backfill(), nullptr);
  EXPECT_TRUE(log.sink->Contains("Backfill source is the primary source, backfill left empty"));
}

TEST_F(Mediation, ABackfillWithoutAPrimaryServesTheRequests) {
  StartEngine();
  OrvCoreSDK::coreSettings()->primaryAdSource = SupportedMediations::ApplovinMax;  // no provider of its own
  OrvCoreSDK::coreSettings()->backfillAdsSource = SupportedMediations::GoogleMobileAds;
  RunUntilInitialised();
  RunSeconds(12.0);
  // The primary role stays empty instead of being taken over by the backfill, yet the readiness
  // query below still looks at the backfill.
  ASSERT_EQ(manager().primary(), nullptr);
  ASSERT_NE(manager().backfill(), nullptr);
  EXPECT_TRUE(manager().IsRewardedAdReady());
  // The preferred mediation finds the backfill; the facade's None finds no primary.
  Heard closed, reward;
  manager().ShowRewardedAd(reward.callback(), closed.callback(), "Hint", SupportedMediations::GoogleMobileAds);
  RunSeconds(2.0);
  EXPECT_EQ(reward.values, std::vector<bool>{true});
  EXPECT_EQ(closed.values, std::vector<bool>{true});
}

// ---- start-up ----

TEST_F(Mediation, OfflineAtTheStartTheInitCheckStartsTheMediationOnceTheNetworkIsBack) {
  engine::ServicesSettings settings;
  // The network returns at 30 s: the check at 20 s falls into the outage, and the request at 35 s
  // comes after it.
  settings.offlineSeconds = 30.0;
  StartEngine(settings);
  LogCapture log;
  RunSeconds(20.0);
  EXPECT_TRUE(log.sink->Contains("No Internet"));
  EXPECT_FALSE(engine().GetSystem<engine::AdsStandIn>()->isInitialized());
  RunSeconds(15.0);  // the network is back, but only a request or a show schedules the check
  Heard closed;
  manager().ShowInterstitialAd(closed.callback(), "TaskCompletion", nullptr, SupportedMediations::None);
  // The caller gets its false within the call and does not wait for the initialisation that this
  // request sets going.
  EXPECT_EQ(closed.values, std::vector<bool>{false});
  // The wait grows with the checks already made, because each check waits longer than the last.
  // With one call counted it is 2 + 5 x 2 = 12 s, with two it is 17 s.
  RunSeconds(2.0 + 5.0 * (provider().initCallsCount() + 1));  // the checks wait 5, 10, 15 ... s
  EXPECT_TRUE(ads().isInitialized());
  EXPECT_TRUE(provider().isProviderInitialized());
  EXPECT_GE(provider().initCallsCount(), 1);
}

TEST_F(Mediation, NoReadyAdapterRetriesTheStartAndTheReadyOnesHearTheConsent) {
  StartEngine();
  // The adapters are replaced before a frame has run, so initialisation meets a list in which none
  // is ready.
  std::vector<engine::AdapterStatus> adapters = engine::AdsStandIn::DefaultAdapters();
  for (engine::AdapterStatus& adapter : adapters) adapter.ready = false;
  ads().SetAdapters(adapters);
  LogCapture log;
  RunSeconds(8.0);
  EXPECT_TRUE(log.sink->Contains("HandleInitCompleteAction failed, will retry in 0 seconds."));
  EXPECT_FALSE(provider().isProviderInitialized());
  // An adapter that is not ready must not be handed the consent, so the list is still empty at
  // this point.
  EXPECT_TRUE(ads().adapterConsents().empty());

  ads().SetAdapterReady(1, true);  // the first network's adapter comes up
  RunSeconds(10.0);
  EXPECT_TRUE(provider().isProviderInitialized());
  // Read from the SDK instead of assumed, so the test holds for either consent state; both entries
  // carry the same value.
  const bool consent = OrvCoreSDK::HasGDPRConsent();
  const std::vector<engine::AdsStandIn::AdapterConsent> expected = {
      {adapters[1].className, "gdprConsent", consent ? "True" : "False"},
      {adapters[1].className, "personalisedAds", consent ? "True" : "False"}};
  // The exact comparison shows that just the ready adapter was told, with each of the two values
  // once, although the start was attempted more than once.
  EXPECT_EQ(ads().adapterConsents(), expected);
}

// ---- requests and retries ----

TEST_F(Mediation, AFailedLoadRetriesWithAGrowingDelay) {
  engine::ServicesSettings settings;
  settings.ad(AdFormat::Interstitial).fill = false;
  StartEngine(settings);
  std::vector<double> loads;  // game time of each load
  // 60 x 60 frames make 60 s. Stepping singly dates each load to within one frame, about 0.017 s,
  // which fits the 0.05 s tolerance below.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    const int before = ads().loadCount(AdFormat::Interstitial);
    engine().RunFrames(1);
    if (ads().loadCount(AdFormat::Interstitial) > before) loads.push_back(engine().time().time);
  }
  // The expected gaps are 6.5, 9.5 and 12.5 s, for k = 0, 1 and 2. Together they take 28.5 s, so
  // four loads fit into the minute, and the assert makes sure that at least these three gaps are
  // compared.
  ASSERT_GE(loads.size(), 4u);
  // The k-th attempt waits k x 3 s after the failure, which comes 0.5 s after its load.
  for (size_t k = 0; k + 1 < loads.size(); ++k)
    EXPECT_NEAR(loads[k + 1] - loads[k], 0.5 + 3.0 * static_cast<double>(k + 2), 0.05) << "attempt " << k + 2;
}

TEST_F(Mediation, PlacementIdsAndPositionsFollowTheSettings) {
  Start();
  EXPECT_EQ(provider().GetPlacementId(OrvCore::Advertisement::Internal::OrvAdType::Interstitial),
            OrvCoreSDK::coreSettings()->admobSettings.iAdID_Android_Test);
  LogCapture log;
  // With no store there is no set of ids to choose from: the answer is an empty string and a log
  // line, not the id of another store.
  OrvCoreSDK::coreSettings()->currentStore = OrvCore::Utilities::PublishingStores::None;
  EXPECT_EQ(provider().GetPlacementId(OrvCore::Advertisement::Internal::OrvAdType::Banner), "");
  EXPECT_TRUE(log.sink->Contains("current store is set to none"));

  EXPECT_EQ(AdmobMediationProvider::GetAdmobAdPosition(OrvAdPosition::TopRight), engine::AdPosition::TopRight);
  // The casts feed raw numbers into the mappings to pin down their defaults: position 9 becomes
  // Bottom, template 2 becomes "small" and aspect ratio 7 becomes Any.
  EXPECT_EQ(AdmobMediationProvider::GetAdmobAdPosition(static_cast<OrvAdPosition>(9)), engine::AdPosition::Bottom);
  EXPECT_EQ(AdmobMediationProvider::NativeTemplateId(static_cast<OrvNativeTemplateStyle>(2)), "small");
  EXPECT_EQ(AdmobMediationProvider::GetNativeAdMediaAspectRatio(static_cast<OrvNativeMediaAspectRatio>(7)),
            OrvNativeMediaAspectRatio::Any);
}

TEST_F(Mediation, AFixedWidthBannerAsksForWholePoints) {
  Start();
  // The fraction is cut off, not rounded: 320.7 asks for 320, where rounding would give 321.
  OrvCoreSDK::InitializeBannerAd(false, OrvAdPosition::BottomLeft, 320.7f);
  RunSeconds(2.0);
  EXPECT_EQ(provider().lastBannerRequest().width, 320.0f);
  EXPECT_EQ(provider().lastBannerRequest().anchor, engine::AdPosition::BottomLeft);
}

// ---- app-open pacing and clicks ----

TEST_F(Mediation, AppOpenAdsKeepTheirDistances) {
  Start();
  StatusListener& listener = Listener();
  manager().ShowAppOpenAd();
  RunSeconds(1.0);
  ASSERT_EQ(listener.appOpen, std::vector<bool>{true});

  RunSeconds(5.0);  // reloaded, but only 6 s after the last one
  manager().ShowAppOpenAd();
  RunSeconds(1.0);
  EXPECT_EQ(listener.appOpen.size(), 1u) << "10 s between two app-open ads";

  // This brings the interstitial to 12 s after the first app-open ad, past the 10 s distance. The
  // refusal 1 s later can then come just from the 4 s rule.
  RunSeconds(5.0);
  manager().ShowInterstitialAd(nullptr, "NextLevel", nullptr, SupportedMediations::None);
  RunSeconds(1.0);
  manager().ShowAppOpenAd();
  RunSeconds(1.0);
  EXPECT_EQ(listener.appOpen.size(), 1u) << "none within 4 s after another full-screen ad";
  // The next request comes 6 s after the interstitial and 18 s after the first app-open ad, so
  // both distances are kept and the ad shows.
  RunSeconds(4.0);
  manager().ShowAppOpenAd();
  RunSeconds(1.0);
  EXPECT_EQ(listener.appOpen.size(), 2u);
}

TEST_F(Mediation, AForegroundReturnShowsOneAppOpenAdUnlessABannerTapSkipsIt) {
  Start();
  StatusListener& listener = Listener();
  // A return is the pair of calls, false for leaving and true for coming back; both are needed to
  // stand for one trip to the background.
  manager().OnAppStateChanged(false);
  manager().OnAppStateChanged(true);
  RunSeconds(1.0);
  EXPECT_EQ(listener.appOpen, std::vector<bool>{true});

  OrvCoreSDK::InitializeBannerAd(true, OrvAdPosition::BottomCenter, 320.0f);
  manager().ShowBannerAd();
  // Besides letting the banner load, these 12 s put the next return beyond the 10 s distance
  // between app-open ads, so just the tap can hold the ad back.
  RunSeconds(12.0);
  ads().Click(AdFormat::Banner);
  RunSeconds(0.1);
  EXPECT_TRUE(manager().skipAppOpenForOnce());
  manager().OnAppStateChanged(false);
  manager().OnAppStateChanged(true);
  RunSeconds(1.0);
  EXPECT_EQ(listener.appOpen.size(), 1u) << "skipped once";
  // The first return has used up the skip, so the same pair of calls now shows an ad again.
  manager().OnAppStateChanged(false);
  manager().OnAppStateChanged(true);
  RunSeconds(1.0);
  EXPECT_EQ(listener.appOpen.size(), 2u);
}

TEST_F(Mediation, LowMemorySheddingKeepsNativeAndBannerOffAfterARefresh) {
  engine::ServicesSettings settings;
  // The remote values switch native and banner ads on, so a refresh that simply copied them would
  // undo the shedding.
  settings.remote = {{"orvcShwLowMem", "1"}, {"nAdActive", "1"}, {"bAdActive", "1"}};
  Start(settings);
  manager().HandleLowMemoryForAds();
  EXPECT_FALSE(OrvCoreSDK::coreSettings()->isNativeAdActive);
  // The refresh has to come after the shedding: the test is about which of the two wins when the
  // remote values are applied again.
  manager().OnRemoteConfigsUpdatedCallback();
  EXPECT_FALSE(OrvCoreSDK::coreSettings()->isNativeAdActive);
  EXPECT_FALSE(OrvCoreSDK::coreSettings()->isBannerAdActive);
}

TEST_F(Mediation, APaidReportGoesThroughItsTypesPostedHandler) {
  Start();
  // Captured from before the request, since the paid report arrives while the ad is being shown.
  // Both callbacks are null, which must not keep the report from its handler.
  LogCapture log;
  manager().ShowRewardedAd(nullptr, nullptr, "Hint", SupportedMediations::None);
  RunSeconds(1.0);
  EXPECT_TRUE(log.sink->Contains("RewardedAd_OnPaidEventThreadSafe"));
}

}  // namespace
}  // namespace sdk_testing
