#include "game/sdk/orv_ads_manager.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/services/remote_number.h"
#include "game/sdk/admob_mediation_provider.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::Advertisement::Internal {

using Analytics::OrvAnalyticsManager;
using Utilities::SupportedMediations;
using Utilities::Logger::OrvCoreLog;

namespace {

// Longest remote delay (seconds) a setting accepts; anything longer is a typing error.
constexpr int kMaxRemoteDelaySeconds = 24 * 60 * 60;

}  // namespace

void OrvAdsManager::Initialize(bool hasConsent, bool isTrackingAllowed) {
  if (isInitialized_) {
    // Only the consent changes; the provider keeps what it loaded.
    if (AdsProvider* provider = primary()) provider->Initialize(hasConsent, isTrackingAllowed, nullptr, nullptr);
    return;
  }
  isInitialized_ = true;
  Listen(OrvAnalyticsManager::OnRemoteConfigsUpdated, &OrvAdsManager::OnRemoteConfigsUpdatedCallback);
  if (const OrvAnalyticsManager* analytics = OrvAnalyticsManager::Instance();
      analytics && analytics->IsRemoteConfigsReady())
    OnRemoteConfigsUpdatedCallback();

  adProvidersList.clear();
  const OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (settings && settings->primaryAdSource == SupportedMediations::GoogleMobileAds) {
    primaryAdsProvider = &AdmobMediationProvider::Instance(engine());
    adProvidersList.push_back(primaryAdsProvider);
  }
  // A backfill source needs a second mediation, which this build does not contain.
  interstitialShowDelay_ = 0.0f;

  if (AdsProvider* provider = primary()) {
    engine::Ref<OrvAdsManager> self(this);
    provider->Initialize(
        hasConsent, isTrackingAllowed,
        [self](AdsProvider& ready) {
          if (OrvAdsManager* me = self.get()) me->OnProviderInitialised(ready);
        },
        [self](OrvAdType adType, AdsProvider& failed, ResponseCallback<bool> closed, ResponseCallback<bool> reward) {
          if (OrvAdsManager* me = self.get()) {
            me->HandlePrimaryMediatorAdFailedToShow(adType, failed, std::move(closed), std::move(reward));
          } else {
            Answer(reward, false);
            Answer(closed, false);
          }
        });
  }
  if (isOnLowMemory_) HandleLowMemoryForAds();
}

void OrvAdsManager::OnProviderInitialised(AdsProvider& provider) {
  provider.UpdateThreadSafeCallbacksStatus(invokeCallbacksOnMainThread_);
  if (bannerAdUtils)
    provider.InitializeBannerAd(bannerAdUtils->IsAdaptive(), bannerAdUtils->BannerPosition(),
                                bannerAdUtils->BannerWidth());
  engine::Ref<OrvAdsManager> self(this);
  provider.StartAds(
      [self](bool shown) {
        if (OrvAdsManager* me = self.get()) me->lastBannerStatus_ = shown;
      },
      nullptr);
  if (dynamic_cast<AdmobMediationProvider*>(&provider)) {
    GMAInitStatus = true;
    onGMAInitialized.Raise(true);
  }
}

// ---- remote configuration ----

void OrvAdsManager::OnRemoteConfigsUpdatedCallback() {
  OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  const OrvAnalyticsManager* analytics = OrvAnalyticsManager::Instance();
  if (!settings || !analytics) return;
  OrvCoreLog::Log(TAG, "GetRemoteConfigsValue", true);

  struct Key {
    std::string_view key;
    std::string_view field;
    bool* flag;   // a switch (non-zero is true) ...
    int* number;  // ... or whole seconds
  };
  const Key keys[] = {
      {"iAdActive", "isInterstitialAdActive", &settings->isInterstitialAdActive, nullptr},
      {"bAdActive", "isBannerAdActive", &settings->isBannerAdActive, nullptr},
      {"nAdActive", "isNativeAdActive", &settings->isNativeAdActive, nullptr},
      {"rAdActive", "isRewardedAdActive", &settings->isRewardedAdActive, nullptr},
      {"aoAdActive", "isAppOpenAdActive", &settings->isAppOpenAdActive, nullptr},
      {"aoAdSplash", "canShowAppOpenAdOnSplash", &canShowAppOpenAdOnSplash_, nullptr},
      {"iAdShwDelay", "interstitialShowDelay", nullptr, &settings->interstitialShowDelay},
      {"iAdDelay", "interstitialRetryDelay", nullptr, &settings->interstitialRetryDelay},
      {"rAdDelay", "rewardedRetryDelay", nullptr, &settings->rewardedRetryDelay},
      {"bAdDelay", "bannerRetryDelay", nullptr, &settings->bannerRetryDelay},
      {"nAdDelay", "nativeRetryDelay", nullptr, &settings->nativeRetryDelay},
      {"aoAdDelay", "appOpenRetryDelay", nullptr, &settings->appOpenRetryDelay},
      {"orvcSafeCalls", "invokeCallbacksOnMainThread", &invokeCallbacksOnMainThread_, nullptr},
      {"orvcShwLowMem", "disableAdsOnLowMemory", &disableAdsOnLowMemory_, nullptr},
  };
  for (const Key& k : keys) {
    if (k.flag) {
      const std::string text = analytics->GetRemoteConfigsValueAsString(k.key, *k.flag ? "1" : "0");
      const std::optional<int> value =
          engine::ParseRemoteInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      if (!value) break;  // a value that does not parse stops the refresh; the keys after it keep theirs
      *k.flag = *value != 0;
      OrvCoreLog::Log(TAG, fmt::format("RemoteConfigsValue: {}: {}", k.field, *k.flag ? "True" : "False"),
                      k.flag == &disableAdsOnLowMemory_);
    } else {
      const std::string text = analytics->GetRemoteConfigsValueAsString(k.key, engine::FormatRemoteNumber(*k.number));
      const std::optional<int> value = engine::ParseRemoteInt(text, 0, kMaxRemoteDelaySeconds);
      if (!value) break;
      *k.number = *value;
      OrvCoreLog::Log(TAG, fmt::format("RemoteConfigsValue: {}: {}", k.field, *value));
    }
  }
  for (const engine::Ref<AdsProvider>& provider : adProvidersList)
    if (AdsProvider* p = provider.get()) p->UpdateThreadSafeCallbacksStatus(invokeCallbacksOnMainThread_);
  if (isOnLowMemory_) HandleLowMemoryForAds();
}

void OrvAdsManager::HandleLowMemoryForAds() {
  isOnLowMemory_ = true;
  OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!disableAdsOnLowMemory_ || !settings) return;
  if (settings->isBannerAdActive) {
    settings->isBannerAdActive = false;
    if (isInitialized_) {
      for (const engine::Ref<AdsProvider>& provider : adProvidersList) {
        if (AdsProvider* p = provider.get()) {
          p->HideBannerAd();
          p->DestroyBannerAd();
        }
      }
    }
  }
  // Native ads are not part of this build: only the switch goes off.
  settings->isNativeAdActive = false;
}

// ---- banner ----

void OrvAdsManager::InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width) {
  bannerAdUtils = BannerAdUtils(isAdaptive, position, width);
  OrvCoreLog::Log(TAG, fmt::format("InitializeBannerAd, adProvidersList.Count : {}", adProvidersList.size()));
  for (const engine::Ref<AdsProvider>& provider : adProvidersList)
    if (AdsProvider* p = provider.get()) p->InitializeBannerAd(isAdaptive, position, width);
}

void OrvAdsManager::ShowBannerAd() {
  const OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!isInitialized_) return OrvCoreLog::LogWarning(TAG, "ShowBannerAd, plugin not initialized, returning now");
  if (!settings) return OrvCoreLog::LogWarning(TAG, "ShowBannerAd, settings not initialized, returning now");
  if (!settings->isBannerAdActive)
    return OrvCoreLog::LogWarning(TAG, "ShowBannerAd, isBannerAdActive=false, returning now");
  if (adProvidersList.empty())
    return OrvCoreLog::LogWarning(TAG, "ShowBannerAd, providers not initialized, returning now");
  for (const engine::Ref<AdsProvider>& provider : adProvidersList) {
    AdsProvider* p = provider.get();
    if (!p) continue;
    p->SetCanShowBanner(true);
    if (p->IsAdLoaded(OrvAdType::Banner)) {
      p->ShowBannerAd();
      return;
    }
    p->RequestAd(OrvAdType::Banner, false);
  }
}

void OrvAdsManager::HideBannerAd() {
  for (const engine::Ref<AdsProvider>& provider : adProvidersList)
    if (AdsProvider* p = provider.get()) p->HideBannerAd();
}

// ---- full-screen ads ----

void OrvAdsManager::ShowInterstitialAd(ResponseCallback<bool> closedCallback, std::string_view placement,
                                       ResponseCallback<bool> rewardCallback, SupportedMediations /*preferred*/) {
  const OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!isInitialized_ || !settings || !settings->isInterstitialAdActive) {
    OrvCoreLog::LogWarning(TAG, isInitialized_ ? "ShowInterstitialAd, isInterstitialAdActive=false, returning now"
                                               : "ShowInterstitialAd, plugin not initialized, returning now");
    Answer(rewardCallback, false);
    Answer(closedCallback, false);
    return;
  }
  const SupportedMediations source = settings->primaryAdSource;
  if (!rewardCallback && interstitialShowDelay_ > 0.0f) {
    OrvCoreLog::Log(TAG, "ShowInterstitialAd, time cap, returning call");
    OrvAnalyticsManager::LogAdEvent(source, OrvAdType::Interstitial, OrvAdAction::TimeCapped, placement);
    Answer(closedCallback, false);
    return;
  }
  // Every source preference leads to the primary: the only provider of this build.
  if (AdsProvider* provider = primary()) {
    engine::Ref<OrvAdsManager> self(this);
    provider->ShowInterstitialAd(
        [self, closed = std::move(closedCallback)](bool shown) {
          // The cap starts when the ad is reported closed.
          if (OrvAdsManager* me = self.get(); me && shown)
            if (const auto* s = OrvCoreSDK::coreSettings()) me->interstitialShowDelay_ = static_cast<float>(s->interstitialShowDelay);
          Answer(closed, shown);
        },
        placement, std::move(rewardCallback));
    return;
  }
  const bool carriesReward = static_cast<bool>(rewardCallback);
  OrvAnalyticsManager::LogAdEvent(source, carriesReward ? OrvAdType::RewardedVideo : OrvAdType::Interstitial,
                                  OrvAdAction::InternalError, "");
  Answer(rewardCallback, false);
  Answer(closedCallback, false);
}

void OrvAdsManager::ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                                   std::string_view placement, SupportedMediations /*preferred*/) {
  const OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!isInitialized_ || !settings || !settings->isRewardedAdActive) {
    OrvCoreLog::LogWarning(TAG, isInitialized_ ? "ShowRewardedAd, isRewardedAdActive=false, returning now"
                                               : "ShowRewardedAd, plugin not initialized, returning now");
    Answer(closedCallback, false);
    Answer(rewardCallback, false);
    return;
  }
  if (AdsProvider* provider = primary()) {
    provider->ShowRewardedAd(std::move(rewardCallback), std::move(closedCallback), placement);
    return;
  }
  // No provider at all: nothing can stand in.
  Answer(closedCallback, false);
  Answer(rewardCallback, false);
}

void OrvAdsManager::HandlePrimaryMediatorAdFailedToShow(OrvAdType adType, AdsProvider& provider,
                                                        ResponseCallback<bool> closedCallback,
                                                        ResponseCallback<bool> rewardCallback) {
  OrvCoreLog::Log(TAG, fmt::format("HandlePrimaryMediatorAdFailedToShow: provider : {}, type : {}",
                                   provider.TypeName(), engine::EnumName(adType)));
  // No backfill provider in this build: straight to the next link of the chain.
  switch (adType) {
    case OrvAdType::Interstitial:
      if (!rewardCallback) return ShowCrossPromotionAdAsBackfill(std::move(closedCallback));
      Answer(rewardCallback, false);
      Answer(closedCallback, false);
      return;
    case OrvAdType::RewardedVideo:
      ShowInterstitialAd(std::move(closedCallback), "RewardedFallback", std::move(rewardCallback),
                         SupportedMediations::None);
      return;
    default:
      Answer(closedCallback, false);
      return;
  }
}

void OrvAdsManager::ShowCrossPromotionAdAsBackfill(ResponseCallback<bool> closedCallback) {
  // The cross-promotion full-screen ad is not part of this build yet: it is "not shown".
  Answer(closedCallback, false);
}

bool OrvAdsManager::IsInterstitalAdReady() const {
  const AdsProvider* provider = primary();
  return provider && provider->IsAdLoaded(OrvAdType::Interstitial);
}

bool OrvAdsManager::IsRewardedAdReady() const {
  const AdsProvider* provider = primary();
  return provider && provider->IsAdLoaded(OrvAdType::RewardedVideo);
}

bool OrvAdsManager::IsAnyAdOpen() const {
  for (const engine::Ref<AdsProvider>& provider : adProvidersList)
    if (const AdsProvider* p = provider.get(); p && p->IsAdOpen()) return true;
  return false;
}

void OrvAdsManager::SkipAppOpenAdForOneTime() {
  skipAppOpenForOnce_ = true;
  OrvCoreLog::Log(TAG, "AppOpenAd, will skip AppOpen for next Show()");
}

void OrvAdsManager::Update() {
  if (interstitialShowDelay_ > 0.0f) interstitialShowDelay_ -= time().unscaledDeltaTime;
}

}  // namespace OrvCore::Advertisement::Internal
