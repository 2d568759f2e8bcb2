#pragma once
// OrvCoreSettings: the data asset that configures the SDK for a build
// (data/assets/orv_core_settings.json, asset id "OrvCoreSettings"): the store,
// studio and orientation of the build, which services are on, the ad switches
// and retry delays, the mediation sources, the ad unit ids per store, the
// defaults of the tROAS thresholds and the consent platform's debug settings.
// Remote configuration overwrites some fields in the facade's copy while the
// app runs; nothing writes the asset back.
//
//   const OrvCoreSettings* settings = OrvCoreSettings::Load(engine);   // null: "Can't find OrvCoreSettings file."
//
// Service keys and secrets (the analytics keys, the attribution keys) are
// fields like the others, but the repository holds them empty: Load fills
// them from the environment (ORVCORE_<field>, ORVCORE_<field>_GameKey /
// _SecretKey) or from the untracked file named by ORVCORE_SECRETS_FILE
// (default: orv_core_secrets.json in the working folder), the environment
// winning. They are never logged: DumpForLog masks them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/enum_table.h"
#include "game/sdk/orv_ad_types.h"

namespace engine {
class Engine;
template <typename T>
class FieldSet;
}  // namespace engine

namespace OrvCore::Utilities {

#define ORV_PUBLISHING_STORES_LIST(X) X(None, 0) X(GooglePlayStore, 1) X(AppleAppstore, 2) X(AmazonAppstore, 3) \
  X(HuaweiAppsGallery, 4)
HOUSE_ENUM(PublishingStores, int, ORV_PUBLISHING_STORES_LIST)
#define ORV_STUDIOS_LIST(X) X(None, 0) X(Wul, 1) X(Pradovine, 2)
HOUSE_ENUM(Studios, int, ORV_STUDIOS_LIST)
#define ORV_ORIENTATIONS_LIST(X) X(None, 0) X(Portrait, 1) X(Landscape, 2)
HOUSE_ENUM(Orientaitons, int, ORV_ORIENTATIONS_LIST)  // spelled so by the SDK

}  // namespace OrvCore::Utilities

namespace OrvCore::Internal {
struct OrvCoreSettings;
}

namespace OrvCore::Internal::Utilities {

using ::OrvCore::Advertisement::Internal::OrvAdType;
using ::OrvCore::Utilities::PublishingStores;

// The ad unit ids of one store.
struct AdPlacementIds {
  bool isBannerAdActive = false;
  std::string bannerAdId;
  bool isInterstitialAdActive = true;
  std::string interstitialAdId;
  bool isAppOpenAdActive = false;
  std::string appOpenAdId;
  bool isRewardedAdActive = true;
  std::string rewardedAdId;
  bool isNativeAdActive = false;
  std::string nativeAdId;

  std::string GetAdPlacementIds(OrvAdType adType) const;  // "" for a type without an id
  // This record's switch for the type and the asset's global one.
  bool IsAdTypeActive(OrvAdType adType, const OrvCoreSettings& asset) const;
  static void Describe(engine::FieldSet<AdPlacementIds>& f);
};

// The ids per store of one mediation integration.
struct AdProviderSettings {
  AdPlacementIds googlePlayStore;
  AdPlacementIds appleAppstore;
  AdPlacementIds amazonStore;

  // false for a store without ids
  bool GetAdTypeStatus(PublishingStores store, OrvAdType adType, const OrvCoreSettings& asset) const;
  static void Describe(engine::FieldSet<AdProviderSettings>& f);

 protected:
  const AdPlacementIds* RecordOf(PublishingStores store) const;
  std::string GetLivePlacementIds(PublishingStores store, OrvAdType adType) const;
};

struct AdmobProviderSettings : AdProviderSettings {
  // The ads SDK's published sample ad units, per type and platform.
  std::string bannerID_Android_Test = "ca-app-pub-3940256099942544/6300978111";
  std::string iAdID_Android_Test = "ca-app-pub-3940256099942544/1033173712";
  std::string rAdID_Android_Test = "ca-app-pub-3940256099942544/5224354917";
  std::string appOpenAdID_Android_Test = "ca-app-pub-3940256099942544/9257395921";
  std::string nativeAdID_Android_Test = "ca-app-pub-3940256099942544/2247696110";
  std::string bannerID_IOS_Test = "ca-app-pub-3940256099942544/2934735716";
  std::string iAdID_IOS_Test = "ca-app-pub-3940256099942544/4411468910";
  std::string rAdID_IOS_Test = "ca-app-pub-3940256099942544/1712485313";
  std::string appOpenAdID_IOS_Test = "ca-app-pub-3940256099942544/5575463023";
  std::string nativeAdID_IOS_Test = "ca-app-pub-3940256099942544/3986624511";
  bool enableTestAds = false;
  std::string AndroidAppID;
  std::string iOSAppID;
  std::string AmazonAppID;

  std::string GetAdPlacementIds(PublishingStores store, OrvAdType adType) const;  // the test ids with enableTestAds
  static void Describe(engine::FieldSet<AdmobProviderSettings>& f);

 protected:
  std::string GetTestAdPlacementIds(PublishingStores store, OrvAdType adType) const;
};

// An integration this build does not contain; kept for the asset's shape.
struct ApplovinProviderSettings : AdProviderSettings {
  std::string MaxSDKKey;
  std::string GoogleAdsAppIdAndroid;
  std::string GoogleAdsAppIdIOS;
  bool enableAutoInstallNetworks = true;

  std::string GetAdPlacementIds(PublishingStores store, OrvAdType adType) const {
    return GetLivePlacementIds(store, adType);
  }
};

// One analytics SDK's keys for one store (secrets: filled at load, never logged).
struct GameAnalyticsKeys {
  std::string GameKey;
  std::string SecretKey;
  static void Describe(engine::FieldSet<GameAnalyticsKeys>& f);
};

#define ORV_ID_FILLING_STATUS_LIST(X) X(Filled, 0) X(NotFilled, 1) X(LengthProblem, 2)
HOUSE_ENUM(EIdFillingStatus, int, ORV_ID_FILLING_STATUS_LIST)

// The id check of the asset's editor.
struct OrvCoreSettingsChecker {
  static EIdFillingStatus IsIdFilled(std::string_view id, int nChar);              // nChar -1: any length
  static EIdFillingStatus IsIdFilled(std::string_view id, int minChar, int maxChar);
};

}  // namespace OrvCore::Internal::Utilities

namespace OrvCore::Internal {

struct OrvCoreSettings {
  static constexpr std::string_view TAG = "OrvCoreSettings";
  static constexpr std::string_view SETTING_RESOURCES_PATH = "OrvCoreSettings";  // the asset's id
  static constexpr std::string_view OrvCore_SDK_version = "0.7.0";

  // tROAS thresholds (revenue in hundredths of the currency unit; counts of impressions).
  float default_ads_revenue_threshold1 = 5.0f;
  float default_ads_revenue_threshold2 = 2.0f;
  int default_ads_count_threshold1 = 10;
  int default_ads_count_threshold2 = 5;
  int default_ads_count_threshold3 = 15;

  // The build.
  ::OrvCore::Utilities::PublishingStores currentStore = ::OrvCore::Utilities::PublishingStores::None;
  ::OrvCore::Utilities::Studios currentStudio = ::OrvCore::Utilities::Studios::None;
  ::OrvCore::Utilities::Orientaitons currentOrientation = ::OrvCore::Utilities::Orientaitons::None;

  // Links.
  std::string privacyPolicyURL;
  std::string tosURL;

  // Services and their keys.
  bool useFirebase = false;
  bool useGameanalytics = false;
  Utilities::GameAnalyticsKeys gameanalyticsIOSKeys;
  Utilities::GameAnalyticsKeys gameanalyticsPlaystoreKeys;
  Utilities::GameAnalyticsKeys gameanalyticsAmazonKeys;
  Utilities::GameAnalyticsKeys gameanalyticsHuaweiKeys;
  bool useSolarEngine = false;
  std::string solarIOSKey;
  std::string solarAndroidKey;
  std::string solarAmazonKey;
  bool useSingular = false;
  bool useFacebook = false;
  bool useCrossPromotion = false;
  // Origin of the public storage the campaign files live under (their fixed paths follow it).
  std::string crossPromotionEndpoint = "https://cp.orvcore.invalid";

  // Ads: switches and delays (whole seconds).
  bool isInterstitialAdActive = true;
  int interstitialRetryDelay = 3;
  int interstitialShowDelay = 1;   // time cap after a shown interstitial
  bool isRewardedAdActive = true;
  int rewardedRetryDelay = 3;
  bool isBannerAdActive = false;
  int bannerRetryDelay = 3;
  bool isAppOpenAdActive = false;
  int appOpenRetryDelay = 3;
  bool isNativeAdActive = false;
  int nativeRetryDelay = 5;
  bool isSquareBannerAdActive = false;
  int squareBannerRetryDelay = 5;
  ::OrvCore::Utilities::SupportedMediations primaryAdSource = ::OrvCore::Utilities::SupportedMediations::None;
  ::OrvCore::Utilities::SupportedMediations backfillAdsSource = ::OrvCore::Utilities::SupportedMediations::None;
  bool isAdmobActive = false;
  bool isApplovinMaxActive = false;
  Utilities::AdmobProviderSettings admobSettings;

  // The consent platform's debug settings: sent only by a test build.
  std::string debugGeography;                    // "EEA": act as inside the consent region
  std::vector<std::string> testDeviceHashedIds;

  // Loading: the asset of the running engine's data (null when none was shipped), its
  // secrets filled in; the same object on every call of one engine.
  static const OrvCoreSettings* Load(engine::Engine& engine);
  // The asset's fields as JSON text for the log, every secret that holds a value masked.
  std::string DumpForLog() const;
  // Fills the secrets from the environment and the untracked file (Load does this once).
  void ApplySecrets(const std::filesystem::path& secretsFile);
  static std::filesystem::path SecretsFile();  // ORVCORE_SECRETS_FILE, else ./orv_core_secrets.json

  static void Describe(engine::FieldSet<OrvCoreSettings>& f);
};

}  // namespace OrvCore::Internal

// The SDK's remote-configuration keys.
namespace OrvConstants::RemoteConfigConstants {
inline constexpr std::string_view rc_crosspromotion_game_key = "cpGame";
inline constexpr std::string_view rc_iAd_retry_delay_key = "iAdDelay";
inline constexpr std::string_view rc_rAd_retry_delay_key = "rAdDelay";
inline constexpr std::string_view rc_banner_retry_delay_key = "bAdDelay";
inline constexpr std::string_view rc_sqaureBanner_retry_delay_key = "sqbAdDelay";
inline constexpr std::string_view rc_appOpen_retry_delay_key = "aoAdDelay";
inline constexpr std::string_view rc_native_retry_delay_key = "nAdDelay";
inline constexpr std::string_view rc_iAd_show_delay_key = "iAdShwDelay";
inline constexpr std::string_view rc_appOpen_splash_show_key = "aoAdSplash";
inline constexpr std::string_view rc_iAd_active_key = "iAdActive";
inline constexpr std::string_view rc_rAd_active_key = "rAdActive";
inline constexpr std::string_view rc_banner_active_key = "bAdActive";
inline constexpr std::string_view rc_sqaureBanner_active_key = "sqbAdActive";
inline constexpr std::string_view rc_appOpen_active_key = "aoAdActive";
inline constexpr std::string_view rc_native_active_key = "nAdActive";
inline constexpr std::string_view rc_ads_revenue_threshold1_key = "troasThreshold";
inline constexpr std::string_view rc_ads_revenue_threshold2_key = "troasThreshold2";
inline constexpr std::string_view rc_ads_count_threshold1_key = "taiCountThrshld1";
inline constexpr std::string_view rc_ads_count_threshold2_key = "taiCountThrshld2";
inline constexpr std::string_view rc_ads_count_threshold3_key = "taiCountThrshld3";
inline constexpr std::string_view rc_thread_safe_calls_key = "orvcSafeCalls";
inline constexpr std::string_view rc_show_ads_low_memory_key = "orvcShwLowMem";
}  // namespace OrvConstants::RemoteConfigConstants
