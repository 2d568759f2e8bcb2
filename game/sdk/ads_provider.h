#pragma once
// AdsProvider: the contract between the ads manager and an ad network. The
// manager calls these operations and hears back through callbacks; a provider
// that cannot show hands the caller's callbacks to the show-failure report, so
// the manager can fall back to another source. While a provider's full-screen
// ad is open (isAdOpen) it holds the game's time scale at 0.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "game/sdk/orv_ad_types.h"

namespace OrvCore::Advertisement::Internal {

class AdsProvider;

// A provider cannot show: the ad type, the provider and the caller's closed and reward callbacks.
using OnAdFailedToShow =
    std::function<void(OrvAdType adType, AdsProvider& provider, ResponseCallback<bool> closedCallback,
                       ResponseCallback<bool> rewardCallback)>;
using OnProviderInitialized = std::function<void(AdsProvider& provider)>;

class AdsProvider : public engine::Component {
 public:
  // The network.
  virtual void Initialize(bool hasConsent, bool trackingAllowed, OnProviderInitialized onInitialized,
                          OnAdFailedToShow onAdFailedToShow) = 0;   // onInitialized once it is ready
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
  virtual bool IsAdLoaded(OrvAdType adType, bool mayFallBack = false) const = 0;

  // Loads, each gated by its type's switch in the settings.
  void RequestAd(OrvAdType adType, bool firstLoad);
  void InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width);

  // State.
  bool IsAdOpen() const { return isAdOpen; }
  bool isProviderInitialized() const { return isInitialized; }
  void UnHideBanner() { canShowBanner = true; }
  void SetCanShowBanner(bool can) { canShowBanner = can; }
  void UpdateThreadSafeCallbacksStatus(bool onMainThread) { canInvokeCallbacksOnMainThread->store(onMainThread); }
  bool invokesCallbacksOnMainThread() const { return canInvokeCallbacksOnMainThread->load(); }

 protected:
  virtual void RequestBannerAd(bool firstLoad) = 0;
  virtual void RequestInterstitialAd(bool firstLoad) = 0;
  virtual void RequestRewardedAd(bool firstLoad) = 0;

  // Retry delays of the types, from the settings (whole seconds; remote values replace them).
  float bannerRetryDelay() const;
  float interstitialRetryDelay() const;
  float rewardedRetryDelay() const;

  bool hasUserConsent = false;
  bool isTrackingAllowed = false;
  int bannerAdRetryAttempts = 0;
  int interstitialAdRetryAttempts = 0;
  int rewardedAdRetryAttempts = 0;
  bool isInitialized = false;
  bool isInitCallSent = false;
  bool isAdOpen = false;                   // a full-screen ad of this provider is on screen
  // Paid reports go to the main thread first; shared with the network's thread, which reads it.
  std::shared_ptr<std::atomic<bool>> canInvokeCallbacksOnMainThread = std::make_shared<std::atomic<bool>>(true);
  bool canShowBanner = false;
  std::optional<BannerAdUtils> bannerAdUtils;
  bool isBannerAdRequested = false;
  bool isAdClosed = false;                 // the next frame answers the closed callback
  bool isTimeScaleChanged = false;         // the time scale was set to 0 for an open ad
  bool rewardedCallbackCalled = false;     // the next frame answers the reward callback with true
  bool isIAdRequested = false;
  bool isRAdRequested = false;
};

}  // namespace OrvCore::Advertisement::Internal
