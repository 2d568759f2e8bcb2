#pragma once
// OrvAdsManager: the rule layer between the facade and the ad providers. It
// starts the providers, applies the remote ad switches and delays, keeps the
// interstitial time cap (real seconds after a shown interstitial, from the
// settings' interstitialShowDelay), hands each request to the primary
// provider and answers what a provider cannot show:
//   - an interstitial: the caller hears false (the cross-promotion ad that
//     would stand in is not part of this build yet);
//   - a rewarded ad: an interstitial with placement "RewardedFallback" that
//     carries the reward; when that cannot show either, reward false and closed false.
// Every request ends in its callbacks.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/slot.h"
#include "game/sdk/abstract_manager.h"
#include "game/sdk/ads_provider.h"
#include "game/sdk/orv_ad_types.h"

namespace OrvCore::Advertisement::Internal {

class OrvAdsManager : public ::OrvCore::Internal::Utilities::AbstractManager<OrvAdsManager> {
 public:
  static constexpr std::string_view kObjectName = "OrvAdsManager";
  static constexpr std::string_view TAG = "AdsProviderManager";

  // Start-up (the plugin sequence); a later call only passes the consent on.
  void Initialize(bool hasConsent, bool isTrackingAllowed);
  bool isInitialized() const { return isInitialized_; }

  // The mediation's "initialised" (a component's method; answered at once with the current status).
  template <typename C, typename M>
  static void SubscribeGoogleMobileAdsInitializedEvent(C* owner, void (M::*callback)(bool));

  // Banner.
  void InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width);
  void ShowBannerAd();
  void HideBannerAd();
  bool lastBannerStatus() const { return lastBannerStatus_; }  // the banner is on screen

  // Full-screen ads.
  void ShowInterstitialAd(ResponseCallback<bool> closedCallback, std::string_view placement,
                          ResponseCallback<bool> rewardCallback, Utilities::SupportedMediations preferred);
  void ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                      std::string_view placement, Utilities::SupportedMediations preferred);
  bool IsInterstitalAdReady() const;
  bool IsRewardedAdReady() const;
  bool ValidateInterstitialTimeCap() const { return interstitialShowDelay_ <= 0.0f; }
  bool IsAnyAdOpen() const;

  // App-open ads (the skip flag; the ads themselves are not part of this build yet).
  void SkipAppOpenAdForOneTime();
  bool skipAppOpenForOnce() const { return skipAppOpenForOnce_; }

  // Low memory: with the remote switch "orvcShwLowMem" on, the banner goes and stays off
  // (applied again after start-up and every remote refresh).
  void HandleLowMemoryForAds();
  bool isOnLowMemory() const { return isOnLowMemory_; }

  // Remote configuration.
  void OnRemoteConfigsUpdatedCallback();
  bool invokeCallbacksOnMainThread() const { return invokeCallbacksOnMainThread_; }
  bool disableAdsOnLowMemory() const { return disableAdsOnLowMemory_; }
  bool canShowAppOpenAdOnSplash() const { return canShowAppOpenAdOnSplash_; }

  HOUSE_COMPONENT(OrvAdsManager)

 protected:
  void Update() override;      // the time cap counts down in real time

 private:
  void OnProviderInitialised(AdsProvider& provider);
  void HandlePrimaryMediatorAdFailedToShow(OrvAdType adType, AdsProvider& provider,
                                           ResponseCallback<bool> closedCallback,
                                           ResponseCallback<bool> rewardCallback);
  void ShowCrossPromotionAdAsBackfill(ResponseCallback<bool> closedCallback);
  AdsProvider* primary() const { return primaryAdsProvider.get(); }

  static inline Game::ActionSlot<bool> onGMAInitialized{"OrvAdsManager", "onGMAInitialized"};

  std::vector<engine::Ref<AdsProvider>> adProvidersList;
  engine::Ref<AdsProvider> primaryAdsProvider;
  float interstitialShowDelay_ = 1.0f;  // remaining time cap, real seconds
  bool isInitialized_ = false;
  bool GMAInitStatus = false;
  bool lastBannerStatus_ = false;
  bool invokeCallbacksOnMainThread_ = true;  // remote "orvcSafeCalls"
  bool disableAdsOnLowMemory_ = false;       // remote "orvcShwLowMem"
  bool canShowAppOpenAdOnSplash_ = false;    // remote "aoAdSplash"
  bool skipAppOpenForOnce_ = false;
  bool isOnLowMemory_ = false;
  std::optional<BannerAdUtils> bannerAdUtils;
};

template <typename C, typename M>
void OrvAdsManager::SubscribeGoogleMobileAdsInitializedEvent(C* owner, void (M::*callback)(bool)) {
  if (!owner) return;
  owner->ListenOnce(onGMAInitialized, callback);
  const OrvAdsManager* live = Instance();
  (owner->*callback)(live && live->GMAInitStatus);
}

}  // namespace OrvCore::Advertisement::Internal
