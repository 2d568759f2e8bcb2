/*
 * Runs five ad formats on one ads network: it starts the network, requests and retries loads,
 * shows ads and answers the callers' callbacks. A request ends in RequestLoad and LoadRoutine; the
 * network's listeners then report to OnLoaded or OnFailedToLoad, and a failure asks again with a
 * longer wait. A show call passes a row of gates before it stores its callbacks and sets isAdOpen.
 * The closing handlers set flags, which Update turns into callbacks and a restored time scale.
 * Loads wait for isInitialized, so Initialize comes first. Paid reports may arrive on another
 * thread and keep off the provider's members there.
 */
#include "game/sdk/admob_mediation_provider.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "game/sdk/orv_ads_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::Advertisement::Internal {

using engine::AdFormat;
using OrvCore::Internal::OrvCoreSettings;
using Utilities::SupportedMediations;
using Utilities::Logger::OrvCoreLog;

namespace {

// Invokes a callback held in a slot once, clearing the slot first (the callback may fill it again).
void TakeAndAnswer(ResponseCallback<bool>& slot, bool status) {
  ResponseCallback<bool> callback = std::move(slot);
  // The move alone need not leave the slot empty, and the reward handlers read a filled slot as an
  // answer still owed.
  slot = nullptr;
  Answer(callback, status);
}

// Types that are only used in analytics events, such as None and Adapters, have no format. Callers
// must test the result: LoadRoutine stops on an empty one and IsAdLoaded answers false.
std::optional<AdFormat> FormatOf(OrvAdType adType) {
  switch (adType) {
    case OrvAdType::Interstitial: return AdFormat::Interstitial;
    case OrvAdType::RewardedVideo: return AdFormat::Rewarded;
    case OrvAdType::Banner: return AdFormat::Banner;
    case OrvAdType::Native: return AdFormat::Native;
    case OrvAdType::AppOpen: return AdFormat::AppOpen;
    default: return std::nullopt;
  }
}

// The way back from FormatOf, used for paid reports. The switch has no default, so a compiler that
// warns about unhandled enumerators points here when a format is added; the last return covers a
// value outside the list.
OrvAdType TypeOf(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return OrvAdType::Interstitial;
    case AdFormat::Rewarded: return OrvAdType::RewardedVideo;
    case AdFormat::Banner: return OrvAdType::Banner;
    case AdFormat::Native: return OrvAdType::Native;
    case AdFormat::AppOpen: return OrvAdType::AppOpen;
    case AdFormat::DirectInterstitial:  // the game's own units, outside the mediation
    case AdFormat::MediumRectangle: return OrvAdType::None;
  }
  return OrvAdType::None;
}

// The log lines of one type's requests and load routine.
struct RequestLines {
  // The views point at string literals, so a returned copy stays valid for the whole run.
  std::string_view loaded, requested, adOpen, notInitialised, routine;
};

RequestLines LinesOf(OrvAdType adType) {
  switch (adType) {
    case OrvAdType::Interstitial:
      return {"RequestInterstitialAd , iAd already loaded, ignoring call",
              "RequestInterstitialAd , iAd already requested, ignoring call",
              "RequestInterstitialAd, An Ad is open, delaying call",
              "RequestInterstitialAd, init not completed, delaying call", "LoadInterstitialAd"};
    case OrvAdType::RewardedVideo:
      return {"RequestRewardedAd , rAd already loaded, ignoring call",
              "RequestRewardedAd , rAd already requested, ignoring call", "An Ad is open, delaying call",
              "init not completed, delaying call", "RequestRewardedAd"};
    case OrvAdType::AppOpen:
      return {"AppOpen is already loaded, returning now", "RequestAppOpenAd, already requested, returning now!",
              "An Ad is open, delaying call", "init not completed, delaying call", "LoadAppOpenAdRoutine"};
    case OrvAdType::Banner:
      return {"Banner is already loaded, returning now", "RequestBannerAd, already requested, returning now!",
              "An Ad is open, delaying call", "init not completed, delaying call", "RequestBannerAd"};
    default:
      return {"Native is already loaded, returning now", "RequestNativeAd, already requested, returning now!",
              "An Ad is open, delaying call", "init not completed, delaying call", "RequestNativeAd"};
  }
}

// The posted and the direct paid handler of each type; each writes its own name.
struct PaidHandlerNames {
  std::string_view posted, direct;
};

// The default row carries the interstitial names, so a type without a row of its own, None
// included, is logged under those.
PaidHandlerNames PaidHandlersOf(OrvAdType adType) {
  switch (adType) {
    case OrvAdType::Banner: return {"OnBannerPaidEventThreadSafe", "OnBannerPaidEventThreadUnSafe"};
    case OrvAdType::Native: return {"OnNativePaidEventThreadSafe", "OnNativePaidEventThreadUnSafe"};
    case OrvAdType::RewardedVideo: return {"RewardedAd_OnPaidEventThreadSafe", "RewardedAd_OnPaidEventThreadUnSafe"};
    case OrvAdType::AppOpen: return {"HandleAppOpenPaidEventThreadSafe", "HandleAppOpenPaidEventThreadUnSafe"};
    default: return {"InterstitialAd_OnPaidEventThreadSafe", "InterstitialAd_OnPaidEventThreadUnsafe"};
  }
}

// The per-network consent rows: the first row whose word is in the adapter's class name.
struct ConsentRow {
  // One hit among the words is enough. They are compared with case, as written in the table.
  std::vector<std::string_view> words;
  std::string_view network;
};

// The order of the rows is a contract: MediationAdapterConsent switches on the row's index, so a
// row put in the middle would give each network after it the keys of its neighbour. The default
// case there serves the last row, index 7, and would also take any row added behind it.
const std::vector<ConsentRow>& ConsentRows() {
  static const std::vector<ConsentRow> rows = {
      {{"aurora", "dawnads"}, "Aurora"}, {{"birch"}, "Birch"},     {{"cobalt"}, "Cobalt"},
      {{"dune"}, "Dune"},                {{"ember", "sparkads"}, "Ember"}, {{"fjord"}, "Fjord"},
      {{"glacier"}, "Glacier"},          {{"harbor", "portads"}, "Harbor"},
  };
  return rows;
}

std::string_view TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// Looked up at each call and null when the engine has no ads system, so callers test it, except
// where IsAdLoaded has just answered true.
engine::AdsStandIn* AdmobMediationProvider::network() const { return engine().GetSystem<engine::AdsStandIn>(); }

void AdmobMediationProvider::AdEvent(OrvAdType adType, OrvAdAction action, std::string_view placement,
                                     std::string_view miscTag) {
  Analytics::OrvAnalyticsManager::LogAdEvent(SupportedMediations::GoogleMobileAds, adType, action, placement, miscTag);
}

// Without settings each type counts as switched off. With them the answer depends on the current
// store as well as on the type.
bool AdmobMediationProvider::IsEnabled(OrvAdType adType) const {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  return settings && settings->admobSettings.GetAdTypeStatus(settings->currentStore, adType, *settings);
}

// With a manager its answer is taken alone; the provider's own isAdOpen counts only when there is
// none.
bool AdmobMediationProvider::AnyAdOpen() const {
  const OrvAdsManager* manager = handler();
  return manager ? manager->IsAnyAdOpen() : isAdOpen;
}

// Takes over both callbacks: once this is called the provider must not answer them itself. With a
// failure handler set they travel on to it, and the handler decides when they are answered;
// otherwise both hear false at once, the reward first.
void AdmobMediationProvider::ReportFailure(OrvAdType adType, ResponseCallback<bool> closedCallback,
                                           ResponseCallback<bool> reward) {
  if (onAdFailedToShow) {
    onAdFailedToShow(adType, *this, std::move(closedCallback), std::move(reward));
    return;
  }
  // Without a manager to fall back on, the caller still hears the end of its request.
  Answer(reward, false);
  Answer(closedCallback, false);
}

void AdmobMediationProvider::StoreCallbacks(ResponseCallback<bool> closedCallback, ResponseCallback<bool> reward) {
  // Both slots take what this show gives, none included: a callback of an earlier ad must
  // never answer for this one (a plain interstitial paying a stale reward).
  adClosedCallback = std::move(closedCallback);
  rewardCallback = std::move(reward);
  // Gives each show its own number, by which a late timer can tell whose reward slot it finds. If
  // a rewarded ad closes under number 4 and another show raises it to 5, the timer still carrying
  // 4 leaves the new callback alone.
  ++rewardGeneration_;
}

// ---- initialisation ----

void AdmobMediationProvider::Initialize(bool hasConsent, bool trackingAllowed, OnProviderInitialized onInitialized,
                                        OnAdFailedToShow onFailedToShow) {
  hasUserConsent = hasConsent;
  isTrackingAllowed = trackingAllowed;
  initCallback = std::move(onInitialized);
  // Both callbacks are stored before the network is looked up. Even with no network, a later show
  // call then still reaches the failure handler and its caller is not left waiting here.
  onAdFailedToShow = std::move(onFailedToShow);
  engine::AdsStandIn* ads = network();
  if (!ads) {
    OrvCoreLog::LogError(TAG, "Initialize: no ads network in this engine; ads stay off");
    return;
  }
  // The mediation hears the consent at the start and on each update.
  ads->SetConsent(hasConsent, trackingAllowed);
  InitInternal();
}

// Sends the start request at most once at a time. Its three tests cover a provider that is ready,
// a missing connection and a request still under way.
void AdmobMediationProvider::InitInternal() {
  if (isInitialized) return;  // an initialised provider stays so, online or not
  if (!OrvCoreSDK::IsNetworkConnectivity()) {
    OrvCoreLog::Log(TAG, "No Internet");
    // Lets a later check send the request again. This return schedules nothing; the request and
    // show methods call CheckInitAfterDelay, which leads back here.
    isInitCallSent = false;
    return;
  }
  if (isInitCallSent) return;
  engine::AdsStandIn* ads = network();
  if (!ads) return;
  // Set before the call below: a completion that came during the call would clear it, and setting
  // it afterwards would leave it true and block each retry.
  isInitCallSent = true;
  OrvCoreLog::Log(TAG, "Init Ads Manager", true);
  // Wired before the network starts, and once only, since a failed start brings this method round
  // again.
  if (!listening_) ListenToNetwork(*ads);
  AdEvent(OrvAdType::None, OrvAdAction::Initialize);
  engine::Ref<AdmobMediationProvider> self(this);
  // The network may finish after the provider has been destroyed; the Ref then gives null and the
  // result is dropped.
  ads->Initialize([self](const std::vector<engine::AdapterStatus>& adapters) {
    if (AdmobMediationProvider* me = self.get()) me->HandleInitCompleteAction(adapters);
  });
}

// Decides the outcome of a start: one ready adapter is enough. With three adapters of which one is
// ready, two NotReady events go out, isInitialized becomes true and initCallback runs. With none
// ready, or an empty list, a retry is scheduled. The test at the top keeps a second completion
// from running initCallback again.
void AdmobMediationProvider::HandleInitCompleteAction(const std::vector<engine::AdapterStatus>& adapters) {
  if (isInitialized) {
    OrvCoreLog::Log(TAG, "AdsManager already initialized, returning now...");
    return;
  }
  OrvCoreLog::Log(TAG, "HandleInitCompleteAction");
  for (const engine::AdapterStatus& adapter : adapters) {
    if (!adapter.ready) {
      OrvCoreLog::Log(TAG, fmt::format("Adapter: {} : {} not ready.", adapter.className, adapter.description));
      AdEvent(OrvAdType::Adapters, OrvAdAction::MiscTag, "NotReady", adapter.className);
      continue;
    }
    OrvCoreLog::Log(TAG, fmt::format("Adapter: {} is initialized.", adapter.className));
    isInitialized = true;
    // Consent goes to each adapter as soon as it is found ready, before initCallback can lead to
    // the first load.
    MediationAdapterConsent(adapter.className);
    AdEvent(OrvAdType::Adapters, OrvAdAction::MiscTag, "Ready", adapter.className);
  }
  // Cleared for both outcomes, because CheckInit starts no retry while a request counts as sent.
  isInitCallSent = false;
  if (isInitialized) {
    AdEvent(OrvAdType::None, OrvAdAction::Initialized);
    if (initCallback) initCallback(*this);
    return;
  }
  OrvCoreLog::Log(TAG,
                  fmt::format("HandleInitCompleteAction failed, will retry in {} seconds.",
                              LoadCall_InitWaitDelay * static_cast<float>(LoadCall_InitCallsCount)),
                  true);
  CheckInitAfterDelay();
}

// Schedules one check, however many callers ask: while one is pending the flag turns the others
// away. The counter is raised before it is used, so the wait grows by half of
// LoadCall_InitWaitDelay each time. A counter going from 1 to 2 gives 0.5 * 2, one whole
// LoadCall_InitWaitDelay. Calling this on a ready provider is harmless, since CheckInit then does
// nothing.
void AdmobMediationProvider::CheckInitAfterDelay() {
  if (checkInitRoutineRunningFlag) return;
  checkInitRoutineRunningFlag = true;
  ++LoadCall_InitCallsCount;
  Invoke("CheckInit", LoadCall_InitWaitDelay * 0.5 * LoadCall_InitCallsCount, [this] { CheckInit(); });
}

void AdmobMediationProvider::CheckInit() {
  // Cleared before InitInternal runs, so that a start which fails at once can already schedule the
  // next check.
  checkInitRoutineRunningFlag = false;
  if (!isInitialized && !isInitCallSent) InitInternal();
}

void AdmobMediationProvider::UpdateConsentAfterInitialize(bool hasConsent, bool trackingAllowed) {
  hasUserConsent = hasConsent;
  isTrackingAllowed = trackingAllowed;
  OrvCoreLog::Log(TAG,
                  fmt::format("UpdateConsentAfterInitialize, will retry in {} seconds.",
                              LoadCall_InitWaitDelay * static_cast<float>(LoadCall_InitCallsCount)),
                  true);
  // A changed answer reaches the mediation and every ready adapter at once: an adapter
  // must not keep serving on a consent the player has withdrawn.
  if (engine::AdsStandIn* ads = network()) {
    ads->SetConsent(hasConsent, trackingAllowed);
    // Before the start has succeeded there is nobody to tell here; HandleInitCompleteAction sends
    // the consent to each adapter when it turns ready.
    if (isInitialized)
      for (const engine::AdapterStatus& adapter : ads->adapters())
        if (adapter.ready) MediationAdapterConsent(adapter.className);
  }
  CheckInitAfterDelay();
}

// Sends one adapter the consent under the keys its network expects. The two answers are read from
// OrvCoreSDK, not from hasUserConsent and isTrackingAllowed, so the SDK must hold the new answers
// before UpdateConsentAfterInitialize leads here.
void AdmobMediationProvider::MediationAdapterConsent(std::string_view adapterClassName) {
  const bool c = OrvCoreSDK::HasGDPRConsent();
  const bool t = OrvCoreSDK::IsTrackingAllowed();
  OrvCoreLog::Log(TAG, "Setting MediationAdapterConsent");
  engine::AdsStandIn* ads = network();
  if (!ads) return;
  const std::string name(adapterClassName);
  // The first fitting row wins and ends the method. A class name that fits no row gets no consent
  // keys, and no network is named in the log.
  for (size_t row = 0; row < ConsentRows().size(); ++row) {
    const ConsentRow& r = ConsentRows()[row];
    bool fits = false;
    // A substring test: any class name that contains "sparkads" falls to the Ember row, wherever
    // in the name the word stands.
    for (std::string_view word : r.words) fits = fits || adapterClassName.find(word) != std::string_view::npos;
    if (!fits) continue;
    // Captures by reference, which is sound because send is used only inside this pass of the
    // loop.
    auto send = [&](std::string_view key, std::string_view value) {
      ads->SetAdapterConsent(name, std::string(key), std::string(value));
    };
    // Several keys carry the opposite sense, hence the negations. With consent given and tracking
    // refused, row 4 sends consentStatus "True" and doNotTrack "True", while row 2 sends
    // hasUserConsent "True" and doNotSell "False".
    switch (row) {
      case 0: send("gdprConsent", TrueFalse(c)); send("personalisedAds", TrueFalse(c)); break;
      case 1: send("gdpr.consent", TrueFalse(c)); break;
      case 2: send("hasUserConsent", TrueFalse(c)); send("doNotSell", TrueFalse(!c)); break;
      case 3: send("consent", TrueFalse(c)); send("do_not_sell", TrueFalse(!c)); break;
      case 4: send("consentStatus", TrueFalse(c)); send("doNotTrack", TrueFalse(!t)); break;
      case 5: send("gdprStatus", TrueFalse(c)); send("gdprVersion", "3.1.0"); send("ccpaStatus", TrueFalse(c)); break;
      case 6: send("gdpr_consent_available", TrueFalse(c)); send("gdpr", c ? "1" : "0"); break;
      default: send("gdprConsent", TrueFalse(c)); break;
    }
    OrvCoreLog::Log(TAG, fmt::format("{} consent sent", r.network));
    return;
  }
}

void AdmobMediationProvider::ListenToNetwork(engine::AdsStandIn& ads) {
  // Read by InitInternal, to wire once, and by OnDestroy, which removes the listeners only if they
  // were set.
  listening_ = true;
  engine::Ref<AdmobMediationProvider> self(this);
  engine::MainThreadExecutor* mainThread = &engine().mainThread();  // lives as long as the engine
  // Taken here, on the main thread; it outlives the manager and refuses reports once it has gone.
  std::shared_ptr<Analytics::Internal::PaidEventPath> path = Analytics::OrvAnalyticsManager::Instance(engine()).paidPath();
  // Paid reports come on the network's thread: only the switch of the ad's format, a copy of the
  // handle, the path and the executor are touched there (the provider may be gone by then). The
  // impression's response is read into the record at once, on that thread, before the ad can go.
  auto paid = [self, posted = paidPosted_, mainThread, path](const engine::AdPaidValue& value) {
    CustomAdPaidEventArgs args = PaidEventArgs(value);
    // The switch for this format is written on the main thread and read here on the network's,
    // through the captured handle rather than through self.
    if ((*posted)[static_cast<size_t>(value.format)].load()) {
      mainThread->Post([self, path, args = std::move(args)] {
        // The provider is tested here and not earlier, because only now does the code run on the
        // main thread. A report whose provider has gone by then is dropped.
        if (self.get()) HandlePaidEvent(*path, args, true);
      });
    } else {
      // Direct: the path serialises it with every other report under its one lock.
      HandlePaidEvent(*path, args, false);
    }
  };
  // Wraps a member function as a listener. The provider is looked up at each call, not when the
  // listener is made, so a late event finds null instead of a destroyed object.
  auto on = [self](void (AdmobMediationProvider::*handler)()) {
    return [self, handler] {
      if (AdmobMediationProvider* me = self.get()) (me->*handler)();
    };
  };
  // The same for events that bring an error text; the text is not passed on to the handler.
  auto onError = [self](void (AdmobMediationProvider::*handler)()) {
    return [self, handler](const std::string&) {
      if (AdmobMediationProvider* me = self.get()) (me->*handler)();
    };
  };
  auto loaded = [self](OrvAdType adType) {
    return [self, adType] {
      if (AdmobMediationProvider* me = self.get()) me->OnLoaded(adType);
    };
  };
  auto failedToLoad = [self](OrvAdType adType) {
    return [self, adType](const std::string&) {
      if (AdmobMediationProvider* me = self.get()) me->OnFailedToLoad(adType);
    };
  };
  // No reward listener is set: an interstitial that stands in for a rewarded ad pays when it
  // closes, in OnAdClosedEvent.
  ads.SetListener(AdFormat::Interstitial,
                  {.onLoaded = loaded(OrvAdType::Interstitial),
                   .onFailedToLoad = failedToLoad(OrvAdType::Interstitial),
                   .onShown = on(&AdmobMediationProvider::OnAdOpeningEvent),
                   .onFailedToShow = onError(&AdmobMediationProvider::InterstitialAd_FailedToShow),
                   .onRewardEarned = {},
                   .onClosed = on(&AdmobMediationProvider::OnAdClosedEvent),
                   .onPaid = paid,
                   .onClicked = {}});
  ads.SetListener(AdFormat::Rewarded,
                  {.onLoaded = loaded(OrvAdType::RewardedVideo),
                   .onFailedToLoad = failedToLoad(OrvAdType::RewardedVideo),
                   .onShown = on(&AdmobMediationProvider::OnRewardedAdOpening),
                   .onFailedToShow = onError(&AdmobMediationProvider::OnRewardedAdFailedToShowEvent),
                   .onRewardEarned = on(&AdmobMediationProvider::OnRewardedUserEarnedRewardEvent),
                   .onClosed = on(&AdmobMediationProvider::OnRewardedAdClosedEvent),
                   .onPaid = paid,
                   .onClicked = {}});
  ads.SetListener(AdFormat::AppOpen,
                  {.onLoaded = loaded(OrvAdType::AppOpen),
                   .onFailedToLoad = failedToLoad(OrvAdType::AppOpen),
                   .onShown = on(&AdmobMediationProvider::HandleAdDidPresentFullScreenContent),
                   .onFailedToShow = onError(&AdmobMediationProvider::HandleAdFailedToPresentFullScreenContent),
                   .onRewardEarned = {},
                   .onClosed = on(&AdmobMediationProvider::HandleAdDidDismissFullScreenContent),
                   .onPaid = paid,
                   .onClicked = {}});
  // Opening and closing have no listeners here, so a banner never touches isAdOpen and the time
  // scale stays as it is. A click is what leads to OnBannerAdOpening.
  ads.SetListener(AdFormat::Banner, {.onLoaded = loaded(OrvAdType::Banner),
                                     .onFailedToLoad = failedToLoad(OrvAdType::Banner),
                                     .onShown = {},
                                     .onFailedToShow = {},
                                     .onRewardEarned = {},
                                     .onClosed = {},
                                     .onPaid = paid,
                                     .onClicked = on(&AdmobMediationProvider::OnBannerAdOpening)});
  ads.SetListener(AdFormat::Native, {.onLoaded = loaded(OrvAdType::Native),
                                     .onFailedToLoad = failedToLoad(OrvAdType::Native),
                                     .onShown = on(&AdmobMediationProvider::OnNativeAdOpening),
                                     .onFailedToShow = {},
                                     .onRewardEarned = {},
                                     .onClosed = [] { OrvCoreLog::Log(TAG, "OnNativeAdClosed"); },
                                     .onPaid = paid,
                                     .onClicked = on(&AdmobMediationProvider::OnNativeAdClicked)});
}

// Most listeners test the provider themselves, but a directly handled paid report does not, so it
// would go on reaching the analytics path until its listener is removed here.
void AdmobMediationProvider::OnDestroy() {
  // The network outlives the provider within the engine: stop it calling back.
  if (engine::AdsStandIn* ads = network(); ads && listening_)
    for (AdFormat format : engine::kMediationAdFormats) ads->SetListener(format, {});
}

// The two callbacks are stored before the routine starts, since a load it brings about may display
// a banner or native ad and answer them. They are answered again at later changes, such as a hide
// or a destroy.
void AdmobMediationProvider::StartAds(ResponseCallback<bool> bannerDisplayed, ResponseCallback<bool> nativeDisplayed) {
  bannerDisplayedCallback = std::move(bannerDisplayed);
  nativeDisplayedCallback = std::move(nativeDisplayed);
  StartRoutine(LoadAdsFirstTime());
}

engine::Routine AdmobMediationProvider::LoadAdsFirstTime() {
  // Ends without a retry: StartAds is meant to follow a finished start.
  if (!isInitialized) {
    OrvCoreLog::LogWarning(TAG, "AdProvider not initialized yet...");
    co_return;
  }
  // Staggered, in game time, so the first loads do not all hit the network in one frame.
  if (IsEnabled(OrvAdType::RewardedVideo)) {
    co_await engine::Wait(0.5);
    RequestAdInternal(OrvAdType::RewardedVideo, true);
  }
  if (IsEnabled(OrvAdType::Interstitial)) {
    co_await engine::Wait(2.0);
    RequestAdInternal(OrvAdType::Interstitial, true);
  }
  if (IsEnabled(OrvAdType::Banner)) {
    co_await engine::Wait(3.0);
    // Not marked as a first load, so the loaded and requested tests in RequestLoad apply to it.
    RequestAdInternal(OrvAdType::Banner, false);
  }
  if (IsEnabled(OrvAdType::AppOpen)) {
    co_await engine::Wait(3.0);
    RequestAdInternal(OrvAdType::AppOpen, true);
  }
  if (IsEnabled(OrvAdType::Native)) {
    co_await engine::Wait(2.0);
    RequestAdInternal(OrvAdType::Native, true);
  }
}

// ---- requests ----

bool& AdmobMediationProvider::RequestedFlag(OrvAdType adType) {
  switch (adType) {
    case OrvAdType::Interstitial: return isIAdRequested;
    case OrvAdType::RewardedVideo: return isRAdRequested;
    case OrvAdType::AppOpen: return isAppOpenAdRequested;
    case OrvAdType::Banner: return isBannerAdRequested;
    default: return isNativeAdRequested;
  }
}

// RequestLoad raises the count for each load it starts and OnLoaded sets it to 0, so it counts the
// tries since the last success.
int& AdmobMediationProvider::RetryAttempts(OrvAdType adType) {
  switch (adType) {
    case OrvAdType::Interstitial: return interstitialAdRetryAttempts;
    case OrvAdType::RewardedVideo: return rewardedAdRetryAttempts;
    case OrvAdType::AppOpen: return appOpenAdRetryAttempts;
    case OrvAdType::Banner: return bannerAdRetryAttempts;
    default: return nativeAdRetryAttempts;
  }
}

// The wait for one try; RequestLoad multiplies it by the number of tries.
float AdmobMediationProvider::RetryDelay(OrvAdType adType) const {
  switch (adType) {
    case OrvAdType::Interstitial: return interstitialRetryDelay();
    case OrvAdType::RewardedVideo: return rewardedRetryDelay();
    case OrvAdType::AppOpen: return appOpenRetryDelay();
    case OrvAdType::Banner: return bannerRetryDelay();
    default: return nativeRetryDelay();
  }
}

void AdmobMediationProvider::RequestAdInternal(OrvAdType adType, bool isFirstLoad) {
  // The connection is tested at each request. Without one the call comes round again after
  // LoadCall_InitWaitDelay with the same arguments.
  if (OrvCoreSDK::IsNetworkConnectivity()) return RequestAd(adType, isFirstLoad);
  // Offline: each call keeps its own chain; once the network is back the duplicates stop at
  // the type's requested flag.
  Invoke("RequestAdInternal", LoadCall_InitWaitDelay, [this, adType, isFirstLoad] {
    RequestAdInternal(adType, isFirstLoad);
  });
}

void AdmobMediationProvider::RequestInterstitialAd(bool firstLoad) {
  CheckInitAfterDelay();  // before the enabled test, as the other types do not
  if (!IsEnabled(OrvAdType::Interstitial)) return;
  RequestLoad(OrvAdType::Interstitial, firstLoad);
}

void AdmobMediationProvider::RequestRewardedAd(bool firstLoad) {
  if (!IsEnabled(OrvAdType::RewardedVideo)) return;
  CheckInitAfterDelay();
  RequestLoad(OrvAdType::RewardedVideo, firstLoad);
}

void AdmobMediationProvider::RequestAppOpenAd(bool firstLoad) {
  if (!IsEnabled(OrvAdType::AppOpen)) return;
  CheckInitAfterDelay();
  RequestLoad(OrvAdType::AppOpen, firstLoad);
}

void AdmobMediationProvider::RequestBannerAd(bool firstLoad) {
  if (!IsEnabled(OrvAdType::Banner)) return;
  CheckInitAfterDelay();
  // The layout is asked for only on a ready provider. Before that RequestLoad puts the request
  // off, and the test is made when it comes back. A missing layout ends the request with no retry.
  if (isInitialized && !bannerAdUtils) {
    OrvCoreLog::LogWarning(
        TAG, "RequestBannerAd, BannerAdUtils not defined, call InitializeBannerAd() first, returning now");
    return;
  }
  RequestLoad(OrvAdType::Banner, firstLoad);
}

void AdmobMediationProvider::RequestNativeAd(bool firstLoad) {
  if (!IsEnabled(OrvAdType::Native)) return;
  CheckInitAfterDelay();
  // As for the banner: a ready provider with no layout set turns the request away, and it has to
  // be made again after InitializeNativeAd.
  if (isInitialized && !nativeAdUtils) {
    OrvCoreLog::LogWarning(
        TAG, "RequestNativeAd, NativeAdUtils not defined, call InitializeNativeAd() first, returning now");
    return;
  }
  RequestLoad(OrvAdType::Native, firstLoad);
}

// Starts a load or puts it off. A ready provider drops the request if an ad is there or on its
// way; an open ad or an unfinished start leads to the timer at the end.
void AdmobMediationProvider::RequestLoad(OrvAdType adType, bool isFirstCall) {
  const RequestLines lines = LinesOf(adType);
  const bool viewType = adType == OrvAdType::Banner || adType == OrvAdType::Native;
  if (isInitialized) {
    // A banner or native first call loads again: its routine replaces the view.
    if (!(viewType && isFirstCall)) {
      if (IsAdLoaded(adType)) return OrvCoreLog::Log(TAG, lines.loaded);
      if (RequestedFlag(adType)) return OrvCoreLog::Log(TAG, lines.requested);
    }
    if (!AnyAdOpen()) {
      // Set before the routine's wait, not when the load goes out, so requests that come during
      // the wait are turned away as well.
      RequestedFlag(adType) = true;
      const int attempts = ++RetryAttempts(adType);
      // The wait grows with each failure. If RetryDelay gave 5 seconds, a first call would wait 1
      // second, and after its failure the second try 5 * 2 = 10. The first call raises the count
      // too, which is why the next factor is 2.
      const double delay = isFirstCall ? 1.0 : static_cast<double>(RetryDelay(adType)) * attempts;
      StartRoutine(LoadRoutine(adType, delay));
      return;
    }
    OrvCoreLog::Log(TAG, lines.adOpen);
  } else {
    OrvCoreLog::Log(TAG, lines.notInitialised);
  }
  // Tried again later (game time, so an open ad has closed by then).
  Invoke("RequestAdInternal", LoadCall_InitWaitDelay, [this, adType, isFirstCall, viewType] {
    // Interstitials go straight to their own request method and skip the connection test of
    // RequestAdInternal.
    if (adType == OrvAdType::Interstitial) return RequestInterstitialAd(false);
    // Banner, native and rewarded requests keep their first-call mark, which decides the wait and,
    // for the views, whether a loaded ad is replaced. An app-open request comes back as a later
    // call.
    RequestAdInternal(adType, viewType ? isFirstCall : adType == OrvAdType::RewardedVideo && isFirstCall);
  });
}

// Carries out one load after its wait. Network, placement id and layout are looked up after the
// wait, so a change made meanwhile still counts.
engine::Routine AdmobMediationProvider::LoadRoutine(OrvAdType adType, double delay) {
  co_await engine::Wait(delay);
  engine::AdsStandIn* ads = network();
  const std::optional<AdFormat> format = FormatOf(adType);
  if (!ads || !format) co_return;
  OrvCoreLog::Log(TAG, LinesOf(adType).routine);
  AdEvent(adType, OrvAdAction::Request);
  const std::string adUnitId = GetPlacementId(adType);
  ads->Destroy(*format);  // the previous ad of the type goes first
  if (adType == OrvAdType::Banner && bannerAdUtils) {
    // Adaptive: the device's safe width; fixed: the given width, whole points.
    const float width = bannerAdUtils->IsAdaptive() ? engine::Screen::Of(engine()).safeArea().width
                                                    : static_cast<float>(static_cast<int>(bannerAdUtils->BannerWidth()));
    // Kept with the position already translated to the engine's own values.
    lastBannerRequest_ = {width, GetAdmobAdPosition(bannerAdUtils->BannerPosition())};
    (*paidPosted_)[static_cast<size_t>(*format)].store(invokesCallbacksOnMainThread());
  }
  if (adType == OrvAdType::Native && !nativeAdUtils) {
    // The default stays stored, so DisplayLoadedNative and later requests use the same layout.
    nativeAdUtils = NativeAdUtils();
    OrvCoreLog::LogWarning(TAG, "RequestNativeAd, size settings not found, going with default");
  }
  ads->Load(*format, adUnitId);
}

// Says whether an ad of this type could be shown now. A missing network, an unfinished start or a
// switched-off type all answer false, so a true answer also proves that network() is not null.
bool AdmobMediationProvider::IsAdLoaded(OrvAdType adType, bool mayFallBack) const {
  const engine::AdsStandIn* ads = network();
  const std::optional<AdFormat> format = FormatOf(adType);
  if (!ads || !format || !isInitialized || !IsEnabled(adType)) return false;
  // A banner or native ad already on screen counts as loaded too; otherwise RequestLoad would
  // fetch a replacement for a view in use.
  const bool loaded = ads->IsLoaded(*format) || (!IsFullScreen(*format) && ads->IsVisible(*format));
  // The fallback ends after one step, since the second call asks about an interstitial and this
  // line acts only on a rewarded ad.
  if (!loaded && mayFallBack && adType == OrvAdType::RewardedVideo) return IsAdLoaded(OrvAdType::Interstitial);
  return loaded;
}

// Returns an empty string, with an error logged, when the settings, the store or the id itself is
// missing.
std::string AdmobMediationProvider::GetPlacementId(OrvAdType adType) const {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!settings) {
    OrvCoreLog::LogError(TAG, "providerSettings is null");
    return {};
  }
  if (settings->currentStore == ::OrvCore::Utilities::PublishingStores::None) {
    OrvCoreLog::LogError(TAG, "current store is set to none");
    return {};
  }
  std::string id = settings->admobSettings.GetAdPlacementIds(settings->currentStore, adType);
  if (id.empty())
    OrvCoreLog::LogError(TAG, fmt::format("Ad placement ID is null or empty for store : {}, adType: {}",
                                          engine::EnumName(settings->currentStore), engine::EnumName(adType)));
  return id;
}

// ---- load results ----

void AdmobMediationProvider::OnLoaded(OrvAdType adType) {
  const std::optional<AdFormat> format = FormatOf(adType);
  // Fixes for this ad whether its paid reports are posted or handled directly. The banner is left
  // out because LoadRoutine has set its switch already, before the load.
  if (format && adType != OrvAdType::Banner)
    (*paidPosted_)[static_cast<size_t>(*format)].store(invokesCallbacksOnMainThread());
  // The load is over and the row of failures with it: the next request is let through and its wait
  // starts again from one try.
  RequestedFlag(adType) = false;
  RetryAttempts(adType) = 0;
  // Both the network and the format are tested before the lookup; the text goes into the
  // interstitial's log line only.
  const std::string response = network() && format ? network()->ResponseAdapter(*format) : std::string();
  switch (adType) {
    case OrvAdType::Interstitial:
      OrvCoreLog::Log(TAG, "Interstitial ad loaded with response : " + response);
      OrvCoreLog::Log(TAG, "OnAdLoadedEvent:iAD");
      break;
    case OrvAdType::RewardedVideo: OrvCoreLog::Log(TAG, "OnRewardedAdLoadedEvent"); break;
    case OrvAdType::AppOpen: OrvCoreLog::Log(TAG, "OnAdLoadedEvent:AppOpenAd"); break;
    case OrvAdType::Banner: OrvCoreLog::Log(TAG, "OnBannerAdLoaded"); break;
    default: OrvCoreLog::Log(TAG, "OnNativeAdLoaded"); break;
  }
  AdEvent(adType, OrvAdAction::Loaded);
  // Views put themselves on screen once loaded, if they are wanted; full-screen ads wait for a
  // show call.
  if (adType == OrvAdType::Banner) DisplayLoadedBanner();
  if (adType == OrvAdType::Native) DisplayLoadedNative();
}

void AdmobMediationProvider::OnFailedToLoad(OrvAdType adType) {
  // Cleared first, because RequestLoad would otherwise drop the retry below as already requested.
  // The count of tries is left alone, so that the wait grows.
  RequestedFlag(adType) = false;
  switch (adType) {
    case OrvAdType::Interstitial: OrvCoreLog::Log(TAG, "OnInterstitialFailedToLoad"); break;
    case OrvAdType::AppOpen: OrvCoreLog::Log(TAG, "OnAdFailedToLoadEvent:AppOpenAd"); break;
    case OrvAdType::Banner: OrvCoreLog::Log(TAG, "OnBannerAdFailedToLoad"); break;
    case OrvAdType::Native: OrvCoreLog::Log(TAG, "OnNativeAdFailedToLoad"); break;
    default: break;
  }
  AdEvent(adType, OrvAdAction::NoInventory);
  // Must come before the new request: the destroy methods clear the requested flag, and afterwards
  // they would clear it for the retry as well.
  if (adType == OrvAdType::Banner) DestroyBannerAd();
  if (adType == OrvAdType::Native) DestroyNativeAd();
  RequestAdInternal(adType, false);  // waits the retry delay times the attempts
}

// ---- interstitial ----

void AdmobMediationProvider::ShowInterstitialAd(ResponseCallback<bool> closedCallback, std::string_view placement,
                                                ResponseCallback<bool> reward) {
  // The gates run from switched off through not ready, not loaded and time cap to an ad already
  // open. Each one that refuses hands both callbacks to ReportFailure and returns, so the code
  // below them still owns both.
  if (!IsEnabled(OrvAdType::Interstitial))
    return ReportFailure(OrvAdType::Interstitial, std::move(closedCallback), std::move(reward));
  OrvCoreLog::Log(TAG, "ShowInterstitialAd:Show");
  AdEvent(OrvAdType::Interstitial, OrvAdAction::Show, placement);
  CheckInitAfterDelay();
  if (!isInitialized) {
    AdEvent(OrvAdType::Interstitial, OrvAdAction::AwaitingInit, placement);
    ReportFailure(OrvAdType::Interstitial, std::move(closedCallback), std::move(reward));
    // Asked for after the caller has its failure. The ad that comes of it is for a later show;
    // this one is not resumed.
    return RequestAdInternal(OrvAdType::Interstitial, false);
  }
  if (!IsAdLoaded(OrvAdType::Interstitial)) {
    OrvCoreLog::Log(TAG, "iAd:Not Loaded");
    AdEvent(OrvAdType::Interstitial, OrvAdAction::AwaitingLoad, placement);
    ReportFailure(OrvAdType::Interstitial, std::move(closedCallback), std::move(reward));
    return RequestAdInternal(OrvAdType::Interstitial, false);
  }
  const OrvAdsManager* manager = handler();
  if (reward && manager && !manager->ValidateInterstitialTimeCap()) {
    OrvCoreLog::Log(TAG, "ShowInterstitialAd, time cap, returning call");
    AdEvent(OrvAdType::Interstitial, OrvAdAction::TimeCapped, placement);
    return ReportFailure(OrvAdType::Interstitial, std::move(closedCallback), std::move(reward));
  }
  if (AnyAdOpen()) {
    OrvCoreLog::Log(TAG, "ShowInterstitialAd, An Ad is open, returning call");
    AdEvent(OrvAdType::Interstitial, OrvAdAction::FailShowAdOpen, placement);
    return ReportFailure(OrvAdType::Interstitial, std::move(closedCallback), std::move(reward));
  }
  // Stored before Show, so that a listener called during Show already finds them.
  StoreCallbacks(std::move(closedCallback), std::move(reward));
  OrvCoreLog::Log(TAG, "ShowInterstitialAd:Shown");
  AdEvent(OrvAdType::Interstitial, OrvAdAction::WillShow, placement);
  currentiAdPlacement = std::string(placement);
  // Also set before Show: a failure reported during the call sets it to false, and setting it
  // afterwards would leave Update holding the game at time scale 0.
  isAdOpen = true;
  // No null test is needed, since IsAdLoaded above answers false without a network.
  network()->Show(AdFormat::Interstitial, placement);
  isIAdRequested = false;
}

void AdmobMediationProvider::OnAdOpeningEvent() {
  OrvCoreLog::Log(TAG, "OnAdOpeningEvent:iAD");
  AdEvent(OrvAdType::Interstitial, OrvAdAction::Displaying);
  currentiAdPlacement.clear();
}

// Notes the end of the ad and leaves the callbacks to the next Update, which answers the reward
// before the closed one.
void AdmobMediationProvider::OnAdClosedEvent() {
  OrvCoreLog::Log(TAG, "OnAdClosedEvent:iAD");
  // Must come before the request below, because RequestLoad starts nothing while an ad counts as
  // open.
  isAdOpen = false;
  if (rewardCallback) rewardedCallbackCalled = true;  // an interstitial in place of a rewarded ad pays when it closes
  isAdClosed = true;
  // Unscaled, because Update holds the time scale at 0 during an ad. ShowAppOpenAd measures its
  // distance to other ads from here.
  lastOtherAdClosedTime = time().unscaledTime;
  RequestInterstitialAd(false);
  AdEvent(OrvAdType::Interstitial, OrvAdAction::Closed);
}

void AdmobMediationProvider::InterstitialAd_FailedToShow() {
  OrvCoreLog::Log(TAG, "OnInterstitialFailedToShowEvent");
  // The ad that failed no longer counts as requested, so another load can be asked for.
  isIAdRequested = false;
  isAdOpen = false;
  AdEvent(OrvAdType::Interstitial, OrvAdAction::FailedToOpen);
  GiveBackTimeScale();  // the chain answers now: the game must hear it with its own time scale
  // The callbacks go to the failure chain, which answers them; none stays behind for the
  // frame step, so the caller never hears a second answer (true) for the same request.
  ResponseCallback<bool> closed = std::move(adClosedCallback);
  ResponseCallback<bool> reward = std::move(rewardCallback);
  adClosedCallback = nullptr;
  rewardCallback = nullptr;
  ReportFailure(OrvAdType::Interstitial, std::move(closed), std::move(reward));
}

// ---- rewarded ----

void AdmobMediationProvider::ShowRewardedAd(ResponseCallback<bool> reward, ResponseCallback<bool> closedCallback,
                                            std::string_view placement) {
  // The reward callback comes first in this method's parameters and second in those of
  // ShowInterstitialAd. Both have the same type, so a swapped pair compiles without a word.
  if (!IsEnabled(OrvAdType::RewardedVideo))
    return ReportFailure(OrvAdType::RewardedVideo, std::move(closedCallback), std::move(reward));
  CheckInitAfterDelay();
  OrvCoreLog::Log(TAG, "ShowRewardedAd");
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::Show, placement);
  if (!isInitialized) {
    OrvCoreLog::Log(TAG, "ShowRewardedAd:, wont show iAD, Init not done");
    AdEvent(OrvAdType::RewardedVideo, OrvAdAction::AwaitingInit, placement);
    ReportFailure(OrvAdType::RewardedVideo, std::move(closedCallback), std::move(reward));
    // As with interstitials, the failure is reported first and the load serves a later show.
    return RequestAdInternal(OrvAdType::RewardedVideo, false);
  }
  if (!IsAdLoaded(OrvAdType::RewardedVideo)) {
    AdEvent(OrvAdType::RewardedVideo, OrvAdAction::AwaitingLoad, placement);
    ReportFailure(OrvAdType::RewardedVideo, std::move(closedCallback), std::move(reward));
    return RequestAdInternal(OrvAdType::RewardedVideo, false);
  }
  if (AnyAdOpen()) {
    OrvCoreLog::Log(TAG, "ShowRewardedAd, An Ad is open, returning call");
    AdEvent(OrvAdType::RewardedVideo, OrvAdAction::FailShowAdOpen, placement);
    return ReportFailure(OrvAdType::RewardedVideo, std::move(closedCallback), std::move(reward));
  }
  OrvCoreLog::Log(TAG, "ShowRewardedAd : Showing");
  // Replaces both slots and raises the generation, which cuts off the not-earned timer of an
  // earlier rewarded ad.
  StoreCallbacks(std::move(closedCallback), std::move(reward));
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::WillShow, placement);
  currentrAdPlacement = std::string(placement);
  isAdOpen = true;
  network()->Show(AdFormat::Rewarded, placement);
}

void AdmobMediationProvider::OnRewardedUserEarnedRewardEvent() {
  OrvCoreLog::Log(TAG, "OnRewardedUserEarnedRewardEvent");
  // Only a mark: Update pays the reward at the next frame. With no callback waiting it stays
  // unset, so it cannot pay out for a later show.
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
  // Cleared before the new request further down, which would be put off if this ad still counted
  // as open.
  isAdOpen = false;
  isAdClosed = true;
  lastOtherAdClosedTime = time().unscaledTime;
  currentrAdPlacement.clear();
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::Closed);
  RequestAdInternal(OrvAdType::RewardedVideo, false);
  // Real time: the game behind the ad may be paused. Only this ad's reward callback hears it.
  DelayRealtime(kRewardNotEarnedSeconds, [this, generation = rewardGeneration_] {
    // The reward event may come after the close, so the slot gets some time before it hears false.
    // If the reward came in time, Update has already answered true and emptied the slot, and the
    // caller hears nothing more.
    if (generation == rewardGeneration_) RewardNotEarnedCallback();
  });
}

void AdmobMediationProvider::OnRewardedAdFailedToShowEvent() {
  OrvCoreLog::Log(TAG, "OnRewardedAdFailedToShowEvent");
  isRAdRequested = false;
  isAdOpen = false;
  AdEvent(OrvAdType::RewardedVideo, OrvAdAction::FailedToOpen);
  GiveBackTimeScale();  // the chain answers now: the game must hear it with its own time scale
  // Both slots are emptied before the report. The failure chain may show another ad, which fills
  // them anew, and clearing them afterwards would lose its callbacks.
  ResponseCallback<bool> closed = std::move(adClosedCallback);
  ResponseCallback<bool> reward = std::move(rewardCallback);
  adClosedCallback = nullptr;
  rewardCallback = nullptr;
  ReportFailure(OrvAdType::RewardedVideo, std::move(closed), std::move(reward));
}

void AdmobMediationProvider::RewardNotEarnedCallback() {
  // Cleared with the answer, so no mark is left that Update would apply to the next callback in
  // the slot.
  rewardedCallbackCalled = false;
  TakeAndAnswer(rewardCallback, false);
}

void AdmobMediationProvider::RewardEarnedCallback() {
  rewardedCallbackCalled = false;
  TakeAndAnswer(rewardCallback, true);
}

// Answers at once with the given status, where RewardedCallback only sets the mark and leaves the
// answer to Update.
void AdmobMediationProvider::InvokeAndResetRewardedCallback(bool rewardStatus) {
  rewardedCallbackCalled = false;
  TakeAndAnswer(rewardCallback, rewardStatus);
}

void AdmobMediationProvider::RewardedCallback() {
  if (rewardCallback) rewardedCallbackCalled = true;
}

// ---- app-open ----

void AdmobMediationProvider::ShowAppOpenAd(ResponseCallback<bool> closedCallback) {
  if (!IsEnabled(OrvAdType::AppOpen)) return;
  AdEvent(OrvAdType::AppOpen, OrvAdAction::Show);
  CheckInitAfterDelay();
  if (!isInitialized) {
    OrvCoreLog::Log(TAG, "ShowAppOpenAd, AppOpenAd not loaded or Adsmanager not init, returning now");
    AdEvent(OrvAdType::AppOpen, OrvAdAction::AwaitingInit);
    ReportFailure(OrvAdType::AppOpen, nullptr, nullptr);
    return RequestAdInternal(OrvAdType::AppOpen, false);
  }
  if (!IsAdLoaded(OrvAdType::AppOpen)) {
    OrvCoreLog::Log(TAG, "ShowAppOpenAd, AppOpenAd not loaded, returning now");
    AdEvent(OrvAdType::AppOpen, OrvAdAction::AwaitingLoad);
    ReportFailure(OrvAdType::AppOpen, nullptr, nullptr);
    return RequestAdInternal(OrvAdType::AppOpen, false);
  }
  if (AnyAdOpen()) {
    OrvCoreLog::Log(TAG, "ShowAppOpenAd, An Ad is open, returning call");
    AdEvent(OrvAdType::AppOpen, OrvAdAction::FailShowAdOpen);
    return ReportFailure(OrvAdType::AppOpen, nullptr, nullptr);
  }
  // Unscaled time, so the pauses made for ads do not stretch the two intervals below.
  const double now = time().unscaledTime;
  const char* gate = nullptr;
  // Two distances are kept: one from the last app-open show, one from the last close of an
  // interstitial or rewarded ad. An app-open ad's own close does not move the second. If both
  // apply, the first gives the log line.
  if (now - lastOpenAdShowTime < kAppOpenMinInterval) {
    gate = "ShowAppOpenAd, Cant show AppOpenAd, 10 seconds delay";
  } else if (now - lastOtherAdClosedTime < kAppOpenAfterOtherAds) {
    gate = "ShowAppOpenAd, Cant show AppOpenAd, due to OpenAd-otherAds time delay";
  }
  if (gate) {
    OrvCoreLog::Log(TAG, gate);
    AdEvent(OrvAdType::AppOpen, OrvAdAction::TimeCapped);
    return ReportFailure(OrvAdType::AppOpen, nullptr, nullptr);
  }
  isAdOpen = true;
  isAppOpenAdRequested = false;
  // Taken when the ad is shown, not when it closes, so its time on screen counts towards the
  // interval.
  lastOpenAdShowTime = now;
  AdEvent(OrvAdType::AppOpen, OrvAdAction::WillShow);
  // The null reward empties that slot as well, so an unanswered callback of an earlier ad cannot
  // be paid by this one.
  StoreCallbacks(std::move(closedCallback), nullptr);
  OrvCoreLog::Log(TAG, "ShowAppOpenAd");
  network()->Show(AdFormat::AppOpen);
}

void AdmobMediationProvider::HandleAdDidPresentFullScreenContent() {
  OrvCoreLog::Log(TAG, "HandleAdDidPresentFullScreenContent:appOpenAd");
  isAppOpenAdRequested = false;
  AdEvent(OrvAdType::AppOpen, OrvAdAction::Displaying);
}

void AdmobMediationProvider::HandleAdDidDismissFullScreenContent() {
  OrvCoreLog::Log(TAG, "HandleAdDidDismissFullScreenContent:appOpenAd");
  // Has to precede the request at the end, which RequestLoad would put off while an ad is open.
  // The closed callback hears true at the next Update.
  isAdOpen = false;
  isAppOpenAdRequested = false;
  isAdClosed = true;
  AdEvent(OrvAdType::AppOpen, OrvAdAction::Closed);
  RequestAdInternal(OrvAdType::AppOpen, false);
}

void AdmobMediationProvider::HandleAdFailedToPresentFullScreenContent() {
  OrvCoreLog::Log(TAG, "HandleAdFailedToPresentFullScreenContent:appOpenAd");
  isAppOpenAdRequested = false;
  isAdOpen = false;
  AdEvent(OrvAdType::AppOpen, OrvAdAction::FailedToOpen);
  GiveBackTimeScale();  // the chain answers now: the game must hear it with its own time scale
  // It was never on screen: its closed callback hears false, once.
  TakeAndAnswer(adClosedCallback, false);
  // The chain gets no callbacks, because the caller was answered just above; passing them on would
  // bring a second answer.
  ReportFailure(OrvAdType::AppOpen, nullptr, nullptr);
}

// ---- banner ----

engine::AdPosition AdmobMediationProvider::GetAdmobAdPosition(OrvAdPosition position) {
  switch (position) {
    case OrvAdPosition::BottomLeft: return engine::AdPosition::BottomLeft;
    case OrvAdPosition::BottomRight: return engine::AdPosition::BottomRight;
    case OrvAdPosition::TopCenter: return engine::AdPosition::Top;
    case OrvAdPosition::TopLeft: return engine::AdPosition::TopLeft;
    case OrvAdPosition::TopRight: return engine::AdPosition::TopRight;
    default: return engine::AdPosition::Bottom;  // BottomCenter and anything outside the list
  }
}

// Lets the three fixed ratios through and turns anything else into Any, so the result is always
// one of these four.
OrvNativeMediaAspectRatio AdmobMediationProvider::GetNativeAdMediaAspectRatio(OrvNativeMediaAspectRatio ratio) {
  switch (ratio) {
    case OrvNativeMediaAspectRatio::Landscape:
    case OrvNativeMediaAspectRatio::Portrait:
    case OrvNativeMediaAspectRatio::Square:
      return ratio;
    default: return OrvNativeMediaAspectRatio::Any;
  }
}

// Any style other than Medium gets the small template.
std::string_view AdmobMediationProvider::NativeTemplateId(OrvNativeTemplateStyle style) {
  return style == OrvNativeTemplateStyle::Medium ? "medium" : "small";
}

void AdmobMediationProvider::DisplayLoadedBanner() {
  engine::AdsStandIn* ads = network();
  // The load may be gone by the time this runs, so it is tested again instead of relying on the
  // caller.
  if (!ads || !IsAdLoaded(OrvAdType::Banner)) return ReportFailure(OrvAdType::Banner, nullptr, nullptr);
  if (canShowBanner) {
    AdEvent(OrvAdType::Banner, OrvAdAction::WillShow);
    OrvCoreLog::Log(TAG, "ShowBanner");
    ads->Show(AdFormat::Banner);
    Answer(bannerDisplayedCallback, true);
    return;
  }
  // A banner that nobody wants yet is hidden, not destroyed: ShowBannerAd can then bring it up
  // without another load.
  ads->Hide(AdFormat::Banner);
  Answer(bannerDisplayedCallback, false);
  OrvCoreLog::LogWarning(TAG, "ShowBanner, BannerAd is hidden, call ShowBannerAd() first.");
}

void AdmobMediationProvider::OnBannerAdOpening() {
  OrvCoreLog::Log(TAG, "OnBannerAdOpening");
  if (OrvAdsManager* manager = handler()) manager->OnBannerAdClicked();
}

void AdmobMediationProvider::ShowBannerAd() {
  if (!IsEnabled(OrvAdType::Banner)) return ReportFailure(OrvAdType::Banner, nullptr, nullptr);
  CheckInitAfterDelay();
  // The wish is set before the loaded test, because DisplayLoadedBanner reads it. It also outlasts
  // this call: a banner that loads later is shown on the strength of it.
  canShowBanner = true;
  if (isInitialized && IsAdLoaded(OrvAdType::Banner)) return DisplayLoadedBanner();
  if (isInitialized) {
    AdEvent(OrvAdType::Banner, OrvAdAction::AwaitingLoad);
    ReportFailure(OrvAdType::Banner, nullptr, nullptr);
    Answer(bannerDisplayedCallback, false);
  } else {
    AdEvent(OrvAdType::Banner, OrvAdAction::AwaitingInit);
    ReportFailure(OrvAdType::Banner, nullptr, nullptr);
  }
  RequestAdInternal(OrvAdType::Banner, false);  // shown by itself when it loads, since the wish is set
}

void AdmobMediationProvider::HideBannerAd() {
  // Withdrawn before any test, so a banner whose load is still under way stays hidden when it
  // arrives.
  canShowBanner = false;
  Answer(bannerDisplayedCallback, false);
  engine::AdsStandIn* ads = network();
  if (ads && IsEnabled(OrvAdType::Banner) && isInitialized) ads->Hide(AdFormat::Banner);
}

// Leaves canShowBanner alone: if a banner was wanted, the next one to load shows itself.
void AdmobMediationProvider::DestroyBannerAd() {
  if (engine::AdsStandIn* ads = network()) ads->Destroy(AdFormat::Banner);
  isBannerAdRequested = false;  // a load under way went with the view
  Answer(bannerDisplayedCallback, false);
}

// ---- native ----

void AdmobMediationProvider::OnNativeAdClicked() {
  OrvCoreLog::Log(TAG, "OnNativeAdClicked");
  if (OrvAdsManager* manager = handler()) manager->OnNativeAdClicked();
}

void AdmobMediationProvider::OnNativeAdOpening() {
  OrvCoreLog::Log(TAG, "OnNativeAdOpening");
  AdEvent(OrvAdType::Native, OrvAdAction::Displaying);
}

void AdmobMediationProvider::DisplayLoadedNative() {
  // An unwanted native ad stays loaded and is not displayed; ShowNativeAd picks it up from there.
  if (!canShowNative)
    return OrvCoreLog::LogWarning(TAG, "DisplayLoadedNative, NativeAd is hidden, call ShowNativeAd() first.");
  if (!IsEnabled(OrvAdType::Native)) return ReportFailure(OrvAdType::Native, nullptr, nullptr);
  engine::AdsStandIn* ads = network();
  if (!ads) return;
  AdEvent(OrvAdType::Native, OrvAdAction::WillShow);
  OrvCoreLog::Log(TAG, "DisplayLoadedNative");
  // A copy of the layout, or the default one if none was set, so the fields below need no test.
  const NativeAdUtils layout = nativeAdUtils.value_or(NativeAdUtils());
  lastNativeRender_ = {std::string(NativeTemplateId(layout.NativeTemplateStyle())), layout.Width(), layout.Height(),
                       GetAdmobAdPosition(layout.NativeAdPosition())};
  ads->Show(AdFormat::Native);
  Answer(nativeDisplayedCallback, true);
}

void AdmobMediationProvider::ShowNativeAd() {
  if (!IsEnabled(OrvAdType::Native)) return ReportFailure(OrvAdType::Native, nullptr, nullptr);
  CheckInitAfterDelay();
  // Set first, so that a native ad arriving after this call passes the test in
  // DisplayLoadedNative.
  canShowNative = true;
  if (isInitialized && IsAdLoaded(OrvAdType::Native)) return DisplayLoadedNative();
  if (isInitialized) {
    AdEvent(OrvAdType::Native, OrvAdAction::AwaitingLoad);
    ReportFailure(OrvAdType::Native, nullptr, nullptr);
    Answer(nativeDisplayedCallback, false);
  } else {
    AdEvent(OrvAdType::Native, OrvAdAction::AwaitingInit);
    ReportFailure(OrvAdType::Native, nullptr, nullptr);
  }
  RequestAdInternal(OrvAdType::Native, false);
}

void AdmobMediationProvider::HideNativeAd() {
  canShowNative = false;
  engine::AdsStandIn* ads = network();
  // The wish is already withdrawn at this point. Without a loaded ad there is nothing to take off
  // the screen, and the displayed callback is not called.
  if (!ads || !IsEnabled(OrvAdType::Native) || !isInitialized || !IsAdLoaded(OrvAdType::Native)) return;
  ads->Hide(AdFormat::Native);
  Answer(nativeDisplayedCallback, false);
}

void AdmobMediationProvider::DestroyNativeAd() {
  if (engine::AdsStandIn* ads = network()) ads->Destroy(AdFormat::Native);
  // The destroyed view took any load with it; a flag left set would make RequestLoad drop the next
  // request that is not a first call.
  isNativeAdRequested = false;
  Answer(nativeDisplayedCallback, false);
}

// ---- paid revenue ----

CustomAdPaidEventArgs AdmobMediationProvider::PaidEventArgs(const engine::AdPaidValue& value) {
  // Micros to currency units in single precision, as the network's value is reported.
  const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
  // A report of 2500 micros becomes 0.0025 in its own currency. An empty network name is replaced,
  // so that the record names a source.
  return CustomAdPaidEventArgs(SupportedMediations::GoogleMobileAds, revenue, value.adUnitId, value.currencyCode,
                               value.precision, value.networkName.empty() ? "admob" : value.networkName,
                               TypeOf(value.format));
}

void AdmobMediationProvider::HandlePaidEvent(Analytics::Internal::PaidEventPath& path,
                                             const CustomAdPaidEventArgs& args, bool posted) {
  // Works from its arguments alone, since it may run on the network's thread when the provider is
  // already gone.
  const PaidHandlerNames names = PaidHandlersOf(args.Adtype());
  OrvCoreLog::Log(TAG, posted ? names.posted : names.direct, true);
  Analytics::OrvAnalyticsManager::LogAdPaidEvent(path, &args);
}

// ---- frame step ----

void AdmobMediationProvider::GiveBackTimeScale() {
  // Acts only while this provider holds the time scale, so a second call does nothing and cannot
  // undo a change the game has made since.
  if (!isTimeScaleChanged) return;
  engine().SetTimeScale(timeScaleBeforeAd_);
  isTimeScaleChanged = false;
}

void AdmobMediationProvider::Update() {
  // The reward comes before the closed callback further down, so a caller that waits for both
  // learns of its reward first. The mark is cleared before the answer, as the callback may start
  // another ad.
  if (rewardedCallbackCalled) {
    rewardedCallbackCalled = false;
    TakeAndAnswer(rewardCallback, true);
  }
  if (isAdOpen) {
    // Saved only in the first frame of an open ad; a later frame would save the 0 set below. A
    // game running at 0.5 is held at 0 and gets 0.5 back.
    if (!isTimeScaleChanged) timeScaleBeforeAd_ = engine().timeScale();
    isTimeScaleChanged = true;
    // Set again in each frame, so a change made elsewhere during the ad does not start the game
    // behind it.
    engine().SetTimeScale(0.0f);
  } else {
    GiveBackTimeScale();
  }
  if (isAdClosed) {
    isAdClosed = false;
    // Usually done by the branch above already. It matters when another ad has opened since the
    // close: the closed callback still hears the game at its own time scale, and the next frame
    // stops it again.
    GiveBackTimeScale();
    TakeAndAnswer(adClosedCallback, true);
  }
}

}  // namespace OrvCore::Advertisement::Internal
