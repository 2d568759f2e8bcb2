#pragma once
// OrvCoreSettings: what configures the SDK for a build: which services are
// on, the ad switches and delays, the mediation sources and the defaults of
// the tROAS thresholds. Remote configuration overwrites some fields in memory
// while the app runs. The constructor gives the asset's defaults;
// ForThisBuild() the values this game ships with (until the settings are read
// from the data folder).

#include <string>

#include "game/sdk/orv_ad_types.h"

namespace OrvCore::Internal {

struct OrvCoreSettings {
  static constexpr std::string_view OrvCore_SDK_version = "0.7.0";

  // tROAS thresholds (revenue in hundredths of the currency unit; counts of impressions).
  float default_ads_revenue_threshold1 = 5.0f;
  float default_ads_revenue_threshold2 = 2.0f;
  int default_ads_count_threshold1 = 10;
  int default_ads_count_threshold2 = 5;
  int default_ads_count_threshold3 = 15;

  // Links.
  std::string privacyPolicyURL;
  std::string tosURL;

  // Services.
  bool useFirebase = false;
  bool useGameanalytics = false;
  bool useSolarEngine = false;
  bool useCrossPromotion = false;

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
  ::OrvCore::Utilities::SupportedMediations primaryAdSource = ::OrvCore::Utilities::SupportedMediations::None;
  ::OrvCore::Utilities::SupportedMediations backfillAdsSource = ::OrvCore::Utilities::SupportedMediations::None;

  // The game's build: both analytics services, the mediation as primary, banners on.
  static OrvCoreSettings ForThisBuild() {
    OrvCoreSettings settings;
    settings.useFirebase = true;
    settings.useGameanalytics = true;
    settings.isBannerAdActive = true;
    settings.primaryAdSource = ::OrvCore::Utilities::SupportedMediations::GoogleMobileAds;
    return settings;
  }
};

}  // namespace OrvCore::Internal
