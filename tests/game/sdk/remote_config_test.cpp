// Remote configuration values from the services settings reach the game's readers.

#include <gtest/gtest.h>

#include "engine/services/remote_number.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_settings.h"
#include "sdk_test_support.h"

namespace sdk_testing {
namespace {

// A game component that reads its numbers whenever the remote values are updated.
class RemoteReader : public engine::Component {
 public:
  int popupInterval = 90;  // seconds, 10..3600
  int updates = 0;

  // Hands its current value over twice: formatted as text, as the default for a missing key, and
  // as the fallback for text the parser refuses. A bad remote value therefore leaves the field at
  // 90 instead of zeroing it or clamping it to a bound.
  void Read() {
    ++updates;
    popupInterval = engine::TryParseRemoteInt(
        OrvCoreSDK::GetRemoteConfigsValueAsString("popupInterval", engine::FormatRemoteNumber(popupInterval)), 10,
        3600, popupInterval);
  }

 protected:
  // Subscribing on enable covers both orders of events: a reader enabled early is called when the
  // values arrive, one enabled after they are ready is called inside this very call.
  void OnEnable() override { OrvCoreWrapper::SubscribeRemoteConfigsUpdatedEvent(this, &RemoteReader::Read); }
};

// One text is read by two parties with different rules, a whole number with a range and a plain
// float, so each case lists both results.
struct RemoteCase {
  const char* text;     // the remote value of both keys
  int popupInterval;    // what the reader ends with (default 90, range 10..3600)
  float threshold;      // the SDK's revenue threshold (default 5)
};

class RemoteValues : public SdkScene, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteValues, ReachTheReaderAfterTheFetchAndBadOnesKeepTheDefault) {
  engine::ServicesSettings settings;
  // Both keys carry the same text, so a single case runs through the whole-number reader and the
  // SDK's own float setting.
  settings.remote = {{"popupInterval", GetParam().text}, {"troasThreshold", GetParam().text}};
  StartEngine(settings);
  engine::GameObject& popups = engine().CreateObject("Popups");
  engine().DontDestroyOnLoad(popups);  // it outlives the boot scene
  engine::Ref<RemoteReader> reader = &popups.AddComponent<RemoteReader>();

  // Two seconds is still ahead of the fetch, so the checks that follow prove the reader has not
  // been called yet and holds its own default.
  RunSeconds(2.0);  // the remote-configuration SDK starts 1.25 s after analytics (at about 2.5 s)
  EXPECT_EQ(reader->updates, 0);
  EXPECT_EQ(reader->popupInterval, 90);

  RunUntilInitialised();
  // The reference turns false once the component is destroyed, so this stops the test if the
  // Popups object was lost when the splash scene loaded.
  ASSERT_TRUE(reader);
  // Only a lower bound, since the count matters less here than the value the reader ends with.
  EXPECT_GE(reader->updates, 1);
  EXPECT_EQ(reader->popupInterval, GetParam().popupInterval);
  EXPECT_EQ(OrvCoreSDK::coreSettings()->default_ads_revenue_threshold1, GetParam().threshold);
}

// The two results differ where only one side accepts the text: "7.5" is no whole number, so the
// interval stays 90 while the threshold becomes 7.5, and "99999" lies above 3600, so it is refused
// rather than cut to 3600. "1e9" and the empty text change neither.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteValues,
                         ::testing::Values(RemoteCase{"120", 120, 120.0f}, RemoteCase{"7.5", 90, 7.5f},
                                           RemoteCase{"abc", 90, 5.0f}, RemoteCase{"NaN", 90, 5.0f},
                                           RemoteCase{"inf", 90, 5.0f}, RemoteCase{"-Infinity", 90, 5.0f},
                                           RemoteCase{"99999", 90, 99999.0f}, RemoteCase{"1e9", 90, 5.0f},
                                           RemoteCase{"", 90, 5.0f}));

// Each key is applied on its own: one bad value must not stop the loop of values behind it. Good
// and bad texts alternate here, so a stop at the second or fourth key would show in the fifth.
TEST_F(SdkScene, AMalformedThresholdKeepsItsValueAndTheKeysAfterItStillApply) {
  LogCapture log;
  StartEngine({.remote = {{"troasThreshold", "3.5"},
                          {"troasThreshold2", "2,5"},  // not the invariant format
                          {"taiCountThrshld1", "4"},
                          {"taiCountThrshld2", "x"},
                          {"taiCountThrshld3", "6"}}});
  RunUntilInitialised();
  const OrvCore::Internal::OrvCoreSettings& settings = *OrvCoreSDK::coreSettings();
  EXPECT_EQ(settings.default_ads_revenue_threshold1, 3.5f);
  // 2 is the default. Reading "2,5" up to the comma would give 2 as well, so the log line checked
  // further down is what shows that the text was refused.
  EXPECT_EQ(settings.default_ads_revenue_threshold2, 2.0f);
  EXPECT_EQ(settings.default_ads_count_threshold1, 4);
  EXPECT_EQ(settings.default_ads_count_threshold2, 5);
  EXPECT_EQ(settings.default_ads_count_threshold3, 6);
  EXPECT_TRUE(log.sink->Contains("RemoteConfigsValue: troasThreshold2: \"2,5\" is not a number, keeping 2"));
  // The paid-revenue path counts with the same values.
  const auto thresholds = OrvCore::Analytics::OrvAnalyticsManager::Instance()->paidPath()->thresholds();
  // Compares all five values in one go, in the order of the settings above, so a threshold that
  // reaches the settings but not the paid-revenue path fails here.
  EXPECT_EQ(thresholds, (OrvCore::Analytics::Internal::TroasThresholds{3.5f, 2.0f, 4, 5, 6}));
}

TEST_F(SdkScene, ASubscriberAddedOnceTheValuesAreReadyRunsAtOnceAndIsHeldOnce) {
  StartEngine({.remote = {{"popupInterval", "300"}}});
  RunUntilInitialised();
  // No frame runs between adding the component and the check, so the count of 1 can only come from
  // the call made while subscribing.
  engine::Ref<RemoteReader> reader = &engine().CreateObject("Popups").AddComponent<RemoteReader>();
  EXPECT_EQ(reader->updates, 1);
  EXPECT_EQ(reader->popupInterval, 300);
  OrvCoreWrapper::SubscribeRemoteConfigsUpdatedEvent(reader.get(), &RemoteReader::Read);  // again: runs, held once
  EXPECT_EQ(reader->updates, 2);
  // The count goes from 2 to 3 although the reader has subscribed twice; a list that held it twice
  // would give 4.
  OrvCore::Analytics::OrvAnalyticsManager::Instance()->RefreshRemoteConfigs();
  RunSeconds(0.1);
  EXPECT_EQ(reader->updates, 3) << "a refresh runs the subscriber once";
}

TEST_F(SdkScene, TheAdapterTakesItsSwitchesFromTheRemoteValues) {
  StartEngine({.remote = {{"squareBanner", "1"}, {"fallbackiAd", "1"}}});
  RunUntilInitialised();
  // These switches are static members, so they are read through the class and not through the
  // scene's adapter object.
  EXPECT_TRUE(OrvCoreWrapper::canShowSquareBanner);
  EXPECT_TRUE(Game::UserPrefs::canShowFallBackiAd);
}

TEST_F(SdkScene, AFallbackSwitchThatIsNoWholeNumberLeavesItAsItWas) {
  StartEngine({.remote = {{"squareBanner", "yes"}, {"fallbackiAd", "NaN"}}});
  // True is the telling start value: if the refused "NaN" were turned into 0, the switch would end
  // up false and the last check would fail.
  Game::UserPrefs::canShowFallBackiAd = true;  // before the remote values arrive
  RunUntilInitialised();
  EXPECT_FALSE(OrvCoreWrapper::canShowSquareBanner) << "a square-banner value that is no number counts as 0";
  EXPECT_TRUE(Game::UserPrefs::canShowFallBackiAd);
}

}  // namespace
}  // namespace sdk_testing
