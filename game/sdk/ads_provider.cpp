#include "game/sdk/ads_provider.h"

#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::Advertisement::Internal {

void AdsProvider::RequestAd(OrvAdType adType, bool firstLoad) {
  const OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!settings) return;
  switch (adType) {
    case OrvAdType::Interstitial:
      if (settings->isInterstitialAdActive) RequestInterstitialAd(firstLoad);
      break;
    case OrvAdType::RewardedVideo:
      if (settings->isRewardedAdActive) RequestRewardedAd(firstLoad);
      break;
    case OrvAdType::Banner:
      if (settings->isBannerAdActive) RequestBannerAd(firstLoad);
      break;
    default:  // app-open and native ads are not part of this build yet; the rest are not loadable
      break;
  }
}

void AdsProvider::InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width) {
  if (bannerAdUtils && bannerAdUtils->BannerPosition() == position && bannerAdUtils->BannerWidth() == width) {
    Utilities::Logger::OrvCoreLog::Log("AdsProvider", "InitializeBannerAd, already Init with same settings.", true);
    return;
  }
  bannerAdUtils = BannerAdUtils(isAdaptive, position, width);
  Utilities::Logger::OrvCoreLog::Log("AdsProvider", "InitializeBannerAd", true);
  if (isInitialized) {
    bannerAdRetryAttempts = 0;
    RequestAd(OrvAdType::Banner, true);
  }
}

namespace {
float DelayOr(const OrvCore::Internal::OrvCoreSettings* settings, int OrvCore::Internal::OrvCoreSettings::*field,
              float fallback) {
  return settings ? static_cast<float>(settings->*field) : fallback;
}
}  // namespace

float AdsProvider::bannerRetryDelay() const {
  return DelayOr(OrvCoreSDK::coreSettings(), &OrvCore::Internal::OrvCoreSettings::bannerRetryDelay, 3.0f);
}
float AdsProvider::interstitialRetryDelay() const {
  return DelayOr(OrvCoreSDK::coreSettings(), &OrvCore::Internal::OrvCoreSettings::interstitialRetryDelay, 3.0f);
}
float AdsProvider::rewardedRetryDelay() const {
  return DelayOr(OrvCoreSDK::coreSettings(), &OrvCore::Internal::OrvCoreSettings::rewardedRetryDelay, 3.0f);
}

}  // namespace OrvCore::Advertisement::Internal
