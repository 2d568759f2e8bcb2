/*
 * Carries what does not depend on the ad network: load requests pass through the settings before
 * they reach the virtual Request methods, and the banner and native layouts are remembered so that
 * repeating a setup does not load again. A layout given before isInitialized is true is only
 * stored, and its load has to be requested separately. The settings are looked up on every call,
 * so a changed value counts from the next call on.
 */
#include "game/sdk/ads_provider.h"

#include "game/sdk/orv_ads_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::Advertisement::Internal {

using OrvCore::Internal::OrvCoreSettings;
using Utilities::Logger::OrvCoreLog;

void AdsProvider::RequestAd(OrvAdType adType, bool firstLoad) {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!settings) return;
  switch (adType) {
    case OrvAdType::Interstitial:
      // A type that is switched off is dropped silently: the caller gets no result and no failure
      // callback.
      if (settings->isInterstitialAdActive) RequestInterstitialAd(firstLoad);
      break;
    case OrvAdType::RewardedVideo:
      if (settings->isRewardedAdActive) RequestRewardedAd(firstLoad);
      break;
    case OrvAdType::Banner:
      if (settings->isBannerAdActive) RequestBannerAd(firstLoad);
      break;
    case OrvAdType::AppOpen:
      if (settings->isAppOpenAdActive) RequestAppOpenAd(firstLoad);
      break;
    case OrvAdType::Native:
      if (settings->isNativeAdActive) RequestNativeAd(firstLoad);
      break;
    default:  // square banners, immersive and the rest are not loadable here
      break;
  }
}

void AdsProvider::InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width) {
  // The adaptive flag is not compared: the same place and width is the same banner.
  if (bannerAdUtils && bannerAdUtils->BannerPosition() == position && bannerAdUtils->BannerWidth() == width) {
    OrvCoreLog::Log(TAG, "InitializeBannerAd, already Init with same settings.", true);
    return;
  }
  // Stored before the load is requested, so a RequestBannerAd that reads bannerAdUtils finds the
  // new place and width.
  bannerAdUtils = BannerAdUtils(isAdaptive, position, width);
  OrvCoreLog::Log(TAG, "InitializeBannerAd", true);
  if (isInitialized) {
    // A new layout starts with a fresh retry count; failures of the previous one do not count
    // against it.
    bannerAdRetryAttempts = 0;
    RequestAd(OrvAdType::Banner, true);
  }
}

void AdsProvider::InitializeNativeAd(OrvAdPosition position, OrvNativeMediaAspectRatio ratio,
                                     OrvNativeTemplateStyle style, int width, int height) {
  // Place, width and height decide whether the layout is the same; ratio and style take no part in
  // the comparison.
  if (nativeAdUtils && nativeAdUtils->NativeAdPosition() == position && nativeAdUtils->Width() == width &&
      nativeAdUtils->Height() == height) {
    OrvCoreLog::Log(TAG, "InitializeNativeAd, already Init with same settings.", true);
    return;
  }
  nativeAdUtils = NativeAdUtils(position, ratio, style, width, height);
  OrvCoreLog::Log(TAG, "InitializeNativeAd", true);
  if (isInitialized) {
    nativeAdRetryAttempts = 0;
    RequestAd(OrvAdType::Native, true);
  }
}

::OrvCore::Utilities::PublishingStores AdsProvider::currentStore() const {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  return settings ? settings->currentStore : ::OrvCore::Utilities::PublishingStores::None;
}

OrvAdsManager* AdsProvider::handler() const { return OrvAdsManager::Instance(); }

namespace {
// The member pointer selects which delay to read, so the five getters share one null check. A
// setting of 5 gives 5.0f; without settings every type waits 3.0f.
float DelayOr(int OrvCoreSettings::*field) {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  return settings ? static_cast<float>(settings->*field) : 3.0f;
}
}  // namespace

float AdsProvider::bannerRetryDelay() const { return DelayOr(&OrvCoreSettings::bannerRetryDelay); }
float AdsProvider::interstitialRetryDelay() const { return DelayOr(&OrvCoreSettings::interstitialRetryDelay); }
float AdsProvider::rewardedRetryDelay() const { return DelayOr(&OrvCoreSettings::rewardedRetryDelay); }
float AdsProvider::appOpenRetryDelay() const { return DelayOr(&OrvCoreSettings::appOpenRetryDelay); }
float AdsProvider::nativeRetryDelay() const { return DelayOr(&OrvCoreSettings::nativeRetryDelay); }

}  // namespace OrvCore::Advertisement::Internal
