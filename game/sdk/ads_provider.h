#pragma once
// AdsProvider: the contract between the ads manager and an ad network. The
// manager calls these operations and hears back through callbacks; a provider
// that cannot show hands the caller's callbacks to the show-failure report, so
// the manager can fall back to another source. While a provider's full-screen
// ad is open (isAdOpen) it holds the game's time scale at 0 and afterwards
// gives back the scale it found.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/sdk/orv_ad_types.h"
#include "game/sdk/orv_core_settings.h"

namespace OrvCore::Advertisement::Internal {

class AdsProvider;
class OrvAdsManager;

// A provider cannot show: the ad type, the provider and the caller's closed and reward callbacks.
using OnAdFailedToShow =
    std::function<void(OrvAdType adType, AdsProvider& provider, ResponseCallback<bool> closedCallback,
                       ResponseCallback<bool> rewardCallback)>;
using OnAdFailedToLoad = std::function<void(OrvAdType adType, AdsProvider& provider)>;  // raised by no component
using AnalyticsEventHandler = std::function<void(const std::string& mediation, OrvAdType adType, OrvAdAction action,
                                                 const std::string& placement, const std::string& miscTag)>;
using OnProviderInitialized = std::function<void(AdsProvider& provider)>;

class AdsProvider : public engine::Component {
 public:
  static constexpr std::string_view TAG = "AdsProvider";

  // The network.
  virtual void Initialize(bool hasConsent, bool trackingAllowed, OnProviderInitialized onInitialized,
                          OnAdFailedToShow onAdFailedToShow) = 0;   // onInitialized once it is ready
  virtual void UpdateConsentAfterInitialize(bool hasConsent, bool trackingAllowed) = 0;
  virtual void StartAds(ResponseCallback<bool> bannerDisplayed, ResponseCallback<bool> nativeDisplayed) = 0;

  // Banner.
  virtual void ShowBannerAd() = 0;
  virtual void HideBannerAd() = 0;
  virtual void DestroyBannerAd() = 0;

  // Full-screen ads: the closed callback hears true once the ad was shown and closed.
  virtual void ShowInterstitialAd(ResponseCallback<bool> closedCallback, std::string_view placement,
                                  ResponseCallback<bool> rewardCallback) = 0;  // a reward callback: it stands in for a rewarded ad
  virtual void ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                              std::string_view placement) = 0;
  virtual void ShowAppOpenAd(ResponseCallback<bool> closedCallback) = 0;

  // Native overlay ad.
  virtual void ShowNativeAd() = 0;
  virtual void HideNativeAd() = 0;
  virtual void DestroyNativeAd() = 0;

  virtual bool IsAdLoaded(OrvAdType adType, bool mayFallBack = false) const = 0;

  // Loads, each gated by its type's switch in the settings.
  void RequestAd(OrvAdType adType, bool firstLoad);
  void InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width);
  void InitializeNativeAd(OrvAdPosition position, OrvNativeMediaAspectRatio ratio, OrvNativeTemplateStyle style,
                          int width, int height);

  // State.
  bool IsAdOpen() const { return isAdOpen; }
  bool isProviderInitialized() const { return isInitialized; }
  void UnHideBanner() { canShowBanner = true; }
  void SetCanShowBanner(bool can) { canShowBanner = can; }
  void SetCanShowNative(bool can) { canShowNative = can; }
  void UpdateThreadSafeCallbacksStatus(bool onMainThread) { canInvokeCallbacksOnMainThread->store(onMainThread); }
  bool invokesCallbacksOnMainThread() const { return canInvokeCallbacksOnMainThread->load(); }
  const std::optional<BannerAdUtils>& bannerLayout() const { return bannerAdUtils; }
  const std::optional<NativeAdUtils>& nativeLayout() const { return nativeAdUtils; }
  int initCallsCount() const { return LoadCall_InitCallsCount; }

 protected:
  virtual void RequestBannerAd(bool firstLoad) = 0;
  virtual void RequestInterstitialAd(bool firstLoad) = 0;
  virtual void RequestRewardedAd(bool firstLoad) = 0;
  virtual void RequestAppOpenAd(bool firstLoad) = 0;
  virtual void RequestNativeAd(bool firstLoad) = 0;

  // The store of the build, from the settings.
  ::OrvCore::Utilities::PublishingStores currentStore() const;
  OrvAdsManager* handler() const;
  // Retry delays of the types, from the settings (whole seconds; remote values replace them).
  float bannerRetryDelay() const;
  float interstitialRetryDelay() const;
  float rewardedRetryDelay() const;
  float appOpenRetryDelay() const;
  float nativeRetryDelay() const;

  float LoadCall_InitWaitDelay = 10.0f;    // seconds before a call that could not act is tried again
  int LoadCall_InitCallsCount = 0;         // init re-checks made so far
  bool hasUserConsent = false;
  bool isTrackingAllowed = false;
  int bannerAdRetryAttempts = 0;
  int interstitialAdRetryAttempts = 0;
  int rewardedAdRetryAttempts = 0;
  int appOpenAdRetryAttempts = 0;
  int nativeAdRetryAttempts = 0;
  bool isInitialized = false;
  bool isInitCallSent = false;
  bool isAdOpen = false;                   // a full-screen ad of this provider is on screen
  // Paid reports go to the main thread first; shared with the network's thread, which reads it.
  std::shared_ptr<std::atomic<bool>> canInvokeCallbacksOnMainThread = std::make_shared<std::atomic<bool>>(true);
  bool canShowBanner = false;
  std::optional<BannerAdUtils> bannerAdUtils;
  bool isBannerAdRequested = false;
  bool canShowNative = false;
  std::optional<NativeAdUtils> nativeAdUtils;
  bool isNativeAdRequested = false;
  bool isAdClosed = false;                 // the next frame answers the closed callback
  bool isTimeScaleChanged = false;         // the time scale was set to 0 for an open ad
  bool rewardedCallbackCalled = false;     // the next frame answers the reward callback with true
  bool isIAdRequested = false;
  bool isAppOpenAdRequested = false;
  bool isRAdRequested = false;
};

}  // namespace OrvCore::Advertisement::Internal
