#include "game/sdk/admob_mediation_provider.h"

#include "engine/core/engine.h"
#include "game/sdk/orv_ads_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::Advertisement::Internal {

using engine::AdFormat;
using Utilities::SupportedMediations;
using Utilities::Logger::OrvCoreLog;

namespace {

// Invokes a callback held in a slot once, clearing the slot first (the callback may fill it again).
void TakeAndAnswer(ResponseCallback<bool>& slot, bool status) {
  ResponseCallback<bool> callback = std::move(slot);
  slot = nullptr;
  Answer(callback, status);
}

}  // namespace

engine::AdsStandIn* AdmobMediationProvider::network() const { return engine().GetSystem<engine::AdsStandIn>(); }

void AdmobMediationProvider::AdEvent(OrvAdType adType, OrvAdAction action, std::string_view placement) {
  Analytics::OrvAnalyticsManager::LogAdEvent(SupportedMediations::GoogleMobileAds, adType, action, placement);
}

bool AdmobMediationProvider::IsEnabled(OrvAdType adType) const {
  const OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!settings) return false;
  switch (adType) {
    case OrvAdType::Interstitial: return settings->isInterstitialAdActive;
    case OrvAdType::RewardedVideo: return settings->isRewardedAdActive;
    case OrvAdType::Banner: return settings->isBannerAdActive;
    default: return false;
  }
}

void AdmobMediationProvider::ReportFailure(OrvAdType adType, ResponseCallback<bool> closedCallback,
                                           ResponseCallback<bool> rewardCallback) {
  if (onAdFailedToShow) {
    onAdFailedToShow(adType, *this, std::move(closedCallback), std::move(rewardCallback));
    return;
  }
  // Without a manager to fall back on, the caller still hears the end of its request.
  Answer(rewardCallback, false);
  Answer(closedCallback, false);
}

// ---- initialisation ----

void AdmobMediationProvider::Initialize(bool hasConsent, bool trackingAllowed, OnProviderInitialized onInitialized,
                                        OnAdFailedToShow onFailedToShow) {
  hasUserConsent = hasConsent;
  isTrackingAllowed = trackingAllowed;
  if (onFailedToShow) onAdFailedToShow = std::move(onFailedToShow);  // a consent update passes none
  engine::AdsStandIn* ads = network();
  if (!ads) {
    OrvCoreLog::LogError(TAG, "Initialize: no ads network in this engine; ads stay off");
    return;
  }
  // The mediation and every adapter hear the consent at the start and on each update.
  ads->SetConsent(hasConsent, trackingAllowed);
  if (isInitialized) {
    if (onInitialized) onInitialized(*this);
    return;
  }
  if (isInitCallSent) return;
  isInitCallSent = true;
  OrvCoreLog::Log(TAG, "Initialize", true);
  AdEvent(OrvAdType::None, OrvAdAction::Initialize);
  ListenToNetwork(*ads);
  ads->Initialize([self = engine::Ref<AdmobMediationProvider>(this), onInitialized = std::move(onInitialized)] {
    AdmobMediationProvider* me = self.get();
    if (!me) return;
    me->isInitCallSent = false;
    me->isInitialized = true;
    OrvCoreLog::Log(TAG, "Initialized", true);
    AdEvent(OrvAdType::None, OrvAdAction::Initialized);
    if (onInitialized) onInitialized(*me);
  });
}

void AdmobMediationProvider::ListenToNetwork(engine::AdsStandIn& ads) {
  engine::Ref<AdmobMediationProvider> self(this);
  engine::MainThreadExecutor* mainThread = &engine().mainThread();  // lives as long as the engine
  // Taken here, on the main thread; it outlives the manager and refuses reports once it has gone.
  std::shared_ptr<Analytics::Internal::PaidEventPath> path = Analytics::OrvAnalyticsManager::Instance(engine()).paidPath();
  // Paid reports come on the network's thread: only the switch, a copy of the handle, the path and
  // the executor are touched there (the provider may be gone by then). The impression's response
  // info is read into the record at once, on that thread, before the ad can change or go.
  auto paid = [self, onMainThread = canInvokeCallbacksOnMainThread, mainThread,
               path](const engine::AdPaidValue& value) {
    CustomAdPaidEventArgs args = PaidEventArgs(value);
    if (onMainThread->load()) {
      mainThread->Post([self, path, args = std::move(args)] {
        if (self.get()) HandlePaidEvent(*path, args);
      });
    } else {
      // Direct: the path serialises it with every other report under its one lock.
      HandlePaidEvent(*path, args);
    }
  };
  auto on = [self](void (AdmobMediationProvider::*handler)()) {
    return [self, handler] {
      if (AdmobMediationProvider* me = self.get()) (me->*handler)();
    };
  };
  auto onError = [self](void (AdmobMediationProvider::*handler)()) {
    return [self, handler](const std::string&) {
      if (AdmobMediationProvider* me = self.get()) (me->*handler)();
    };
  };
  ads.SetListener(AdFormat::Interstitial, {.onLoaded = on(&AdmobMediationProvider::OnAdLoadedEvent),
                                           .onFailedToLoad = onError(&AdmobMediationProvider::OnInterstitialFailedToLoad),
                                           .onShown = on(&AdmobMediationProvider::OnAdOpeningEvent),
                                           .onFailedToShow = onError(&AdmobMediationProvider::InterstitialAd_FailedToShow),
                                           .onRewardEarned = {},
                                           .onClosed = on(&AdmobMediationProvider::OnAdClosedEvent),
                                           .onPaid = paid});
  ads.SetListener(AdFormat::Rewarded,
                  {.onLoaded = on(&AdmobMediationProvider::OnRewardedAdLoadedEvent),
                   .onFailedToLoad = onError(&AdmobMediationProvider::RewardedAd_OnAdFailedToLoad),
                   .onShown = on(&AdmobMediationProvider::OnRewardedAdOpening),
                   .onFailedToShow = onError(&AdmobMediationProvider::OnRewardedAdFailedToShowEvent),
                   .onRewardEarned = on(&AdmobMediationProvider::OnRewardedUserEarnedRewardEvent),
                   .onClosed = on(&AdmobMediationProvider::OnRewardedAdClosedEvent),
                   .onPaid = paid});
  ads.SetListener(AdFormat::Banner, {.onLoaded = on(&AdmobMediationProvider::OnBannerLoaded),
                                     .onFailedToLoad = onError(&AdmobMediationProvider::OnBannerFailedToLoad),
                                     .onShown =
                                         [self] {
                                           if (AdmobMediationProvider* me = self.get())
                                             Answer(me->bannerDisplayedCallback, true);
                                         },
                                     .onFailedToShow = {},
                                     .onRewardEarned = {},
                                     .onClosed = {},
                                     .onPaid = paid});
}

void AdmobMediationProvider::OnDestroy() {
  // The network outlives the provider within the engine: stop it calling back.
  if (engine::AdsStandIn* ads = network())
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) ads->SetListener(format, {});
}

void AdmobMediationProvider::StartAds(ResponseCallback<bool> bannerDisplayed, ResponseCallback<bool> /*native*/) {
  bannerDisplayedCallback = std::move(bannerDisplayed);
  RequestAd(OrvAdType::Interstitial, true);
  RequestAd(OrvAdType::RewardedVideo, true);
  if (bannerAdUtils) RequestAd(OrvAdType::Banner, true);
}

// ---- requests ----

void AdmobMediationProvider::RequestInterstitialAd(bool /*firstLoad*/) {
  engine::AdsStandIn* ads = network();
  if (!ads || !isInitialized || isIAdRequested || ads->IsLoaded(AdFormat::Interstitial)) return;
  isIAdRequested = true;
  OrvCoreLog::Log(TAG, "RequestInterstitialAd");
  AdEvent(OrvAdType::Interstitial, OrvAdAction::Request);
  ads->Load(AdFormat::Interstitial);
}

void AdmobMediationProvider::RequestRewardedAd(bool /*firstLoad*/) {
  engine::AdsStandIn* ads = network();
  if (!ads || !isInitialized || isRAdRequested || ads->IsLoaded(AdFormat::Rewarded)) return;
  isRAdRequested = true;
  OrvCoreLog::Log(TAG, "RequestRewardedAd");
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::Request);
  ads->Load(AdFormat::Rewarded);
}

void AdmobMediationProvider::RequestBannerAd(bool /*firstLoad*/) {
  engine::AdsStandIn* ads = network();
  if (!ads || !isInitialized || !bannerAdUtils || isBannerAdRequested || ads->IsLoaded(AdFormat::Banner)) return;
  isBannerAdRequested = true;
  OrvCoreLog::Log(TAG, "RequestBannerAd");
  AdEvent(OrvAdType::Banner, OrvAdAction::Request);
  ads->Load(AdFormat::Banner);
}

bool AdmobMediationProvider::IsAdLoaded(OrvAdType adType, bool /*mayFallBack*/) const {
  const engine::AdsStandIn* ads = network();
  if (!ads) return false;
  switch (adType) {
    case OrvAdType::Interstitial: return ads->IsLoaded(AdFormat::Interstitial);
    case OrvAdType::RewardedVideo: return ads->IsLoaded(AdFormat::Rewarded);
    case OrvAdType::Banner: return ads->IsLoaded(AdFormat::Banner);
    default: return false;
  }
}

// ---- interstitial ----

void AdmobMediationProvider::OnAdLoadedEvent() {
  isIAdRequested = false;
  interstitialAdRetryAttempts = 0;
  OrvCoreLog::Log(TAG, "OnAdLoadedEvent:iAD");
  AdEvent(OrvAdType::Interstitial, OrvAdAction::Loaded);
}

void AdmobMediationProvider::OnInterstitialFailedToLoad() {
  isIAdRequested = false;
  OrvCoreLog::Log(TAG, "OnInterstitialFailedToLoad");
  AdEvent(OrvAdType::Interstitial, OrvAdAction::NoInventory);
  ++interstitialAdRetryAttempts;
  Invoke("RequestInterstitialAd", interstitialRetryDelay() * interstitialAdRetryAttempts,
         [this] { RequestAd(OrvAdType::Interstitial, false); });
}

void AdmobMediationProvider::ShowInterstitialAd(ResponseCallback<bool> closedCallback, std::string_view placement,
                                                ResponseCallback<bool> reward) {
  if (!IsEnabled(OrvAdType::Interstitial))
    return ReportFailure(OrvAdType::Interstitial, std::move(closedCallback), std::move(reward));
  OrvCoreLog::Log(TAG, "ShowInterstitialAd:Show");
  AdEvent(OrvAdType::Interstitial, OrvAdAction::Show, placement);
  if (!isInitialized) {
    AdEvent(OrvAdType::Interstitial, OrvAdAction::AwaitingInit, placement);
    ReportFailure(OrvAdType::Interstitial, std::move(closedCallback), std::move(reward));
    return RequestAd(OrvAdType::Interstitial, false);
  }
  if (!IsAdLoaded(OrvAdType::Interstitial)) {
    OrvCoreLog::Log(TAG, "iAd:Not Loaded");
    AdEvent(OrvAdType::Interstitial, OrvAdAction::AwaitingLoad, placement);
    ReportFailure(OrvAdType::Interstitial, std::move(closedCallback), std::move(reward));
    return RequestAd(OrvAdType::Interstitial, false);
  }
  const OrvAdsManager* manager = OrvAdsManager::Instance();
  if (reward && manager && !manager->ValidateInterstitialTimeCap()) {
    OrvCoreLog::Log(TAG, "ShowInterstitialAd, time cap, returning call");
    AdEvent(OrvAdType::Interstitial, OrvAdAction::TimeCapped, placement);
    return ReportFailure(OrvAdType::Interstitial, std::move(closedCallback), std::move(reward));
  }
  if (manager && manager->IsAnyAdOpen()) {
    OrvCoreLog::Log(TAG, "ShowInterstitialAd, An Ad is open, returning call");
    AdEvent(OrvAdType::Interstitial, OrvAdAction::FailShowAdOpen, placement);
    return ReportFailure(OrvAdType::Interstitial, std::move(closedCallback), std::move(reward));
  }
  if (closedCallback) adClosedCallback = std::move(closedCallback);
  if (reward) rewardCallback = std::move(reward);
  OrvCoreLog::Log(TAG, "ShowInterstitialAd:Shown");
  AdEvent(OrvAdType::Interstitial, OrvAdAction::WillShow, placement);
  currentiAdPlacement = std::string(placement);
  isAdOpen = true;
  network()->Show(AdFormat::Interstitial, placement);
  isIAdRequested = false;
}

void AdmobMediationProvider::OnAdOpeningEvent() {
  OrvCoreLog::Log(TAG, "OnAdOpeningEvent:iAD");
  AdEvent(OrvAdType::Interstitial, OrvAdAction::Displaying);
  currentiAdPlacement.clear();
}

void AdmobMediationProvider::OnAdClosedEvent() {
  OrvCoreLog::Log(TAG, "OnAdClosedEvent:iAD");
  isAdOpen = false;
  if (rewardCallback) rewardedCallbackCalled = true;  // an interstitial in place of a rewarded ad pays when it closes
  isAdClosed = true;
  RequestInterstitialAd(false);
  AdEvent(OrvAdType::Interstitial, OrvAdAction::Closed);
}

void AdmobMediationProvider::InterstitialAd_FailedToShow() {
  OrvCoreLog::Log(TAG, "OnInterstitialFailedToShowEvent");
  isIAdRequested = false;
  isAdOpen = false;
  AdEvent(OrvAdType::Interstitial, OrvAdAction::FailedToOpen);
  // The callbacks go to the failure report, which answers them; none stays behind for
  // the frame step, so the caller hears the end of its request once.
  ResponseCallback<bool> closed = std::move(adClosedCallback);
  ResponseCallback<bool> reward = std::move(rewardCallback);
  adClosedCallback = nullptr;
  rewardCallback = nullptr;
  ReportFailure(OrvAdType::Interstitial, std::move(closed), std::move(reward));
}

// ---- rewarded ----

void AdmobMediationProvider::OnRewardedAdLoadedEvent() {
  OrvCoreLog::Log(TAG, "OnRewardedAdLoadedEvent");
  rewardedAdRetryAttempts = 0;
  isRAdRequested = false;
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::Loaded);
}

void AdmobMediationProvider::RewardedAd_OnAdFailedToLoad() {
  isRAdRequested = false;
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::NoInventory);
  ++rewardedAdRetryAttempts;
  Invoke("RequestRewardedAd", rewardedRetryDelay() * rewardedAdRetryAttempts,
         [this] { RequestAd(OrvAdType::RewardedVideo, false); });
}

void AdmobMediationProvider::ShowRewardedAd(ResponseCallback<bool> reward, ResponseCallback<bool> closedCallback,
                                            std::string_view placement) {
  if (!IsEnabled(OrvAdType::RewardedVideo))
    return ReportFailure(OrvAdType::RewardedVideo, std::move(closedCallback), std::move(reward));
  OrvCoreLog::Log(TAG, "ShowRewardedAd");
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::Show, placement);
  if (!isInitialized) {
    OrvCoreLog::Log(TAG, "ShowRewardedAd:, wont show iAD, Init not done");
    AdEvent(OrvAdType::RewardedVideo, OrvAdAction::AwaitingInit, placement);
    ReportFailure(OrvAdType::RewardedVideo, std::move(closedCallback), std::move(reward));
    return RequestAd(OrvAdType::RewardedVideo, false);
  }
  if (!IsAdLoaded(OrvAdType::RewardedVideo)) {
    AdEvent(OrvAdType::RewardedVideo, OrvAdAction::AwaitingLoad, placement);
    ReportFailure(OrvAdType::RewardedVideo, std::move(closedCallback), std::move(reward));
    return RequestAd(OrvAdType::RewardedVideo, false);
  }
  const OrvAdsManager* manager = OrvAdsManager::Instance();
  if (manager && manager->IsAnyAdOpen()) {
    OrvCoreLog::Log(TAG, "ShowRewardedAd, An Ad is open, returning call");
    AdEvent(OrvAdType::RewardedVideo, OrvAdAction::FailShowAdOpen, placement);
    return ReportFailure(OrvAdType::RewardedVideo, std::move(closedCallback), std::move(reward));
  }
  OrvCoreLog::Log(TAG, "ShowRewardedAd : Showing");
  if (reward) rewardCallback = std::move(reward);
  if (closedCallback) adClosedCallback = std::move(closedCallback);
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::WillShow, placement);
  currentrAdPlacement = std::string(placement);
  isAdOpen = true;
  network()->Show(AdFormat::Rewarded, placement);
}

void AdmobMediationProvider::OnRewardedUserEarnedRewardEvent() {
  OrvCoreLog::Log(TAG, "OnRewardedUserEarnedRewardEvent");
  if (rewardCallback) rewardedCallbackCalled = true;
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::UserRewarded, currentrAdPlacement);
}

void AdmobMediationProvider::OnRewardedAdOpening() {
  OrvCoreLog::Log(TAG, "OnRewardedAdOpening");
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::Displaying);
}

void AdmobMediationProvider::OnRewardedAdClosedEvent() {
  OrvCoreLog::Log(TAG, "OnRewardedAdClosedEvent");
  isRAdRequested = false;
  isAdOpen = false;
  isAdClosed = true;
  currentrAdPlacement.clear();
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::Closed);
  RequestAd(OrvAdType::RewardedVideo, false);
  Invoke("RewardNotEarnedCallback", 1.1, [this] { RewardNotEarnedCallback(); });
}

void AdmobMediationProvider::OnRewardedAdFailedToShowEvent() {
  OrvCoreLog::Log(TAG, "OnRewardedAdFailedToShowEvent");
  isRAdRequested = false;
  isAdOpen = false;
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::FailedToOpen);
  ResponseCallback<bool> closed = std::move(adClosedCallback);
  ResponseCallback<bool> reward = std::move(rewardCallback);
  adClosedCallback = nullptr;
  rewardCallback = nullptr;
  ReportFailure(OrvAdType::RewardedVideo, std::move(closed), std::move(reward));
}

void AdmobMediationProvider::RewardNotEarnedCallback() {
  rewardedCallbackCalled = false;
  TakeAndAnswer(rewardCallback, false);
}

// ---- banner ----

void AdmobMediationProvider::OnBannerLoaded() {
  isBannerAdRequested = false;
  bannerAdRetryAttempts = 0;
  AdEvent(OrvAdType::Banner, OrvAdAction::Loaded);
  if (canShowBanner) network()->Show(AdFormat::Banner);
}

void AdmobMediationProvider::OnBannerFailedToLoad() {
  isBannerAdRequested = false;
  AdEvent(OrvAdType::Banner, OrvAdAction::NoInventory);
  ++bannerAdRetryAttempts;
  Invoke("RequestBannerAd", bannerRetryDelay() * bannerAdRetryAttempts,
         [this] { RequestAd(OrvAdType::Banner, false); });
}

void AdmobMediationProvider::ShowBannerAd() {
  engine::AdsStandIn* ads = network();
  if (!ads || !IsEnabled(OrvAdType::Banner)) return;
  canShowBanner = true;
  if (ads->IsLoaded(AdFormat::Banner)) {
    ads->Show(AdFormat::Banner);
  } else {
    RequestAd(OrvAdType::Banner, false);
  }
}

void AdmobMediationProvider::HideBannerAd() {
  canShowBanner = false;
  engine::AdsStandIn* ads = network();
  if (!ads || !ads->IsVisible(AdFormat::Banner)) return;
  ads->Hide(AdFormat::Banner);
  Answer(bannerDisplayedCallback, false);
}

void AdmobMediationProvider::DestroyBannerAd() {
  if (engine::AdsStandIn* ads = network()) ads->Destroy(AdFormat::Banner);
  isBannerAdRequested = false;
}

// ---- paid revenue ----

CustomAdPaidEventArgs AdmobMediationProvider::PaidEventArgs(const engine::AdPaidValue& value) {
  OrvAdType adType = OrvAdType::Interstitial;
  if (value.format == AdFormat::Rewarded) adType = OrvAdType::RewardedVideo;
  if (value.format == AdFormat::Banner) adType = OrvAdType::Banner;
  // Micros to currency units in single precision, as the network's value is reported.
  const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
  return CustomAdPaidEventArgs(SupportedMediations::GoogleMobileAds, revenue, value.adUnitId, value.currencyCode,
                               value.precision, value.networkName.empty() ? "AdMob" : value.networkName, adType);
}

void AdmobMediationProvider::HandlePaidEvent(Analytics::Internal::PaidEventPath& path,
                                             const CustomAdPaidEventArgs& args) {
  OrvCoreLog::Log(TAG, fmt::format("LogPaidEvent, {}", engine::EnumName(args.Adtype())));
  Analytics::OrvAnalyticsManager::LogAdPaidEvent(path, &args);
}

// ---- frame step ----

void AdmobMediationProvider::Update() {
  if (rewardedCallbackCalled) {
    rewardedCallbackCalled = false;
    TakeAndAnswer(rewardCallback, true);
  }
  if (isAdOpen) {
    isTimeScaleChanged = true;
    engine().SetTimeScale(0.0f);
  } else if (isTimeScaleChanged) {
    engine().SetTimeScale(1.0f);
    isTimeScaleChanged = false;
  }
  if (isAdClosed) {
    isAdClosed = false;
    if (isTimeScaleChanged) {
      engine().SetTimeScale(1.0f);
      isTimeScaleChanged = false;
    }
    TakeAndAnswer(adClosedCallback, true);
  }
}

}  // namespace OrvCore::Advertisement::Internal
