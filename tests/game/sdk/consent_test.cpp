// Privacy consent at start-up and after it: the outcomes of the consent platform against
// what the facade answers and what the services were given, the offline start, the
// privacy-options form, and the waits and events of the start-up around it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/services/ads_stand_in.h"
#include "engine/services/consent_stand_in.h"
#include "engine/services/event_analytics_stand_in.h"
#include "game/sdk/analytics_providers.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_settings.h"
#include "game/sdk/plugins_initializer.h"
#include "game/sdk/privacy_consent_manager.h"
#include "sdk_test_support.h"

namespace sdk_testing {
namespace {

using engine::AdsStandIn;
using engine::ConsentAnswer;
using engine::ConsentScript;
using engine::ConsentStandIn;
using OrvCore::Utilities::PluginsInitializer;
using OrvCore::Utilities::PrivacyConsentManager;
using Consent = AdsStandIn::ConsentState;

using OrvCore::Utilities::Logger::OrvCoreLog;

// Lets the SDK's unimportant lines through while a test runs.
struct AnalyticsDebugging {
  // Paired with the destructor: the switch is static and outlives a test, so it is tied to the
  // scope of a local object. Tests that read ordinary SDK lines declare one first, ahead of the
  // start-up that writes them.
  AnalyticsDebugging() { OrvCoreLog::SetAnalyticsDebugging(true); }
  // Runs on each way out of the test, the early return of a failed ASSERT included, so the switch
  // does not stay on for the next test.
  ~AnalyticsDebugging() { OrvCoreLog::SetAnalyticsDebugging(false); }
};

// One row: the script and the offline time are the input, the other fields are what must come out.
// The gdprArea field is what the SDK reports, not where the script puts the user: TimedOutInRegion
// sets inRegion to true and still expects false, as the status never arrived.
struct ConsentCase {
  const char* name;
  ConsentScript script;
  // Zero is online from the start. The Offline row takes 1000 so that the start-up is over long
  // before the network is back.
  double offlineSeconds;
  bool gdprConsent;      // OrvCoreSDK::HasGDPRConsent
  bool tracking;         // OrvCoreSDK::IsTrackingAllowed
  bool gdprArea;         // OrvCoreSDK::IsGDPRArea
  const char* analytics;  // the analytics consent mode's analytics_storage; "" when no line is written
  const char* adStorage;
  int formsShown;
};

// The base of the scripts below. The default answer is Consent, so in the silent and failing
// scripts an expected denial comes from the failure itself and not from a scripted refusal.
ConsentScript Script(bool inRegion, ConsentAnswer answer = ConsentAnswer::Consent) {
  ConsentScript script;
  script.inRegion = inRegion;
  script.answer = answer;
  return script;
}
// Consent from an earlier session: the user is in the region, yet the rows expect no form.
ConsentScript Stored() {
  ConsentScript script = Script(true);
  script.storedConsent = true;
  return script;
}
// The platform leaves the request unanswered, so only the time-out of the flow can end the wait.
ConsentScript Silent(bool inRegion) {
  ConsentScript script = Script(inRegion);
  script.silent = true;
  return script;
}
// The status request itself fails, before the region or a form can matter.
ConsentScript InfoError(bool inRegion) {
  ConsentScript script = Script(inRegion);
  script.infoError = "Internal error";
  return script;
}
// The status arrives but the form does not load: the region is known, no form counts as shown, and
// consent stays denied.
ConsentScript FormError() {
  ConsentScript script = Script(true);
  script.formError = "Form unavailable";
  return script;
}
// The form is shown and answered, and the error comes only with its dismissal. The row expects the
// given answer to hold.
ConsentScript DismissError() {
  ConsentScript script = Script(true);
  script.dismissError = "Dismissed oddly";
  return script;
}

class ConsentOutcome : public SdkScene, public ::testing::WithParamInterface<ConsentCase> {};

// Each row is checked at three places that must agree: the answers of the facade, the update the
// ads received, and the consent line of the event analytics.
TEST_P(ConsentOutcome, DecidesTheAnswersAndWhatTheServicesGet) {
  const ConsentCase& c = GetParam();
  engine::ServicesSettings settings;
  settings.consent = c.script;
  settings.offlineSeconds = c.offlineSeconds;
  StartEngine(settings);
  RunUntilInitialised();

  EXPECT_EQ(OrvCoreSDK::HasGDPRConsent(), c.gdprConsent);
  EXPECT_EQ(OrvCoreSDK::IsTrackingAllowed(), c.tracking);
  EXPECT_EQ(OrvCoreSDK::IsGDPRArea(), c.gdprArea);
  EXPECT_EQ(engine().GetSystem<ConsentStandIn>()->formsShown(), c.formsShown);
  const AdsStandIn& ads = *engine().GetSystem<AdsStandIn>();
  // The whole list is compared, so a second push, or an early one with a provisional value, fails
  // as well. The inner braces are one state: consent first, then tracking.
  EXPECT_EQ(ads.consentUpdates(), (std::vector<Consent>{{c.gdprConsent, c.tracking}})) << "the ads start with it";

  const auto lines = AnalyticsLines("consent");
  // Looks at the first character, since comparing the pointer with an empty literal would compare
  // addresses and not text.
  if (*c.analytics == '\0') {
    EXPECT_TRUE(lines.empty()) << "offline, the event analytics never start";
  } else {
    // ASSERT and not EXPECT: the lines below index the first entry, which must exist.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["sdk"], "Firebase");
    EXPECT_EQ(lines[0]["event"], "ConsentMode");
    EXPECT_EQ(lines[0]["analytics_storage"], c.analytics);
    EXPECT_EQ(lines[0]["ad_storage"], c.adStorage);
  }
}

// The rows are best read in pairs. FormDismissError and FormLoadError both fail at the form, but
// the first was shown and answered, so it grants with one form, while the second denies with none.
// Both report the region, because the status had arrived; in the rows without a status the region
// is false too.
INSTANTIATE_TEST_SUITE_P(
    Platform, ConsentOutcome,
    ::testing::Values(
        ConsentCase{"NotRequired", Script(false), 0, true, true, false, "granted", "granted", 0},
        ConsentCase{"StoredObtained", Stored(), 0, true, true, true, "granted", "granted", 0},
        ConsentCase{"FormConsent", Script(true), 0, true, true, true, "granted", "granted", 1},
        ConsentCase{"FormDeclined", Script(true, ConsentAnswer::Decline), 0, false, false, true, "denied", "denied", 1},
        ConsentCase{"FormDismissError", DismissError(), 0, true, true, true, "granted", "granted", 1},
        ConsentCase{"FormLoadError", FormError(), 0, false, false, true, "denied", "denied", 0},
        // Undetermined: never consent, wherever the user is.
        ConsentCase{"TimedOutInRegion", Silent(true), 0, false, false, false, "denied", "denied", 0},
        ConsentCase{"TimedOutOutside", Silent(false), 0, false, false, false, "denied", "denied", 0},
        ConsentCase{"PlatformErrorOutside", InfoError(false), 0, false, false, false, "denied", "denied", 0},
        ConsentCase{"Offline", Script(false), 1000, false, false, false, "", "", 0}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

// The wait grows by 4 s with each failure. Requests go out at about 0.75 s and 4.75 s, both within
// the 6 s offline, and then 8 s later at about 12.75 s, which succeeds. The start-up does not wait
// for that: it finishes undetermined, and the late answer is pushed to services that already run.
TEST_F(SdkScene, AnOfflineStartRunsTheStartUpOnceAndPushesConsentOnceItComesOnline) {
  AnalyticsDebugging debugging;
  LogCapture log;
  engine::ServicesSettings settings;
  settings.consent = Stored();
  settings.offlineSeconds = 6.0;  // the first request (0.75 s) and the retry 4 s later fail
  StartEngine(settings);
  RunUntilInitialised();
  EXPECT_FALSE(OrvCoreSDK::HasGDPRConsent()) << "offline: undetermined";
  EXPECT_TRUE(log.sink->Contains("HandleFailedToGetConsent, retrying in 4 seconds."));
  EXPECT_TRUE(log.sink->Contains("HandleFailedToGetConsent, retrying in 8 seconds."));
  RunSeconds(5.0);  // the retry at about 12.8 s gets through

  EXPECT_TRUE(OrvCoreSDK::HasGDPRConsent());
  EXPECT_TRUE(OrvCoreSDK::IsTrackingAllowed());
  // Exactly one of each: the late consent must reach the running services through a push and not
  // by starting them again.
  EXPECT_EQ(log.sink->Count("Initializing Analytics"), 1u);
  EXPECT_EQ(log.sink->Count("Initializing Ads"), 1u);
  EXPECT_EQ(log.sink->Count("PushConsent"), 1u);
  EXPECT_FALSE(log.sink->Contains("retrying in 12 seconds.")) << "online: the retries end";
  // First the undetermined state the ads started with, then the single push after the successful
  // retry.
  EXPECT_EQ(engine().GetSystem<AdsStandIn>()->consentUpdates(), (std::vector<Consent>{{false, false}, {true, true}}));
  // The requests at about 0.75, 4.75 and 12.75 s; a fourth would mean the retries went on after
  // the answer.
  EXPECT_EQ(engine().GetSystem<ConsentStandIn>()->infoRequests(), 3);
}

TEST_F(SdkScene, ThePrivacyOptionsFormPushesTheNewChoiceToEveryService) {
  engine::ServicesSettings settings;
  settings.consent = Script(true);
  StartEngine(settings);
  RunUntilInitialised();
  // Consent has to be there first: without it the update call opens no form, as the end of this
  // test shows.
  ASSERT_TRUE(OrvCoreSDK::HasGDPRConsent());

  ConsentStandIn& platform = *engine().GetSystem<ConsentStandIn>();
  // A copy of the running script with only the answer changed, so the region and the rest stay as
  // they were at the start-up.
  ConsentScript decline = platform.script();
  decline.answer = ConsentAnswer::Decline;
  platform.SetScript(decline);
  int called = 0;
  OrvCoreSDK::UpdateGDPRConsent([&called] { ++called; });
  // The form is answered over the following frames, so some time must pass before the callback and
  // the pushes can be checked.
  RunSeconds(0.2);

  EXPECT_EQ(called, 1);
  EXPECT_FALSE(OrvCoreSDK::HasGDPRConsent());
  EXPECT_EQ(platform.infoRequests(), 1) << "the options form sends no status request";
  EXPECT_EQ(engine().GetSystem<AdsStandIn>()->consentUpdates(), (std::vector<Consent>{{true, true}, {false, false}}));
  const auto lines = AnalyticsLines("consent");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["analytics_storage"], "denied");
  EXPECT_EQ(engine().GetSystem<engine::EventAnalyticsStandIn>()->consentUpdates(),
            (std::vector<engine::ConsentMode>{{true, true, true, true}, {false, false, false, false}}))
      << "the event analytics' four flags follow the consent";

  // No frame is run after this call: the callback must come before it returns. The form count
  // stays at 2, one from the start-up and one from the options.
  OrvCoreSDK::UpdateGDPRConsent([&called] { ++called; });  // no consent now: only a warning
  EXPECT_EQ(called, 2);
  EXPECT_EQ(platform.formsShown(), 2);
}

TEST_F(SdkScene, WithAttributionOnItHearsTheConsentAtItsStartAndAfterAnUpdate) {
  engine::ServicesSettings settings;
  settings.consent = Script(true);
  StartEngine(settings);
  // Set between the two calls: StartEngine has made the settings available, and the start-up that
  // reads the switch has yet to run.
  OrvCoreSDK::coreSettings()->useSolarEngine = true;
  RunUntilInitialised();
  ConsentStandIn& platform = *engine().GetSystem<ConsentStandIn>();
  ConsentScript decline = platform.script();
  decline.answer = ConsentAnswer::Decline;
  platform.SetScript(decline);
  // A null callback is accepted here; the result is read from the analytics lines instead.
  OrvCoreSDK::UpdateGDPRConsent(nullptr);
  RunSeconds(0.2);

  // Both analytics services write consent lines to the same output, so the lines are filtered by
  // service before their order is checked.
  std::vector<nlohmann::json> attribution;
  for (const auto& line : AnalyticsLines("consent"))
    if (line["sdk"] == "SolarEngine") attribution.push_back(line);
  ASSERT_EQ(attribution.size(), 2u);
  EXPECT_EQ(attribution[0]["gdpr_consent"], true);
  EXPECT_EQ(attribution[1]["gdpr_consent"], false);
  EXPECT_EQ(attribution[1]["tracking"], false);
  // Declining changes the consent and the tracking, not the region.
  EXPECT_EQ(attribution[1]["gdpr_area"], true);
}

TEST_F(SdkScene, AnUndeterminedLaterFlowKeepsTheEarlierAnswer) {
  engine::ServicesSettings settings;
  settings.consent = Script(true);
  StartEngine(settings);
  RunUntilInitialised();
  ConsentStandIn& platform = *engine().GetSystem<ConsentStandIn>();
  // The platform falls silent only after the start-up has stored a consent, so the second flow has
  // an earlier answer to fall back on.
  platform.SetScript(Silent(true));
  // Two flags, so that a callback that never came can be told from one that answered false.
  bool answered = false, answer = false;
  PrivacyConsentManager::Instance(engine()).GetConsent(false, [&](bool hasConsent, bool) {
    answered = true;
    answer = hasConsent;
  });
  // The extra 0.2 s lets the time-out at 10 s pass and its callback run.
  RunSeconds(10.2);  // 3 s + 7 s for the status request
  EXPECT_TRUE(answered);
  EXPECT_TRUE(answer);
  EXPECT_TRUE(OrvCoreSDK::HasGDPRConsent());
  EXPECT_TRUE(OrvCoreSDK::IsTrackingAllowed());
}

// The pause sets the time scale to zero while the request is out. A time-out counted in scaled
// time would then never expire and the start-up would hang.
TEST_F(SdkScene, TheConsentTimeOutRunsOnWhileTheGameIsPaused) {
  AnalyticsDebugging debugging;
  LogCapture log;
  engine::ServicesSettings settings;
  settings.consent = Silent(true);
  StartEngine(settings);
  RunSeconds(1.0);  // the request went out at 0.75 s
  engine().SetTimeScale(0.0f);
  // That makes 10.9 s in all. The request left at 0.75 s and may wait 10 s, so the time-out falls
  // at about 10.75 s, just inside.
  RunSeconds(9.9);
  EXPECT_TRUE(log.sink->Contains("GDPR_ConsentTimedOut"));
  EXPECT_TRUE(PrivacyConsentManager::Instance()->isConsentFlowCompleted());
}

TEST_F(SdkScene, AShownFormStopsTheTimeOutUntilThePlayerAnswers) {
  engine::ServicesSettings settings;
  settings.consent = Script(true, ConsentAnswer::Player);
  StartEngine(settings);
  // Three times the 10 s a silent platform is given, so a time-out that kept running under the
  // form would have ended the flow by now.
  RunSeconds(30.0);
  ConsentStandIn& platform = *engine().GetSystem<ConsentStandIn>();
  ASSERT_TRUE(platform.isFormShowing());
  // The start-up waits for the player: it finishes only after the answer given below.
  EXPECT_FALSE(OrvCoreSDK::isInitialized());
  EXPECT_NE(engine().Find("ConsentAccept"), nullptr);

  platform.Answer(true);
  RunUntilInitialised();
  EXPECT_TRUE(OrvCoreSDK::HasGDPRConsent());
  EXPECT_FALSE(platform.isFormShowing());
}

// Subscribes to init-finished when asked.
class LateSubscriber : public engine::Component {
 public:
  int calls = 0;
  void Subscribe() { PluginsInitializer::SubscribeOnInitFinishedEvent(this, &LateSubscriber::OnInitFinished); }
  void OnInitFinished() { ++calls; }
};

TEST_F(SdkScene, InitFinishedIsRaisedOnceAndALateSubscriberHearsItAtOnce) {
  StartEngine();
  RunUntilInitialised();
  auto& late = engine().CreateObject("Late").AddComponent<LateSubscriber>();
  late.Subscribe();
  EXPECT_EQ(late.calls, 1) << "before the subscribe call returns";
  // Enough time for the next scene to load as well; the count must not move while that happens.
  RunSeconds(12.0);
  EXPECT_EQ(late.calls, 1);
  EXPECT_TRUE(PluginsInitializer::Instance()->nextSceneLoaded());
}

// Needs no engine, as the request is built from the settings and the build flag alone. The same
// settings go in twice, so the differences can come only from the flag.
TEST(ConsentRequest, CarriesTheDebugRegionAndTestDevicesOnlyInATestBuild) {
  OrvCore::Internal::OrvCoreSettings settings;
  settings.debugGeography = "EEA";
  settings.testDeviceHashedIds = {"333422B3F7088CEC57E7E9C24342C760"};
  const engine::ConsentRequest test = PrivacyConsentManager::RequestFor(&settings, true);
  EXPECT_EQ(test.debugGeography, "EEA");
  EXPECT_EQ(test.testDeviceHashedIds, settings.testDeviceHashedIds);
  // The settings still hold a region and a device here; the shipped request has to drop both.
  const engine::ConsentRequest shipped = PrivacyConsentManager::RequestFor(&settings, false);
  EXPECT_EQ(shipped.debugGeography, "");
  EXPECT_TRUE(shipped.testDeviceHashedIds.empty());
  EXPECT_FALSE(shipped.tagForUnderAgeOfConsent);
}

// The event analytics' start: its dependency check answers on a later frame; only an
// available SDK is set up (consent, collection, crash reporter), anything else leaves it off.
struct DependencyCase {
  const char* name;
  engine::EventAnalyticsScript script;
  bool initialised;
  const char* logLine;
};

class EventAnalyticsStart : public SdkScene, public ::testing::WithParamInterface<DependencyCase> {};

// Runs the start-up with one scripted outcome of the check, compares the state of the SDK, then
// calls the start again to see whether a new check goes out.
TEST_P(EventAnalyticsStart, SetsTheSdkUpOnlyWhenItsDependenciesAreThere) {
  const DependencyCase& c = GetParam();
  AnalyticsDebugging debugging;
  LogCapture log;
  engine::ServicesSettings settings;
  settings.consent = Script(false);
  settings.eventAnalytics = c.script;
  StartEngine(settings);
  RunUntilInitialised();

  using OrvCore::Analytics::Providers::FirebaseAnalyticsProvider;
  const engine::EventAnalyticsStandIn& sdk = *engine().GetSystem<engine::EventAnalyticsStandIn>();
  EXPECT_EQ(FirebaseAnalyticsProvider::Instance()->isInitialized(), c.initialised);
  EXPECT_TRUE(log.sink->Contains(c.logLine)) << c.logLine;
  EXPECT_EQ(sdk.collectionEnabled(), c.initialised);
  EXPECT_EQ(sdk.uncaughtExceptionsFatal(), !c.initialised);
  using Modes = std::vector<engine::ConsentMode>;
  const Modes expected = c.initialised ? Modes{{true, true, true, true}} : Modes{};
  EXPECT_EQ(sdk.consentUpdates(), expected);
  EXPECT_EQ(AnalyticsLines("consent").size(), c.initialised ? 1u : 0u);

  // A later start goes through the check again; an initialised one only says so.
  const int checks = sdk.checksStarted();
  FirebaseAnalyticsProvider::Instance()->Initialize();
  FirebaseAnalyticsProvider::Instance()->Initialize();  // while the first check is out: nothing more
  RunSeconds(0.1);
  const bool scriptedFailure = c.script == engine::EventAnalyticsScript::Fails;
  EXPECT_EQ(sdk.checksStarted(), checks + (c.initialised || scriptedFailure ? 0 : 1));
  if (c.initialised) {
    EXPECT_TRUE(log.sink->Contains("Firebase SDK is already initialized."));
  }
}

// Missing is a check that answers with a negative status; CheckFails is a check that itself breaks
// down. Both leave the SDK off but are logged differently.
INSTANTIATE_TEST_SUITE_P(
    Dependencies, EventAnalyticsStart,
    ::testing::Values(DependencyCase{"Available", engine::EventAnalyticsScript::Available, true, "Firebase initialized"},
                      DependencyCase{"Missing", engine::EventAnalyticsScript::Missing, false,
                                     "Could not resolve all Firebase dependencies: UnavailableMissing"},
                      DependencyCase{"CheckFails", engine::EventAnalyticsScript::Fails, false,
                                     "Error Initializing firebase"}),
    [](const ::testing::TestParamInfo<DependencyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdk_testing
