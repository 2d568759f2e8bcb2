#pragma once
// OrvAdsManager: the rule layer between the facade and the ad providers. It
// builds the provider list from the settings (the primary source first, the
// backfill after it), starts and re-consents the providers, applies the remote
// ad switches and delays, keeps the interstitial time cap (real seconds after a
// shown interstitial, from the settings' interstitialShowDelay), picks the
// provider of each request and answers what a provider cannot show:
//   - primary failed: the backfill when it has that type loaded; else an
//     interstitial goes to the full-screen cross-promotion ad (shown and closed
//     counts as shown), a rewarded ad becomes an interstitial with
//     placement "RewardedFallback" that carries the reward;
//   - backfill failed: the caller hears false (a rewarded ad is not turned
//     into an interstitial a second time).
// Every request ends in its callbacks, exactly once. It also shows an app-open
// ad when the app comes back to the foreground, relays the display status of
// banners, native and app-open ads and the mediation's initialisation to
// subscribers (answered at once with the current status), and sheds the
// banner and native ad on low memory when "orvcShwLowMem" says so.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/slot.h"
#include "game/sdk/abstract_manager.h"
#include "game/sdk/ads_provider.h"
#include "game/sdk/orv_ad_types.h"

namespace OrvCore::Advertisement::Internal {

class OrvAdsManager : public ::OrvCore::Internal::Utilities::AbstractManager<OrvAdsManager> {
 public:
  static constexpr std::string_view kObjectName = "OrvAdsManager";
  static constexpr std::string_view TAG = "AdsProviderManager";
  static constexpr double kAppOpenShowDelay = 0.12;       // game seconds after a foreground return
  static constexpr double kRewardedRetrySeconds = 2.0;    // real seconds before a rewarded ad is tried again

  // Start-up (the plugin sequence); a later call only passes the consent on.
  void Initialize(bool hasConsent, bool isTrackingAllowed);
  bool isInitialized() const { return isInitialized_; }

  // Status subscriptions (a component's method, held once; answered at once with the current status).
  template <typename C, typename M>
  static void SubscribeGoogleMobileAdsInitializedEvent(C* owner, void (M::*callback)(bool)) {
    Subscribe(onGMAInitialized, &OrvAdsManager::GMAInitStatus, owner, callback);
  }
  template <typename C, typename M>
  static void SubscribeApplovinMaxInitializedEvent(C* owner, void (M::*callback)(bool)) {
    Subscribe(onMaxInitialized, &OrvAdsManager::MaxInitStatus, owner, callback);
  }
  template <typename C, typename M>
  static void SubscribeBannerDisplayingEvent(C* owner, void (M::*callback)(bool)) {
    Subscribe(onBannerAdDisplayed, &OrvAdsManager::lastBannerStatus_, owner, callback);
  }
  template <typename C, typename M>
  static void SubscribeNativeAdDisplayingEvent(C* owner, void (M::*callback)(bool)) {
    Subscribe(onNativeAdDisplayed, &OrvAdsManager::lastNativeAdStatus_, owner, callback);
  }
  template <typename C, typename M>
  static void SubscribeAppOpenAdDisplayedEvent(C* owner, void (M::*callback)(bool)) {
    Subscribe(onAppOpenAdDisplayed, &OrvAdsManager::lastAppOpenAdStatus_, owner, callback);
  }
  template <typename C, typename M>
  static void UnSubscribeGoogleMobileAdsInitializedEvent(C* owner, void (M::*callback)(bool)) {
    if (owner) owner->StopListening(onGMAInitialized, callback);
  }
  template <typename C, typename M>
  static void UnSubscribeApplovinMaxInitializedEvent(C* owner, void (M::*callback)(bool)) {
    if (owner) owner->StopListening(onMaxInitialized, callback);
  }
  template <typename C, typename M>
  static void UnSubscribeBannerDisplayingEvent(C* owner, void (M::*callback)(bool)) {
    if (owner) owner->StopListening(onBannerAdDisplayed, callback);
  }
  template <typename C, typename M>
  static void UnSubscribeNativeAdDisplayingEvent(C* owner, void (M::*callback)(bool)) {
    if (owner) owner->StopListening(onNativeAdDisplayed, callback);
  }
  template <typename C, typename M>
  static void UnSubscribeAppOpenAdDisplayedEvent(C* owner, void (M::*callback)(bool)) {
    if (owner) owner->StopListening(onAppOpenAdDisplayed, callback);
  }

  // Banner.
  void InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width);
  void ShowBannerAd();
  void HideBannerAd();
  bool lastBannerStatus() const { return lastBannerStatus_; }  // the banner is on screen

  // Native overlay ad.
  void InitializeNativeAd(OrvAdPosition position, OrvNativeMediaAspectRatio ratio, OrvNativeTemplateStyle style,
                          int width, int height);
  void ShowNativeAd();
  void HideNativeAd();
  bool lastNativeAdStatus() const { return lastNativeAdStatus_; }

  // Full-screen ads.
  void RequestInterstitialAd();
  void RequestRewardedAd();
  void ShowInterstitialAd(ResponseCallback<bool> closedCallback, std::string_view placement,
                          ResponseCallback<bool> rewardCallback, Utilities::SupportedMediations preferred);
  void ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                      std::string_view placement, Utilities::SupportedMediations preferred);
  bool IsInterstitalAdReady() const;
  bool IsRewardedAdReady() const;
  bool ValidateInterstitialTimeCap() const { return interstitialShowDelay_ <= 0.0f; }
  bool IsAnyAdOpen() const;

  // App-open ads.
  void RequestAppOpenAd(float delay);
  void ShowAppOpenAd();
  void ShowAppOpenAdOnSplash(std::function<void()> closed);
  void SkipAppOpenAdForOneTime();
  bool skipAppOpenForOnce() const { return skipAppOpenForOnce_; }
  bool lastAppOpenAdStatus() const { return lastAppOpenAdStatus_; }
  void OnAppStateChanged(bool foreground);  // the platform's foreground and background notice
  bool CheckAppStateForAd() const { return foreground_; }
  void OnBannerAdClicked() { SkipAppOpenAdForOneTime(); }
  void OnNativeAdClicked() { SkipAppOpenAdForOneTime(); }

  // Low memory: with the remote switch "orvcShwLowMem" on, the banner and the native ad go and stay
  // off (applied again after start-up and every remote refresh).
  void HandleLowMemoryForAds();
  bool isOnLowMemory() const { return isOnLowMemory_; }

  // Remote configuration.
  void OnRemoteConfigsUpdatedCallback();
  bool invokeCallbacksOnMainThread() const { return invokeCallbacksOnMainThread_; }
  bool disableAdsOnLowMemory() const { return disableAdsOnLowMemory_; }
  bool canShowAppOpenAdOnSplash() const { return canShowAppOpenAdOnSplash_; }

  // The roles (for tests and the demo panel).
  AdsProvider* primary() const { return primaryAdsProvider.get(); }
  AdsProvider* backfill() const { return backfillAdsProvider.get(); }
  size_t providerCount() const { return adProvidersList.size(); }

  HOUSE_COMPONENT(OrvAdsManager)

 protected:
  void OnEnable() override;    // the foreground notice
  void Update() override;      // the time cap counts down in real time

 private:
  template <typename C, typename M>
  static void Subscribe(Game::ActionSlot<bool>& slot, bool OrvAdsManager::*status, C* owner,
                        void (M::*callback)(bool)) {
    if (!owner) return;
    owner->ListenOnce(slot, callback);
    const OrvAdsManager* live = Instance();
    (owner->*callback)(live && live->*status);
  }

  engine::Routine StartProviders(bool hasConsent, bool isTrackingAllowed);
  engine::Routine StartAdsFor(engine::Ref<AdsProvider> provider);
  engine::Routine UpdateConsent(bool hasConsent, bool isTrackingAllowed);
  engine::Routine RetryRewarded(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                                std::string placement);
  void OnProviderInitialised(AdsProvider& provider);
  void ApplyLayouts(AdsProvider& provider);
  OnAdFailedToShow FailureHandler(bool forBackfill);
  void HandlePrimaryMediatorAdFailedToShow(OrvAdType adType, AdsProvider& provider,
                                           ResponseCallback<bool> closedCallback,
                                           ResponseCallback<bool> rewardCallback);
  void HandleBackfillMediatorAdFailedToShow(OrvAdType adType, AdsProvider& provider,
                                            ResponseCallback<bool> closedCallback,
                                            ResponseCallback<bool> rewardCallback);
  void ShowBackfillAd(OrvAdType adType, ResponseCallback<bool> closedCallback, ResponseCallback<bool> rewardCallback,
                      std::string_view placement);
  void ShowCrossPromotionAdAsBackfill(ResponseCallback<bool> closedCallback);
  AdsProvider* GetPreferredAdProvider(OrvAdType adType, Utilities::SupportedMediations preferred) const;
  bool BackfillHas(OrvAdType adType) const;
  void BannerAdDisplayedCallback(bool shown);
  void NativeAdDisplayedCallback(bool shown);
  void AppOpenAdDisplayedCallback(bool shown);
  template <typename Fn>
  void ForEachProvider(Fn&& fn) const {
    for (const engine::Ref<AdsProvider>& provider : adProvidersList)
      if (AdsProvider* p = provider.get()) fn(*p);
  }

  static inline Game::ActionSlot<bool> onGMAInitialized{"OrvAdsManager", "onGMAInitialized"};
  static inline Game::ActionSlot<bool> onMaxInitialized{"OrvAdsManager", "onMaxInitialized"};
  static inline Game::ActionSlot<bool> onBannerAdDisplayed{"OrvAdsManager", "onBannerAdDisplayed"};
  static inline Game::ActionSlot<bool> onNativeAdDisplayed{"OrvAdsManager", "onNativeAdDisplayed"};
  static inline Game::ActionSlot<bool> onAppOpenAdDisplayed{"OrvAdsManager", "onAppOpenAdDisplayed"};

  std::vector<engine::Ref<AdsProvider>> adProvidersList;
  engine::Ref<AdsProvider> primaryAdsProvider;
  engine::Ref<AdsProvider> backfillAdsProvider;
  float interstitialShowDelay_ = 1.0f;  // remaining time cap, real seconds
  bool isInitialized_ = false;
  bool lastBannerStatus_ = false;
  bool lastNativeAdStatus_ = false;
  bool lastAppOpenAdStatus_ = false;
  bool isOnLowMemory_ = false;
  bool disableAdsOnLowMemory_ = false;       // remote "orvcShwLowMem"
  bool invokeCallbacksOnMainThread_ = true;  // remote "orvcSafeCalls"
  std::optional<BannerAdUtils> bannerAdUtils;
  std::optional<NativeAdUtils> nativeAdUtils;
  bool GMAInitStatus = false;
  bool MaxInitStatus = false;                // no provider of that mediation exists
  bool skipAppOpenForOnce_ = false;
  bool canShowAppOpenAdOnSplash_ = false;    // remote "aoAdSplash"
  bool foreground_ = true;                   // the last application state reported
};

}  // namespace OrvCore::Advertisement::Internal
