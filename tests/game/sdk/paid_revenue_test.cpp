// Paid impressions from the ads stand-in through the analytics manager: the
// tROAS sums and counts in the SDK's preferences, the threshold events in
// analytics.jsonl, the attribution reports, on either thread the ads SDK
// reports on.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <thread>
#include <vector>

#include "engine/prefs/prefs_system.h"
#include "engine/services/ads_stand_in.h"
#include "engine/services/attribution_stand_in.h"
#include "game/sdk/admob_mediation_provider.h"
#include "game/sdk/analytics_providers.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_settings.h"
#include "game/sdk/solar_engine_provider.h"
#include "sdk_test_support.h"

namespace sdk_testing {
namespace {

using engine::AdFormat;
using OrvCore::Advertisement::Internal::CustomAdPaidEventArgs;
using OrvCore::Advertisement::Internal::OrvAdType;
using OrvCore::Analytics::OrvAnalyticsManager;
using OrvCore::Analytics::Providers::FirebaseAnalyticsProvider;
using OrvCore::Acquisition::Providers::SolarEngineProvider;
using OrvCore::Utilities::SupportedMediations;

// Thresholds small enough to fire within a few impressions of 0.02 each.
engine::ServicesSettings PaidScript(const char* safeCalls) {
  // The revenue thresholds are in hundredths: "5" is reached at 0.05, the third impression of
  // 0.02. The count thresholds are plain numbers of impressions, here 2, 4 and 3. The safeCalls
  // value decides whether the ad callbacks are moved to the main thread.
  engine::ServicesSettings settings;
  settings.ad(AdFormat::Interstitial).revenue = 0.02;
  settings.remote = {{"orvcSafeCalls", safeCalls},   {"troasThreshold", "5"},    {"troasThreshold2", "7"},
                     {"taiCountThrshld1", "2"},      {"taiCountThrshld2", "4"},  {"taiCountThrshld3", "3"}};
  return settings;
}

class PaidRevenue : public SdkScene {
 protected:
  engine::AdsStandIn& ads() { return *engine().GetSystem<engine::AdsStandIn>(); }
  engine::PrefsStore& prefs() { return engine().GetSystem<engine::PrefsSystem>()->store(); }

  // Interstitials shown straight on the network, each once the mediation has it loaded.
  void PlayInterstitials(int count) {
    // Waits at most 600 frames for each ad, so a load that never comes fails instead of hanging.
    // The assertion leaves only this helper; the calling test carries on and fails again at its
    // own checks.
    for (int i = 0; i < count; ++i) {
      for (int frame = 0; frame < 600 && !ads().IsLoaded(AdFormat::Interstitial); ++frame) engine().RunFrames(1);
      ASSERT_TRUE(ads().IsLoaded(AdFormat::Interstitial));
      ads().Show(AdFormat::Interstitial, "Test");
      // Lets some frames run so that work queued by the impression can be done before the next ad
      // or the caller's checks.
      RunSeconds(0.2);
    }
  }

  // Threshold events written so far: event name to the values sent, in order.
  std::map<std::string, std::vector<double>> ThresholdEvents() const {
    // Callers that expect an event use at(), which throws for a name that was never written, so a
    // missing event fails the test instead of reading as an empty list.
    std::map<std::string, std::vector<double>> events;
    for (const nlohmann::json& line : AnalyticsLines("custom")) {
      const std::string name = line["event"];
      // Keeps the threshold events and passes over the other custom events in the same log.
      if (name.starts_with("orv_")) {
        EXPECT_EQ(line["parameters"]["currency"], "USD");
        events[name].push_back(line["parameters"]["value"]);
      }
    }
    return events;
  }

  static void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected,
                           const char* name) {
    // The sizes must match before the loop, which indexes both lists by the expected length.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << name << " #" << i;
  }
};

class PaidRevenueModes : public PaidRevenue, public ::testing::WithParamInterface<const char*> {};

TEST_P(PaidRevenueModes, SixInterstitialsFireEachThresholdWhenReachedAndKeepTheRest) {
  StartEngine(PaidScript(GetParam()));
  RunUntilInitialised();
  // Shows that the remote values have reached the settings; with other thresholds the sums below
  // would mean nothing.
  ASSERT_EQ(OrvCoreSDK::coreSettings()->default_ads_count_threshold3, 3);
  // Makes sure the parameter really switches the callback thread, since otherwise both runs would
  // cover the same path.
  ASSERT_EQ(OrvCore::Advertisement::Internal::AdmobMediationProvider::Instance()->invokesCallbacksOnMainThread(),
            std::string_view(GetParam()) == "1");
  PlayInterstitials(6);

  const auto events = ThresholdEvents();
  // The event carries the whole sum collected, not the threshold: 0.02, 0.04, 0.06 passes 0.05, so
  // 0.06 is sent and the sum starts again from zero. Impressions 4 to 6 repeat this.
  ExpectValues(events.at("orv_rev_threshold"), {0.06, 0.06}, "rev");        // 0.05 reached at 3 and 6
  ExpectValues(events.at("orv_rev_thresholdT1"), {0.06, 0.06}, "revT1");
  ExpectValues(events.at("orv_rev_thresholdT2"), {0.08}, "revT2");         // 0.07 reached at 4
  // A count of 2 is reached after impressions 2, 4 and 6, each time with 2 x 0.02 = 0.04
  // collected.
  ExpectValues(events.at("orv_count_threshold1"), {0.04, 0.04, 0.04}, "count1");
  ExpectValues(events.at("orv_count_threshold2"), {0.08}, "count2");
  ExpectValues(events.at("orv_count_threshold3"), {0.06, 0.06}, "count3");

  EXPECT_NEAR(prefs().GetFloat("orv_rev_threshold"), 0.0, 1e-9);
  // The second revenue threshold fired at impression 4, so impressions 5 and 6 remain, 2 x 0.02 =
  // 0.04. The second count threshold is left with the same remainder: two impressions and 0.04.
  EXPECT_NEAR(prefs().GetFloat("orv_rev_thresholdT2"), 0.04, 1e-6);
  EXPECT_EQ(prefs().GetInt("orv_count_threshold2_cnt"), 2);
  EXPECT_NEAR(prefs().GetFloat("orv_count_threshold2_rev"), 0.04, 1e-6);
  EXPECT_EQ(prefs().GetInt("orv_count_threshold3_cnt"), 0);
  // The mediation's own impressions send no "ad_impression" of the event analytics.
  for (const nlohmann::json& line : AnalyticsLines("custom")) EXPECT_NE(line["event"], "ad_impression");
}

INSTANTIATE_TEST_SUITE_P(SafeCallsOnAndOff, PaidRevenueModes, ::testing::Values("1", "0"));

TEST_F(PaidRevenue, ThresholdsReachedBeforeTheEventAnalyticsIsUpAreSentOnceItIs) {
  engine::ServicesSettings settings = PaidScript("0");
  settings.offlineSeconds = 2.0;  // the event-analytics provider starts offline and stays off
  StartEngine(settings);
  RunUntilInitialised();
  ASSERT_FALSE(FirebaseAnalyticsProvider::Instance()->isInitialized());
  // Five impressions pass each threshold, with a sum of 0.10 and a count of 5, so the empty event
  // list below cannot come from too little revenue.
  PlayInterstitials(5);
  EXPECT_TRUE(ThresholdEvents().empty());
  EXPECT_EQ(prefs().GetInt("orv_count_threshold1_cnt"), 5) << "kept, not reset, while nothing could be sent";
  EXPECT_NEAR(prefs().GetFloat("orv_rev_threshold"), 0.10, 1e-6);

  FirebaseAnalyticsProvider::Instance()->Initialize();  // a later start, now online
  RunSeconds(0.1);                                      // its dependency check answers on a later frame
  ASSERT_TRUE(FirebaseAnalyticsProvider::Instance()->isInitialized());
  // The next impression is what sends the kept sums; starting the provider alone is not relied on
  // for that.
  PlayInterstitials(1);
  const auto events = ThresholdEvents();
  // Each event is sent once with all six impressions, 6 x 0.02 = 0.12, even where the threshold
  // was passed several times. The first count threshold of 2 gives one event, not three, and its
  // counter then goes to zero with no remainder kept.
  for (const char* name : {"orv_rev_threshold", "orv_rev_thresholdT1", "orv_rev_thresholdT2",
                           "orv_count_threshold1", "orv_count_threshold2", "orv_count_threshold3"})
    ExpectValues(events.at(name), {0.12}, name);
  EXPECT_EQ(prefs().GetInt("orv_count_threshold1_cnt"), 0);
  EXPECT_NEAR(prefs().GetFloat("orv_rev_thresholdT2"), 0.0, 1e-9);
}

TEST_F(PaidRevenue, ReportsFromManyThreadsAtOnceLoseNoImpression) {
  StartEngine(PaidScript("0"));
  RunUntilInitialised();
  OrvCoreSDK::coreSettings()->default_ads_count_threshold3 = 1000000;  // never fires: the count is the tally
  // The threshold was changed after start-up, so it has to be synchronised before the threads
  // begin to report.
  OrvAnalyticsManager::Instance()->SyncThresholds();
  // Fetched once on the main thread and captured by reference in the threads, so it must outlive
  // them; the joins below see to that.
  const auto path = OrvAnalyticsManager::Instance()->paidPath();
  constexpr int kThreads = 8;
  constexpr int kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&path] {
      // Each thread builds its own arguments, leaving the paid path and the preferences behind it
      // as what the threads share.
      const CustomAdPaidEventArgs args(SupportedMediations::GoogleMobileAds, 0.001, "unit", "USD", "Estimated",
                                       "AdMob", OrvAdType::Banner);
      for (int i = 0; i < kEach; ++i) OrvAnalyticsManager::LogAdPaidEvent(*path, &args);
    });
  // The main thread keeps playing (and the preferences keep flushing) meanwhile.
  for (int frame = 0; frame < 30; ++frame) {
    // Frames and preference writes on the main thread overlap with the reports, so the test also
    // covers the store being used from both sides.
    engine().RunFrames(1);
    prefs().SetInt("cash", frame);
  }
  // The totals may be read only after all the threads have finished.
  for (std::thread& thread : threads) thread.join();
  // 8 threads x 200 reports must give exactly 1600. This is the strict check, because a single
  // lost impression is worth only 0.001, about as much as the tolerance of the sum below.
  EXPECT_EQ(prefs().GetInt("orv_count_threshold3_cnt"), kThreads * kEach);
  EXPECT_NEAR(prefs().GetFloat("orv_count_threshold3_rev"), kThreads * kEach * 0.001, 1e-3);
}

// ---- attribution ----

class Attribution : public PaidRevenue {
 protected:
  engine::AttributionStandIn& sdk() { return *engine().GetSystem<engine::AttributionStandIn>(); }
  // The switch as the settings asset would have it, set before the start-up routine reads it.
  void StartWithSwitch(bool on, const engine::ServicesSettings& settings = PaidScript("0")) {
    StartEngine(settings);
    ASSERT_NE(OrvCoreSDK::coreSettings(), nullptr);
    // Has to come between the two start steps: the settings exist only once the engine has
    // started, and the start-up routine reads the switch while it runs.
    OrvCoreSDK::coreSettings()->useSolarEngine = on;
    RunUntilInitialised();
  }
};

TEST_F(Attribution, SwitchedOnItStartsWithTheConsentAndReportsEveryImpression) {
  engine::ServicesSettings settings = PaidScript("0");
  settings.consent.inRegion = true;
  settings.consent.answer = engine::ConsentAnswer::Decline;
  StartWithSwitch(true, settings);
  // Stops the test here if there was no start, because the next line takes the first element.
  ASSERT_EQ(sdk().starts().size(), 1u);
  const engine::AttributionConfig config = sdk().starts()[0].config;
  EXPECT_TRUE(config.gdprRegion) << "inside the region without consent";
  EXPECT_FALSE(config.adPersonalizationEnabled);
  EXPECT_FALSE(config.adUserDataEnabled);
  EXPECT_EQ(sdk().firstEvents(), std::vector<std::string>{"firstAppOpen"});
  EXPECT_TRUE(SolarEngineProvider::Instance()->isInitialized());

  PlayInterstitials(2);
  const auto impressions = sdk().impressions();
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[0].mediationPlatform, "admob");
  EXPECT_EQ(impressions[0].adNetwork, "StandInMediationAdapter");
  EXPECT_EQ(impressions[0].adType, 3);
  // The value is revenue per thousand impressions: 0.02 x 1000 = 20.
  EXPECT_NEAR(impressions[0].ecpm, 20.0, 1e-4);
  EXPECT_EQ(impressions[0].currency, "USD");
  // The log also fixes the order: preinit before init, and the first event ahead of the
  // impressions.
  EXPECT_EQ(Events("attribution"), (std::vector<std::string>{"preinit", "init", "first_event", "ad_impression",
                                                             "ad_impression"}));
}

TEST_F(Attribution, SwitchedOffItNeitherStartsNorReports) {
  // Capturing begins before the engine starts, because the message about the switch is logged
  // during start-up.
  LogCapture log;
  StartWithSwitch(false);
  PlayInterstitials(2);
  // Allows extra time for a late start or report, so the empty lists below are not just read too
  // early.
  RunSeconds(0.5);
  EXPECT_TRUE(sdk().starts().empty());
  EXPECT_TRUE(sdk().impressions().empty());
  EXPECT_TRUE(Events("attribution").empty());
  EXPECT_TRUE(log.sink->Contains("useSolarEngine is false, unable to initialize"));
}

TEST_F(Attribution, ImpressionsBeforeAStartSucceedsAreQueuedAndOneStartIsInFlightAtATime) {
  StartEngine(PaidScript("0"));
  OrvCoreSDK::coreSettings()->useSolarEngine = true;
  // Any attempt during start-up gets this code. It must be set before the start-up routine runs,
  // or that attempt would succeed and nothing would be queued.
  sdk().SetInitCode(7);  // the start-up's attempt fails
  RunUntilInitialised();
  ASSERT_EQ(sdk().starts().size(), 1u);
  EXPECT_FALSE(SolarEngineProvider::Instance()->isInitialized());

  // Impressions from another thread, all at once: they ask for one start between them.
  sdk().SetInitCode(0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      const CustomAdPaidEventArgs args(SupportedMediations::GoogleMobileAds, 0.01, "unit", "USD", "Estimated", "",
                                       OrvAdType::SquareBanner);
      SolarEngineProvider::Instance()->TrackAdPaidEvent(args);
    });
  for (std::thread& thread : threads) thread.join();
  // No frame has run since the threads reported, so the start they asked for cannot have completed
  // and all four impressions must still be waiting.
  EXPECT_TRUE(sdk().impressions().empty()) << "held until the SDK has started";
  RunSeconds(0.2);
  // One is the failed start and the other is shared by all four threads. Separate requests would
  // have made five.
  EXPECT_EQ(sdk().starts().size(), 2u);
  // The queue is emptied in full once the start succeeds: one impression for each thread, none
  // dropped or doubled.
  ASSERT_EQ(sdk().impressions().size(), 4u);
  EXPECT_EQ(sdk().impressions()[0].adType, 0) << "a square banner has no code of its own";
  EXPECT_EQ(sdk().impressions()[0].adNetwork, "admob") << "no network name: the platform's";
  // Two starts were made but the first event is sent once, so the failed start must not send it.
  EXPECT_EQ(sdk().firstEvents(), std::vector<std::string>{"firstAppOpen"});
}

}  // namespace
}  // namespace sdk_testing
