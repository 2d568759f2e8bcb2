#pragma once
// AdmobMediationProvider: the mediation provider over the ads network
// stand-in (engine::AdsStandIn), the one concrete AdsProvider.
//
// Start: Initialize needs the network ("No Internet" otherwise); when the
// mediation reports its adapters, each ready one hears the consent, and the
// first ready one makes the provider initialised. A start that could not
// happen is tried again by an init check (CheckInitAfterDelay: 5, 10, 15 ... s
// of game time), scheduled by every later request, show or consent update.
// StartAds loads every enabled type with a staggered first load (rewarded
// 0.5 s, interstitial 2 s later, banner 3 s, app-open 3 s, native 2 s).
//
// Requests: a type loads once at a time; the first load waits 1 s, the k-th
// retry after failures waits k x the type's retry delay. A request made
// offline, before the start or while an ad is open comes back after 10 s of
// game time. Enabled types: the store's switch in the provider settings and
// the global switch.
//
// Delivery, from the frame step (every callback once, on the main thread):
//   1. a reward noted (earned, or an interstitial that carried a reward closed):
//      the reward callback hears true;
//   2. while a full-screen ad is open the time scale is held at 0; after it, the
//      scale it had before the ad comes back (an ad opened from a paused panel
//      leaves the game paused);
//   3. a full-screen ad closed: the closed callback hears true.
// A rewarded ad that closed without its reward: the reward callback hears
// false 1.1 s of real time after the close (real time: the game may be paused).
// An ad that cannot show, or fails to open, goes to the manager's failure
// chain with its callbacks and leaves nothing behind in the slots; an app-open
// ad that failed to open answers false.
//
// App-open pacing: at least kAppOpenMinInterval real seconds between two
// app-open ads, and none within kAppOpenAfterOtherAds after another
// full-screen ad closed.
//
// Paid revenue: each type has a posted and a direct handler; an ad reports
// through the one chosen when it loaded ("orvcSafeCalls"), with the network
// name of the adapter in the ad's response ("admob" without one).

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/services/ads_stand_in.h"
#include "game/sdk/abstract_manager.h"
#include "game/sdk/ads_provider.h"
#include "game/sdk/paid_event_path.h"

namespace OrvCore::Advertisement::Internal {

class AdmobMediationProvider : public ::OrvCore::Internal::Utilities::AbstractManager<AdmobMediationProvider, AdsProvider> {
 public:
  static constexpr std::string_view kObjectName = "AdmobMediationProvider";
  static constexpr std::string_view TAG = "AdmobMediationProvider";
  static constexpr double kRewardNotEarnedSeconds = 1.1;  // real time after a close without reward
  static constexpr double kAppOpenMinInterval = 10.0;     // real seconds between two app-open ads
  static constexpr double kAppOpenAfterOtherAds = 4.0;    // real seconds after another full-screen ad closed

  // AdsProvider.
  void Initialize(bool hasConsent, bool trackingAllowed, OnProviderInitialized onInitialized,
                  OnAdFailedToShow onAdFailedToShow) override;
  void UpdateConsentAfterInitialize(bool hasConsent, bool trackingAllowed) override;
  void StartAds(ResponseCallback<bool> bannerDisplayed, ResponseCallback<bool> nativeDisplayed) override;
  void ShowBannerAd() override;
  void HideBannerAd() override;
  void DestroyBannerAd() override;
  void ShowInterstitialAd(ResponseCallback<bool> closedCallback, std::string_view placement,
                          ResponseCallback<bool> rewardCallback) override;
  void ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                      std::string_view placement) override;
  void ShowAppOpenAd(ResponseCallback<bool> closedCallback) override;
  void ShowNativeAd() override;
  void HideNativeAd() override;
  void DestroyNativeAd() override;
  bool IsAdLoaded(OrvAdType adType, bool mayFallBack = false) const override;

  // Rewards (public operations of the kind the frame step does).
  void RewardNotEarnedCallback();  // the reward callback, when still waiting, hears false
  void RewardEarnedCallback();
  void InvokeAndResetRewardedCallback(bool rewardStatus);
  void RewardedCallback();

  // Adapters.
  void MediationAdapterConsent(std::string_view adapterClassName);

  // The ad unit id of a type for the current store ("" with an error line when there is none).
  std::string GetPlacementId(OrvAdType adType) const;

  // Where the ads SDK puts a banner or a native ad; the native media ratio and template id.
  static engine::AdPosition GetAdmobAdPosition(OrvAdPosition position);
  static OrvNativeMediaAspectRatio GetNativeAdMediaAspectRatio(OrvNativeMediaAspectRatio ratio);
  static std::string_view NativeTemplateId(OrvNativeTemplateStyle style);

  // What the last banner load and native display asked of the ads SDK.
  struct BannerRequest {
    float width = 0.0f;
    engine::AdPosition anchor = engine::AdPosition::Bottom;
  };
  struct NativeRender {
    std::string templateId;
    int width = 0;
    int height = 0;
    engine::AdPosition anchor = engine::AdPosition::Bottom;
  };
  const BannerRequest& lastBannerRequest() const { return lastBannerRequest_; }
  const NativeRender& lastNativeRender() const { return lastNativeRender_; }

  HOUSE_COMPONENT(AdmobMediationProvider)

 protected:
  void Update() override;  // the frame step
  void OnDestroy() override;

  void RequestBannerAd(bool firstLoad) override;
  void RequestInterstitialAd(bool firstLoad) override;
  void RequestRewardedAd(bool firstLoad) override;
  void RequestAppOpenAd(bool firstLoad) override;
  void RequestNativeAd(bool firstLoad) override;

 private:
  engine::AdsStandIn* network() const;
  bool IsEnabled(OrvAdType adType) const;
  bool AnyAdOpen() const;
  void ListenToNetwork(engine::AdsStandIn& ads);
  void ReportFailure(OrvAdType adType, ResponseCallback<bool> closedCallback, ResponseCallback<bool> rewardCallback);
  static void AdEvent(OrvAdType adType, OrvAdAction action, std::string_view placement = {},
                      std::string_view miscTag = {});
  void StoreCallbacks(ResponseCallback<bool> closedCallback, ResponseCallback<bool> rewardCallback);
  void GiveBackTimeScale();  // the scale the open ad found, when it set one

  // Start-up.
  void InitInternal();
  void HandleInitCompleteAction(const std::vector<engine::AdapterStatus>& adapters);
  void CheckInitAfterDelay();
  void CheckInit();
  engine::Routine LoadAdsFirstTime();

  // Requests.
  void RequestAdInternal(OrvAdType adType, bool isFirstLoad);
  void RequestLoad(OrvAdType adType, bool isFirstCall);
  engine::Routine LoadRoutine(OrvAdType adType, double delay);
  bool& RequestedFlag(OrvAdType adType);
  int& RetryAttempts(OrvAdType adType);
  float RetryDelay(OrvAdType adType) const;

  // Network events.
  void OnLoaded(OrvAdType adType);
  void OnFailedToLoad(OrvAdType adType);
  void OnAdOpeningEvent();
  void OnAdClosedEvent();
  void InterstitialAd_FailedToShow();
  void OnRewardedAdOpening();
  void OnRewardedUserEarnedRewardEvent();
  void OnRewardedAdClosedEvent();
  void OnRewardedAdFailedToShowEvent();
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent();
  void OnBannerAdOpening();
  void OnNativeAdClicked();
  void OnNativeAdOpening();
  void DisplayLoadedBanner();
  void DisplayLoadedNative();

  // Paid revenue.
  static CustomAdPaidEventArgs PaidEventArgs(const engine::AdPaidValue& value);  // any thread
  // Main thread, or the network's thread when told.
  static void HandlePaidEvent(Analytics::Internal::PaidEventPath& path, const CustomAdPaidEventArgs& args,
                              bool posted);

  OnAdFailedToShow onAdFailedToShow;
  OnProviderInitialized initCallback;
  ResponseCallback<bool> adClosedCallback;
  ResponseCallback<bool> rewardCallback;
  ResponseCallback<bool> bannerDisplayedCallback;
  ResponseCallback<bool> nativeDisplayedCallback;
  std::string currentiAdPlacement;
  std::string currentrAdPlacement;
  bool checkInitRoutineRunningFlag = false;
  bool listening_ = false;
  int rewardGeneration_ = 0;             // moves on each reward callback stored, so a late answer finds its own
  float timeScaleBeforeAd_ = 1.0f;       // given back when the ad is gone
  double lastOpenAdShowTime = -3600.0;   // real time of the last app-open ad
  double lastOtherAdClosedTime = -3600.0;  // real time another full-screen ad last closed
  // Per format: an ad reports its revenue through the posted handler (chosen when it loaded).
  std::shared_ptr<std::array<std::atomic<bool>, engine::kAdFormatCount>> paidPosted_ =
      std::make_shared<std::array<std::atomic<bool>, engine::kAdFormatCount>>();
  BannerRequest lastBannerRequest_;
  NativeRender lastNativeRender_;
};

}  // namespace OrvCore::Advertisement::Internal
