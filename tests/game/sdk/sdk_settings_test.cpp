// The SDK's settings asset (the shipped file, a missing one, the secrets around it) and the
// small utilities: the third-party log lines, the log switch, CommonUtils and the routine helpers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_database.h"
#include "game/sdk/common_utils.h"
#include "game/sdk/game_sdk_types.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_settings.h"
#include "game/sdk/routine_utils.h"
#include "sdk_test_support.h"

namespace sdk_testing {
namespace {

using OrvCore::Advertisement::Internal::OrvAdType;
using OrvCore::Internal::OrvCoreSettings;
using OrvCore::Internal::Utilities::AdmobProviderSettings;
using OrvCore::Internal::Utilities::EIdFillingStatus;
using OrvCore::Internal::Utilities::OrvCoreSettingsChecker;
using OrvCore::Utilities::CommonUtils;
using OrvCore::Utilities::Orientaitons;
using OrvCore::Utilities::PublishingStores;
using OrvCore::Utilities::Studios;
using OrvCore::Utilities::SupportedMediations;
using OrvCore::Utilities::Logger::OrvCoreLog;

// Sets an environment variable for the life of the guard.
struct ScopedEnv {
  std::string name;
  // The member is initialised before the body runs, so the body has to use it: the parameter has
  // been moved from by then. The last argument makes setenv replace a value that is already there.
  ScopedEnv(std::string n, const std::string& value) : name(std::move(n)) { setenv(name.c_str(), value.c_str(), 1); }
  ~ScopedEnv() { unsetenv(name.c_str()); }
};

TEST_F(SdkScene, TheShippedSettingsAssetConfiguresTheBuildWithEmptySecrets) {
  StartEngine();
  // The pointer is null when no settings asset was found, hence the fatal check before the fields
  // are read.
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->currentStore, PublishingStores::GooglePlayStore);
  EXPECT_EQ(settings->currentStudio, Studios::Wul);
  EXPECT_EQ(settings->currentOrientation, Orientaitons::Portrait);
  EXPECT_EQ(settings->primaryAdSource, SupportedMediations::GoogleMobileAds);
  EXPECT_TRUE(settings->useFirebase && settings->useGameanalytics && settings->isBannerAdActive);
  EXPECT_EQ(settings->nativeRetryDelay, 5) << "a field the file leaves out keeps its default";
  EXPECT_TRUE(settings->solarAndroidKey.empty());
  EXPECT_TRUE(settings->gameanalyticsPlaystoreKeys.SecretKey.empty());
  EXPECT_TRUE(settings->debugGeography.empty()) << "shipped without a debug region";
}

TEST_F(SdkScene, WithoutTheSettingsAssetTheSdkStopsAtStartUp) {
  LogCapture log;
  withSettingsAsset = false;
  StartEngine();
  // A normal start-up takes a little over 8 seconds, so after 12 the missing initialisation means
  // the SDK has stopped, not that it is slow.
  RunSeconds(12.0);
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Error, "OrvCore/OrvCoreSDK: Can't find OrvCoreSettings file."));
  EXPECT_FALSE(log.sink->Contains("Starting OrvCore sdk version"));
  EXPECT_FALSE(OrvCoreSDK::isInitialized());
  EXPECT_EQ(engine().activeScene().buildIndex(), -1) << "the boot scene stays";
  // Starts as true so that only a callback that really runs, and reports failure, can turn it
  // false. A caller waiting for the ad to close must get its answer even when there is no SDK.
  bool shown = true;
  OrvCoreSDK::ShowInterstitialAd([&shown](bool status) { shown = status; }, "LevelComplete");
  EXPECT_FALSE(shown);
}

TEST(OrvCoreSettingsSecrets, ComeFromTheEnvironmentOverTheUntrackedFileAndNeverReachTheDump) {
  engine::testing::TempDir dir{"house-secrets"};
  // The SecretKey appears both here and in the environment with different values, which makes the
  // winner visible. The other two come from the file alone.
  dir.Write("secrets.json", R"({"solarAndroidKey": "file-solar",
                                "gameanalyticsPlaystoreKeys": {"GameKey": "file-game", "SecretKey": "file-secret"}})");
  // The variable's name is the ORVCORE_ prefix followed by the group and the field, joined by an
  // underscore.
  ScopedEnv env("ORVCORE_gameanalyticsPlaystoreKeys_SecretKey", "env-secret");
  OrvCoreSettings settings;
  settings.ApplySecrets(dir / "secrets.json");
  EXPECT_EQ(settings.solarAndroidKey, "file-solar");
  EXPECT_EQ(settings.gameanalyticsPlaystoreKeys.GameKey, "file-game");
  EXPECT_EQ(settings.gameanalyticsPlaystoreKeys.SecretKey, "env-secret");
  // A key that neither source mentions stays empty and is no error.
  EXPECT_TRUE(settings.solarIOSKey.empty());

  const std::string dump = settings.DumpForLog();
  // Searches the raw text, so a secret would be found under whatever field it was written. The
  // overridden "file-secret" is included because it must not linger anywhere either.
  for (const char* secret : {"file-solar", "file-game", "file-secret", "env-secret"})
    EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
  const nlohmann::json fields = nlohmann::json::parse(dump);
  // A filled key is replaced by a mask of fixed look, so the log tells that a key is set without
  // giving its value; an empty one stays empty, which lets a missing key be spotted.
  EXPECT_EQ(fields["solarAndroidKey"], "********");
  EXPECT_EQ(fields["solarIOSKey"], "") << "an empty key reads as empty";
  EXPECT_EQ(fields["gameanalyticsPlaystoreKeys"]["SecretKey"], "********");
  EXPECT_EQ(fields["currentStore"], "None") << "the rest is written as it is";
}

TEST(OrvCoreSettingsSecrets, ABrokenFileNamesWhereButNotWhatItHolds) {
  engine::testing::TempDir dir{"house-secrets"};
  // The closing brace is missing, so parsing fails after the key has already been read. The value
  // must then reach neither the settings nor the error text.
  dir.Write("secrets.json", R"({"solarAndroidKey": "leaky-secret")");
  LogCapture log;
  OrvCoreSettings settings;
  settings.ApplySecrets(dir / "secrets.json");
  EXPECT_TRUE(settings.solarAndroidKey.empty());
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Error, "secrets.json"));
  EXPECT_FALSE(log.sink->Contains("leaky-secret"));
}

TEST(OrvCoreSettingsAsset, RefusesAFieldOutOfRangeAndAnUnknownStore) {
  engine::AssetDatabase db;
  OrvCore::RegisterGameSdkAssetTypes(db);
  // The negative delay makes the whole asset fail to load; the field is not silently put back to
  // its default.
  EXPECT_FALSE(db.LoadAssetText("a.json", R"({"type": "OrvCoreSettings", "id": "OrvCoreSettings",
                                             "fields": {"interstitialRetryDelay": -3}})"));
  // Enum fields are matched by name, and a name that is not known refuses the asset instead of
  // falling back to None.
  EXPECT_FALSE(db.LoadAssetText("b.json", R"({"type": "OrvCoreSettings", "id": "OrvCoreSettings",
                                             "fields": {"currentStore": "Playstore"}})"));
  // Both attempts used the same id, so a null here shows that neither left a half-filled asset
  // behind.
  EXPECT_EQ(db.Get<OrvCoreSettings>("OrvCoreSettings"), nullptr);
}

// An ad type is on only when the settings asset and the store's own block both allow it. The test
// switches one side at a time: asset off, both on, then store off.
TEST(AdPlacementIds, NeedBothSwitchesAndTestIdsFollowThePlatform) {
  OrvCoreSettings asset;
  AdmobProviderSettings admob;
  admob.googlePlayStore.isBannerAdActive = true;
  admob.googlePlayStore.bannerAdId = "live-banner";
  asset.isBannerAdActive = false;
  EXPECT_FALSE(admob.GetAdTypeStatus(PublishingStores::GooglePlayStore, OrvAdType::Banner, asset));
  asset.isBannerAdActive = true;
  EXPECT_TRUE(admob.GetAdTypeStatus(PublishingStores::GooglePlayStore, OrvAdType::Banner, asset));
  admob.googlePlayStore.isBannerAdActive = false;
  EXPECT_FALSE(admob.GetAdTypeStatus(PublishingStores::GooglePlayStore, OrvAdType::Banner, asset));
  EXPECT_FALSE(admob.GetAdTypeStatus(PublishingStores::HuaweiAppsGallery, OrvAdType::Interstitial, asset));
  EXPECT_FALSE(admob.googlePlayStore.IsAdTypeActive(OrvAdType::SquareBanner, asset));

  EXPECT_EQ(admob.GetAdPlacementIds(PublishingStores::GooglePlayStore, OrvAdType::Banner), "live-banner");
  EXPECT_EQ(admob.GetAdPlacementIds(PublishingStores::None, OrvAdType::Banner), "");
  // With test ads on, the id depends on the store's platform: Amazon gets the Android test id,
  // Apple the iOS one, and Huawei's gallery an empty id.
  admob.enableTestAds = true;
  EXPECT_EQ(admob.GetAdPlacementIds(PublishingStores::AmazonAppstore, OrvAdType::RewardedVideo),
            admob.rAdID_Android_Test);
  EXPECT_EQ(admob.GetAdPlacementIds(PublishingStores::AppleAppstore, OrvAdType::Interstitial), admob.iAdID_IOS_Test);
  EXPECT_EQ(admob.GetAdPlacementIds(PublishingStores::HuaweiAppsGallery, OrvAdType::Interstitial), "");
}

// The check takes either one exact length or a lowest and highest one. With 10, twelve characters
// are a length problem and ten are filled; with 4 to 8, three and nine characters fail and four
// pass. A length of -1 accepts text of any length.
TEST(OrvCoreSettingsChecker, TellsFilledEmptyAndWrongLengthIds) {
  EXPECT_EQ(OrvCoreSettingsChecker::IsIdFilled("", 10), EIdFillingStatus::NotFilled);
  EXPECT_EQ(OrvCoreSettingsChecker::IsIdFilled("abcdefghijkl", 10), EIdFillingStatus::LengthProblem);
  EXPECT_EQ(OrvCoreSettingsChecker::IsIdFilled("abcdefghij", 10), EIdFillingStatus::Filled);
  EXPECT_EQ(OrvCoreSettingsChecker::IsIdFilled("x", -1), EIdFillingStatus::Filled);
  EXPECT_EQ(OrvCoreSettingsChecker::IsIdFilled("abc", 4, 8), EIdFillingStatus::LengthProblem);
  EXPECT_EQ(OrvCoreSettingsChecker::IsIdFilled("abcdefghi", 4, 8), EIdFillingStatus::LengthProblem);
  EXPECT_EQ(OrvCoreSettingsChecker::IsIdFilled("abcd", 4, 8), EIdFillingStatus::Filled);
}

TEST(OrvCoreLog, ThirdPartyLinesNeedAnalyticsDebuggingAndTheSwitchSilencesEverything) {
  LogCapture log;
  const nlohmann::json param = {{"value", 0.25}};
  OrvCoreLog::Log3rdParty("FirebaseWrapper", "ad_impression", &param);
  // With analytics debugging off the line is dropped altogether, not written at a lower level.
  EXPECT_EQ(log.sink->Lines().size(), 0u);
  OrvCoreLog::SetAnalyticsDebugging(true);
  OrvCoreLog::Log3rdParty("FirebaseWrapper", "ad_impression", &param);
  OrvCoreLog::Log3rdParty("FirebaseWrapper", "app_open", nullptr);
  OrvCoreLog::Log3rdPartyException("FirebaseWrapper", "ad_impression", nullptr, std::runtime_error("boom"));
  // The switch is static and outlives this test, so it is put back before the next one runs.
  OrvCoreLog::SetAnalyticsDebugging(false);
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Info, "OrvCore/FirebaseWrapper: ad_impression , {\"value\":0.25}"));
  // A null parameter object leaves the text after the comma empty.
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Info, "OrvCore/FirebaseWrapper: app_open , "));
  // The exception's own message takes the place of the event name, and the level rises to warning.
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "OrvCore/FirebaseWrapper: boom , "));

  log.sink->Clear();
  OrvCoreLog::DisableLogs();
  EXPECT_FALSE(OrvCoreLog::IsLogsEnabled());
  OrvCoreLog::LogError("Tag", "lost");
  // Goes straight to the engine's log, past the SDK's wrapper, to show that the switch silences
  // the whole log and not just the SDK's lines.
  engine::LogError("lost too");
  OrvCoreLog::EnableLogs();
  EXPECT_TRUE(OrvCoreLog::IsLogsEnabled());
  OrvCoreLog::LogError("Tag", "kept");
  // The sink was cleared before the logs went off, so exactly one line means that both errors were
  // lost and not kept back for later.
  EXPECT_EQ(log.sink->Lines().size(), 1u);
  EXPECT_TRUE(log.sink->Contains("kept"));
}

TEST(CommonUtils, TitlesByTypeAndValueAndTheSmallConversions) {
  // The one function name serves several enums; the argument's type picks the set of titles and
  // its value the title within it.
  EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(Studios::Wul), "studio_wul");
  EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(PublishingStores::GooglePlayStore), "playstore");
  EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(PublishingStores::HuaweiAppsGallery), "appsgallery");
  EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(Orientaitons::Landscape), "landscape");
  LogCapture log;
  // None has no title: the result is empty and an error names the enum and the value.
  EXPECT_EQ(CommonUtils::GetPublishingStoreTitle(Studios::None), "");
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Error, "Studios.None"));

  EXPECT_EQ(CommonUtils::GetTrackingParams(""), "");
  // The referrer is percent-encoded because it is one parameter that holds others: %3D stands for
  // = and %26 for &. The campaign is the given name with CP added, so "overall" becomes overallCP.
  EXPECT_EQ(CommonUtils::GetTrackingParams("overall"),
            "&referrer=utm_source%3Dcrosspromotion%26utm_medium%3Dapp%26utm_campaign%3DoverallCP");
  EXPECT_EQ(CommonUtils::TrimString("  id \t"), "id");
  EXPECT_EQ(CommonUtils::TrimString(" \n "), "");
  // Any value other than zero counts as true, negative ones included.
  EXPECT_TRUE(CommonUtils::IntToBool(-2));
  EXPECT_EQ(CommonUtils::BoolToInt(false), 0);
}

// Does nothing itself; it is the component that the delayed calls and routines below run on.
class Owner : public engine::Component {};

TEST_F(SdkScene, InvokerCallsOnceAfterItsDelayOnItsOwner) {
  StartEngine();
  auto& owner = engine().CreateObject("Owner").AddComponent<Owner>();
  int calls = 0;
  EXPECT_TRUE(static_cast<bool>(OrvCore::Utilities::Invoker::Invoke(&owner, [&calls] { ++calls; }, 1.0)));
  // Without an owner nothing is scheduled and the result is false. Its delay is 0, so a call made
  // by mistake would already show in the count of 0 checked after 0.9 seconds.
  EXPECT_FALSE(OrvCore::Utilities::Invoker::Invoke(nullptr, [&calls] { ++calls; }, 0.0));
  RunSeconds(0.9);
  EXPECT_EQ(calls, 0);
  RunSeconds(0.2);
  EXPECT_EQ(calls, 1);
  RunSeconds(2.0);
  EXPECT_EQ(calls, 1) << "once";
}

TEST_F(SdkScene, CoroutineWithDataKeepsTheLastValueItsRoutineHandedOut) {
  StartEngine();
  auto& owner = engine().CreateObject("Owner").AddComponent<Owner>();
  // The routine takes the yield callable by value, so its frame keeps a copy across the wait, and
  // the lambda captures nothing that could be gone when the routine resumes.
  OrvCore::Utilities::CoroutineWithData<int> counted(&owner, [](auto yield) -> engine::Routine {
    yield(1);
    co_await engine::NextFrame();
    yield(2);
  });
  EXPECT_EQ(counted.result(), std::optional<int>(1)) << "runs at once up to its first wait";
  EXPECT_FALSE(counted.isDone());
  RunSeconds(0.5);
  EXPECT_TRUE(counted.isDone());
  EXPECT_EQ(counted.result(), std::optional<int>(2));
}

}  // namespace
}  // namespace sdk_testing
