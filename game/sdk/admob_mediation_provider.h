#pragma once
// AdmobMediationProvider: the mediation provider over the ads network
// stand-in (engine::AdsStandIn). It loads interstitial, rewarded and banner
// ads, retrying a failed load after the type's retry delay times the attempts,
// shows them, logs an ad event for each step ("OrvCore:GoogleMobileAds:..."),
// and delivers the caller's callbacks from its frame step:
//   1. a reward noted (earned, or an interstitial that carried a reward closed):
//      the reward callback hears true;
//   2. while a full-screen ad is open the time scale is held at 0; after it, set back to 1;
//   3. a full-screen ad closed: the closed callback hears true.
// A rewarded ad that closed without its reward: the reward callback hears
// false 1.1 s of game time after the close. Paid-revenue reports arrive on the
// network's thread; they are posted to the main thread first unless the
// remote "orvcSafeCalls" says to handle them where they arrive.

#include <string>
#include <string_view>

#include "engine/services/ads_stand_in.h"
#include "game/sdk/abstract_manager.h"
#include "game/sdk/ads_provider.h"
#include "game/sdk/paid_event_path.h"

namespace OrvCore::Advertisement::Internal {

class AdmobMediationProvider : public ::OrvCore::Internal::Utilities::AbstractManager<AdmobMediationProvider, AdsProvider> {
 public:
  static constexpr std::string_view kObjectName = "AdmobMediationProvider";
  static constexpr std::string_view TAG = "AdmobMediationProvider";

  // AdsProvider.
  void Initialize(bool hasConsent, bool trackingAllowed, OnProviderInitialized onInitialized,
                  OnAdFailedToShow onAdFailedToShow) override;
  void StartAds(ResponseCallback<bool> bannerDisplayed, ResponseCallback<bool> nativeDisplayed) override;
  void ShowBannerAd() override;
  void HideBannerAd() override;
  void DestroyBannerAd() override;
  void ShowInterstitialAd(ResponseCallback<bool> closedCallback, std::string_view placement,
                          ResponseCallback<bool> rewardCallback) override;
  void ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                      std::string_view placement) override;
  bool IsAdLoaded(OrvAdType adType, bool mayFallBack = false) const override;

  // Rewards.
  void RewardNotEarnedCallback();  // the reward callback, when still waiting, hears false

  HOUSE_COMPONENT(AdmobMediationProvider)

 protected:
  void Update() override;  // the frame step
  void OnDestroy() override;

  void RequestBannerAd(bool firstLoad) override;
  void RequestInterstitialAd(bool firstLoad) override;
  void RequestRewardedAd(bool firstLoad) override;

 private:
  engine::AdsStandIn* network() const;
  bool IsEnabled(OrvAdType adType) const;
  void ListenToNetwork(engine::AdsStandIn& ads);
  void ReportFailure(OrvAdType adType, ResponseCallback<bool> closedCallback, ResponseCallback<bool> rewardCallback);
  static void AdEvent(OrvAdType adType, OrvAdAction action, std::string_view placement = {});

  // Network events.
  void OnAdLoadedEvent();
  void OnInterstitialFailedToLoad();
  void OnAdOpeningEvent();
  void OnAdClosedEvent();
  void InterstitialAd_FailedToShow();
  void OnRewardedAdLoadedEvent();
  void RewardedAd_OnAdFailedToLoad();
  void OnRewardedAdOpening();
  void OnRewardedUserEarnedRewardEvent();
  void OnRewardedAdClosedEvent();
  void OnRewardedAdFailedToShowEvent();
  void OnBannerLoaded();
  void OnBannerFailedToLoad();
  static CustomAdPaidEventArgs PaidEventArgs(const engine::AdPaidValue& value);  // any thread
  // Main thread, or the network's thread when told.
  static void HandlePaidEvent(Analytics::Internal::PaidEventPath& path, const CustomAdPaidEventArgs& args);

  OnAdFailedToShow onAdFailedToShow;
  ResponseCallback<bool> adClosedCallback;
  ResponseCallback<bool> rewardCallback;
  ResponseCallback<bool> bannerDisplayedCallback;
  std::string currentiAdPlacement;
  std::string currentrAdPlacement;
};

}  // namespace OrvCore::Advertisement::Internal
