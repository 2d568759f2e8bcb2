/*
 * Routes the game's ad requests to OrvCoreSDK and adds two ads of its own, loaded straight from
 * engine::AdsStandIn: a fallback interstitial for when the SDK shows none, and a square banner.
 * Requests arrive as events wired up in OnEnable, and the caller's continuation travels with them
 * until an ad closes, fails or is refused. The own ads load once the mediator is initialized and
 * remote configuration allows them, whichever comes first. Their pending, loaded and showing flags
 * decide what may be asked next, so they must change in step with the network's reports. Fallback
 * continuations are queued and run from Update.
 */
#include "game/sdk/orv_core_wrapper.h"

#include <limits>
#include <memory>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/services/ads_stand_in.h"
#include "engine/services/remote_number.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/toast.h"
#include "game/core/user_prefs.h"
#include "game/meta/panel_offers.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_low_memory_handler.h"

using engine::AdFormat;
using OrvCore::Advertisement::Internal::CustomAdActionEventArgs;
using OrvCore::Advertisement::Internal::CustomAdPaidEventArgs;
using OrvCore::Advertisement::Internal::OrvAdAction;
using OrvCore::Advertisement::Internal::OrvAdPosition;
using OrvCore::Advertisement::Internal::OrvAdType;
using OrvCore::Analytics::OrvAnalyticsManager;
using OrvCore::Utilities::SupportedMediations;
using OrvCore::Utilities::OrvCLowMemoryHandler;
using OrvCore::Utilities::Logger::OrvCoreLog;

namespace {

constexpr std::string_view kRemoteTag = "RemoteConfigs";

// A continuation that runs at most once, however many times the SDK answers.
std::function<void()> Once(std::function<void()> call) {
  // The slot is shared because std::function copies its target: copies of the returned lambda all
  // point at the same slot, so calling one of them spends them all.
  auto pending = std::make_shared<std::function<void()>>(std::move(call));
  return [pending] {
    // The call is moved out and the slot cleared before it runs, so a continuation that triggers
    // the same answer again finds nothing left. An empty callback passes through here as a
    // harmless no-op.
    std::function<void()> now = std::move(*pending);
    *pending = nullptr;
    if (now) now();
  };
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Without a handler the memory counts as sufficient, so the own ads still load.
bool IsLowMemory() {
  const OrvCLowMemoryHandler* handler = OrvCLowMemoryHandler::Instance();
  return handler && handler->IsLowMemory();
}

// The analytics SDK's ad event of the fallback interstitial (its own unit: placement "fallback").
void LogFallbackAdEvent(OrvAdAction action) {
  OrvAnalyticsManager::OnLogAdActionEvent.Raise(
      CustomAdActionEventArgs(SupportedMediations::GoogleMobileAds, OrvAdType::Interstitial, action, "fallback"));
}

void Design(std::string_view path) { OrvAnalyticsManager::LogDesignEvent(path); }

}  // namespace

void OrvCoreWrapper::Describe(engine::FieldSet<OrvCoreWrapper>& f) {
  f.Field("adSpinner", &OrvCoreWrapper::adSpinner);
  f.Field("allowedTimeCap", &OrvCoreWrapper::allowedTimeCap, engine::FieldRange{0.0, 3600.0});
  f.Field("_fallBackadUnitId", &OrvCoreWrapper::_fallBackadUnitId);
  f.Field("squareBannerAdMobID", &OrvCoreWrapper::squareBannerAdMobID);
}

// ---- lifecycle ----

void OrvCoreWrapper::Awake() {
  // A second instance stops here. OnEnable, Start and OnDestroy test IsTheInstance for the same
  // reason: a duplicate must not subscribe twice, nor clear the real adapter's network listeners
  // when it goes.
  if (!engine::ClaimSingleInstance(*this)) return;
  engine().DontDestroyOnLoad(gameObject());
  // A toast function that was set beforehand is kept; this is just the default.
  if (!showToast) {
    showToast = [this](std::string_view text, float seconds) {
      Game::Toast::current(engine()).Show(text, seconds, false);
    };
  }
}

void OrvCoreWrapper::OnEnable() {
  if (!IsTheInstance()) return;
  OrvCoreSDK::SubscribeGoogleMobileAdsInitializedEvent(this, &OrvCoreWrapper::OnGoogleMobileAdsInitialized);
  Listen(Game::EventManager::AdEvents::ShowSquareBanner, &OrvCoreWrapper::ShowSquareBannerAd);
  Listen(Game::EventManager::AdEvents::HideSquareBanner, &OrvCoreWrapper::HideSquareBannerAd);
  Listen(Game::EventManager::AdEvents::DestroySquareBanner, &OrvCoreWrapper::DestroySquareBanner);
  Listen(Game::EventManager::AdEvents::IsSquareBannerLoaded, &OrvCoreWrapper::IsSquareBannerLoaded);
  SubscribeRemoteConfigsUpdatedEvent(this, &OrvCoreWrapper::OnRemoteConfigUpdated);
  AttachPanelServices();
  Listen(Game::ServiceLinks::DestroyFallBackInterstitialAd, &OrvCoreWrapper::DestroyFallBackInterstitialAd);
  if (engine::RemoteConfigSource* remote = engine().GetSystem<engine::RemoteConfigSource>()) {
    Listen(remote->valuesUpdated(), &OrvCoreWrapper::OnRemoteConfigUpdatedValues);
    // The source may have had its values before this listener was attached, so they are announced
    // by hand. This stays behind the subscriptions above, so that those listeners are in place
    // when it is raised.
    if (remote->isReady()) OnRemoteConfigUpdatedValues();
  }
}

void OrvCoreWrapper::Start() {
  if (IsTheInstance()) StartRoutine(StartUp());
}

engine::Routine OrvCoreWrapper::StartUp() {
  // The two waits add up: the low-memory handler starts about 2 seconds after Start and the banner
  // about 4 seconds after it.
  co_await engine::Wait(2.0);
  if (OrvCLowMemoryHandler* handler = OrvCLowMemoryHandler::Instance()) handler->Initialize();
  co_await engine::Wait(2.0);
  OrvCoreSDK::InitializeBannerAd(true, OrvAdPosition::TopCenter, 320.0f);
  canShowBanner_ = true;
  // An ad may have opened during the waits. The banner then stays hidden, and the delayed call
  // from UnHideBannerAfterAd brings it up once that ad is over.
  if (!isBannerAdHiddenBeforeAd_) OrvCoreSDK::ShowBannerAd();
}

void OrvCoreWrapper::Update() {
  // Set by FallbackContinuationReady and OnFallBackiAdEnded. Going through this flag means the
  // continuations run from the frame loop, not from inside a network report or the caller's own
  // request.
  if (!callbackReady_) return;
  callbackReady_ = false;
  // While the fallback ad is still up (a refused second request), the spinner and the banner wait for it.
  if (!isFallBackiAdShowing_) {
    SetSpinner(false);
    UnHideBannerAfterAd();
  }
  // Taken out before any runs: a continuation may ask for the next ad.
  std::vector<std::function<void()>> ready;
  // Entries that are not ready stay queued. With ad A on screen (ready false) and a refused
  // request B (ready true), this frame runs B's continuation alone; A's waits until
  // OnFallBackiAdEnded marks it.
  std::erase_if(fallBackiAdCallbacks_, [&ready](FallbackContinuation& c) {
    if (!c.ready) return false;
    ready.push_back(std::move(c.call));
    return true;
  });
  for (std::function<void()>& callback : ready)
    if (callback) callback();
}

void OrvCoreWrapper::OnDestroy() {
  if (!IsTheInstance()) return;
  // The network outlives the adapter within the engine: stop it calling back.
  if (engine::AdsStandIn* ads = network()) {
    ads->SetListener(AdFormat::DirectInterstitial, {});
    ads->SetListener(AdFormat::MediumRectangle, {});
  }
}

// Looked up afresh on each call and may be null, so callers test it before use.
engine::AdsStandIn* OrvCoreWrapper::network() const { return engine().GetSystem<engine::AdsStandIn>(); }

// ---- remote configuration ----

std::string OrvCoreWrapper::RemoteValue(std::string_view key, std::string_view defaultValue) const {
  const engine::RemoteConfigSource* remote = engine().GetSystem<engine::RemoteConfigSource>();
  return remote ? remote->GetValue(key, defaultValue) : std::string(defaultValue);
}

int OrvCoreWrapper::GetRemoteConfigValueAsInt(std::string_view key, std::string_view defaultValue) const {
  return engine::TryParseRemoteInt(RemoteValue(key, defaultValue), std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max(), 0);
}

void OrvCoreWrapper::OnRemoteConfigUpdatedValues() {
  engine::LogInfo("Orv >> Remotes Updated");
  remoteConfigCallback.Raise();
}

void OrvCoreWrapper::OnRemoteConfigUpdated() {
  // Exactly 1 turns the square banner on; 0, 2 or a missing value leave it off. Turning it off
  // makes LoadSquareBannerAd refuse later loads but does not remove a view that already exists.
  canShowSquareBanner = GetRemoteConfigValueAsInt("squareBanner", "0") == 1;
  OrvCoreLog::Log(kRemoteTag, fmt::format("Update : enableSquareBanner : {}", TrueFalse(canShowSquareBanner)), true);
  if (canShowSquareBanner) InitSquareBannerAd();

  // Read strictly: a value that is not a whole number stops here, leaving the switch as it was.
  const std::optional<int> fallback = engine::ParseRemoteInt(
      RemoteValue("fallbackiAd", "0"), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!fallback) return;
  Game::UserPrefs::canShowFallBackiAd = *fallback == 1;
  OrvCoreLog::Log(kRemoteTag,
                  fmt::format("Update : FallbackInterstitial : {}", TrueFalse(Game::UserPrefs::canShowFallBackiAd)),
                  true);

  // The first load is asked for once from here, and the flag is set even if LoadFallBackiAd
  // refuses. When the refusal is due to the mediator not being initialized yet,
  // OnGoogleMobileAdsInitialized asks again, so either order of the two events leads to a load.
  if (!isInitFallBackCallSent_) {
    LoadFallBackiAd(45.0f);
    isInitFallBackCallSent_ = true;
  }
}

void OrvCoreWrapper::OnGoogleMobileAdsInitialized(bool isInitialized) {
  isMediatorInitialized_ = isInitialized;
  if (!isInitialized) return;
  // Repeats the requests that were refused while the mediator was not ready. If remote
  // configuration has not allowed an ad yet, these calls are refused in turn and
  // OnRemoteConfigUpdated makes the first successful one.
  LoadFallBackiAd(45.0f);
  LoadSquareBannerAd(35.0f);
}

// ---- interstitial ----

void OrvCoreWrapper::ShowInterstitial(std::function<void()> onAdShown, std::string_view placement) {
  SetSpinner(true);
  // The banner gives way here only for an ad that is ready in the SDK. If the fallback takes over,
  // ShowFallBackiAd hides the banner itself.
  if (OrvCoreSDK::IsInterstitalAdReady()) HideBannerBeforeAd();
  std::function<void()> continuation = Once(std::move(onAdShown));
  // The answer can come long after this call returns, so the placement is copied into a string, as
  // the view's text may be gone by then, and the adapter is held by a Ref that is checked before
  // use.
  OrvCoreSDK::ShowInterstitialAd(
      [self = engine::Ref<OrvCoreWrapper>(this), continuation, place = std::string(placement)](bool adShown) {
        if (OrvCoreWrapper* me = self.get()) {
          me->OnInterstitialDisplayed(adShown, continuation, place);
        } else {
          continuation();  // the adapter is gone; the caller still goes on
        }
      },
      placement);
}

// Sees that the continuation goes on in all three outcomes: called here after a shown ad or when
// the fallback is off, handed to ShowFallBackiAd otherwise. In that last case the banner is not
// restored here, because the fallback may be about to cover the screen.
void OrvCoreWrapper::OnInterstitialDisplayed(bool adShown, const std::function<void()>& onAdShown,
                                             const std::string& placement) {
  if (adShown) {
    Game::EventManager::AdEvents::OnAdShown.Raise();
    onAdShown();
    // Despite its name this holds a moment, not a duration: the game time of the last interstitial
    // shown by the SDK. ShowFallBackiAd subtracts it from the current time for its cap.
    timeSinceLastiAdShow = time().time;
    UnHideBannerAfterAd();
  } else if (Game::UserPrefs::canShowFallBackiAd) {
    ShowFallBackiAd(onAdShown, placement);
  } else {
    onAdShown();
    UnHideBannerAfterAd();
  }
  SetSpinner(false);
}

// ---- rewarded ----

void OrvCoreWrapper::ShowRewardedVideo(std::function<void()> onRewardUser, std::function<void()> onAdShown,
                                       std::string_view placement) {
  SetSpinner(true);
  if (OrvCoreSDK::IsRewardedAdReady()) HideBannerBeforeAd();
  engine::Ref<OrvCoreWrapper> self(this);
  // Reward and continuation are wrapped separately because the SDK answers them separately: a
  // player who closes the video early gets no reward, yet the game must still go on.
  std::function<void()> reward = Once(std::move(onRewardUser));
  std::function<void()> continuation = Once(std::move(onAdShown));
  OrvCoreSDK::ShowRewardedAd(
      [self, reward](bool hasReward) {
        if (hasReward) {
          // Called without checking the adapter, so an earned reward is still granted if the
          // adapter has been destroyed meanwhile. The toast needs the adapter and is dropped.
          reward();
        } else if (const OrvCoreWrapper* me = self.get()) {
          me->Toast("Reward Not Available");
        }
      },
      [self, continuation](bool adShown) {
        OrvCoreWrapper* me = self.get();
        // The spinner goes off before the continuation runs, so if the continuation asks for
        // another ad, the spinner that request turns on is not switched off again here.
        if (me) me->SetSpinner(false);
        continuation();
        if (adShown) {
          Game::EventManager::AdEvents::OnAdShown.Raise();
        } else if (me) {
          me->Toast("Ad Not Available");
        }
        if (me) me->UnHideBannerAfterAd();
      },
      placement);
}

bool OrvCoreWrapper::IsInterstitialAdReady() const { return OrvCoreSDK::IsInterstitalAdReady(); }

bool OrvCoreWrapper::IsRewardedAdReady() const { return OrvCoreSDK::IsRewardedAdReady(); }

void OrvCoreWrapper::Toast(std::string_view text) const {
  if (showToast) showToast(text, kToastSeconds);
}

void OrvCoreWrapper::SetSpinner(bool active) const {
  engine::SetActive(adSpinner, active);
}

// ---- banner ----

void OrvCoreWrapper::HideBannerAd() {
  // Two flags rule the banner: canShowBanner_ is what the game wants, isBannerAdHiddenBeforeAd_ is
  // a full-screen ad covering it. It is shown when the first is true and the second false. So if
  // the game hides the banner while an ad is up, the ad's end does not bring it back.
  canShowBanner_ = false;
  OrvCoreSDK::HideBannerAd();
}

void OrvCoreWrapper::UnHideBannerAd() {
  canShowBanner_ = true;
  if (!isBannerAdHiddenBeforeAd_) OrvCoreSDK::ShowBannerAd();
}

void OrvCoreWrapper::HideBannerBeforeAd() {
  isBannerAdHiddenBeforeAd_ = true;
  OrvCoreSDK::HideBannerAd();
}

void OrvCoreWrapper::UnHideBannerAfterAd() {
  isBannerAdHiddenBeforeAd_ = false;
  // The cover flag drops at once but the banner returns half a second later, through a function
  // that tests both flags again: another ad may have opened, or the game may have hidden the
  // banner, in that gap.
  Invoke("ShowBannerAd", 0.5, [this] { ShowBannerAdIfAllowed(); });
}

void OrvCoreWrapper::ShowBannerAdIfAllowed() {
  if (canShowBanner_ && !isBannerAdHiddenBeforeAd_) OrvCoreSDK::ShowBannerAd();
}

// ---- fallback interstitial ----

void OrvCoreWrapper::LoadFallBackiAd(float delay) {
  // The guards let a single load run at a time and refuse one while a loaded ad is waiting. A
  // refused request is logged and dropped, not queued, so a later trigger has to ask again.
  if (!isMediatorInitialized_) {
    OrvCoreLog::Log(TAG, "FallbackInterstitial/isMediatorInitialized:False", true);
    return;
  }
  if (!Game::UserPrefs::canShowFallBackiAd) return OrvCoreLog::Log(TAG, "FallbackInterstitial/cantShowFallBack");
  if (IsLowMemory()) return OrvCoreLog::Log(TAG, "FallbackInterstitial/Low Memory");
  if (isFallBackiAdRequestedPending_) return OrvCoreLog::Log(TAG, "FallbackInterstitial/AlreadyRequested");
  if (isFallBackiAdLoaded_) return OrvCoreLog::Log(TAG, "FallbackInterstitial/AlreadyLoaded");
  // Set before the delay starts, not when the request goes out, so a second call during the wait
  // is refused. It stays set until the network reports or the ad is destroyed.
  isFallBackiAdRequestedPending_ = true;
  fallBackLoad_ = StartRoutine(LoadFallBackiAdAfter(delay));
}

engine::Routine OrvCoreWrapper::LoadFallBackiAdAfter(float delay) {
  co_await engine::Wait(delay);
  OrvCoreLog::Log(TAG, "FallbackInterstitial/Request");
  engine::AdsStandIn* ads = network();
  // The previous ad is released first, and the new request follows one second later. With a delay
  // of 20 the network is therefore asked after about 21 seconds.
  if (ads && fallBackiAdExists_) ads->Destroy(AdFormat::DirectInterstitial);
  fallBackiAdExists_ = false;
  co_await engine::Wait(1.0);
  Design("OrvCore:GoogleMobileAds:FallBackInterstitial:Request");
  LogFallbackAdEvent(OrvAdAction::Request);
  // Fetched again because the routine was suspended for a second and the earlier pointer may no
  // longer hold.
  ads = network();
  if (!ads) {
    // A missing network is treated as a failed load, which schedules another attempt, so loading
    // resumes if the network turns up later.
    HandleFallbackiAdFailedToLoad();
    co_return;
  }
  // The listener goes in before Load, so a report that comes at once is not lost.
  ListenToFallBackiAd(*ads);
  ads->Load(AdFormat::DirectInterstitial, _fallBackadUnitId);
}

void OrvCoreWrapper::ListenToFallBackiAd(engine::AdsStandIn& ads) {
  engine::Ref<OrvCoreWrapper> self(this);
  engine::MainThreadExecutor* mainThread = &engine().mainThread();  // lives as long as the engine
  // Wraps a handler so that it accepts whatever arguments the report carries, drops them, and does
  // nothing once the adapter is gone. The error text of a failed load is among what is dropped.
  auto on = [self](auto handler) {
    return [self, handler](auto&&...) {
      if (OrvCoreWrapper* me = self.get()) handler(*me);
    };
  };
  ads.SetListener(
      AdFormat::DirectInterstitial,
      {.onLoaded = on([](OrvCoreWrapper& me) {
         me.fallBackiAdExists_ = true;
         OrvCoreLog::Log(TAG, "FallbackInterstitial/ LoadedEvent");
         me.isFallBackiAdRequestedPending_ = false;
         me.isFallBackiAdLoaded_ = true;
         Design("OrvCore:GoogleMobileAds:FallBackInterstitial:Loaded");
         LogFallbackAdEvent(OrvAdAction::Loaded);
       }),
       .onFailedToLoad = on([](OrvCoreWrapper& me) { me.HandleFallbackiAdFailedToLoad(); }),
       .onShown = on([](OrvCoreWrapper& /*me*/) {
         Design("OrvCore:GoogleMobileAds:FallBackInterstitial:Displaying");
         LogFallbackAdEvent(OrvAdAction::WillShow);
         OrvCoreLog::Log(TAG, "FallbackInterstitial OpeningEvent");
         // Raised here, once the ad is really up, not when it was asked to show.
         Game::EventManager::AdEvents::OnAdShown.Raise();
       }),
       .onFailedToShow = on([](OrvCoreWrapper& me) {
         OrvCoreLog::Log(TAG, "FallbackInterstitial/ FailedToShow ");
         // No new load is requested after a failed show. The next ShowFallBackiAd finds no ad and
         // asks for one.
         me.OnFallBackiAdEnded();
         Design("OrvCore:GoogleMobileAds:FallBackInterstitial:FailedToOpen");
       }),
       .onRewardEarned = {},
       .onClosed = on([](OrvCoreWrapper& me) {
         // The order matters: OnFallBackiAdEnded clears the pending flag, which LoadFallBackiAd
         // then sets for the next ad. The other way round the new load would look as if it had not
         // been requested, and a second one could start beside it.
         me.OnFallBackiAdEnded();
         me.LoadFallBackiAd(20.0f);
         OrvCoreLog::Log(TAG, "FallbackInterstitial/ ClosedEvent");
       }),
       // The network's thread: only the posting happens there.
       .onPaid = [self, mainThread](const engine::AdPaidValue& value) {
         // The value is copied into the task, since the reference is good only during the report,
         // and the adapter is looked up on the main thread when the task runs.
         mainThread->Post([self, value] {
           if (OrvCoreWrapper* me = self.get()) me->OnOwnAdPaid(value);
         });
       },
       .onClicked = {}});
}

void OrvCoreWrapper::HandleFallbackiAdFailedToLoad() {
  OrvCoreLog::Log(TAG, "FallbackInterstitial/ FailedToLoad");
  // Cleared before the retry below, which LoadFallBackiAd would otherwise refuse as already
  // requested. The attempts repeat about every 21 seconds while the guards allow them.
  isFallBackiAdRequestedPending_ = false;
  isFallBackiAdLoaded_ = false;
  fallBackiAdExists_ = false;
  LoadFallBackiAd(20.0f);
  Design("OrvCore:GoogleMobileAds:FallBackInterstitial:NoInventory");
}

void OrvCoreWrapper::OnFallBackiAdEnded() {
  isFallBackiAdShowing_ = false;
  isFallBackiAdRequestedPending_ = false;
  isFallBackiAdLoaded_ = false;
  fallBackiAdExists_ = false;  // a shown ad is spent
  // Marks the continuations without calling them; the next Update runs them, after the network's
  // report has returned.
  for (FallbackContinuation& c : fallBackiAdCallbacks_) c.ready = true;
  callbackReady_ = true;
}

void OrvCoreWrapper::FallbackContinuationReady(std::function<void()> callback) {
  fallBackiAdCallbacks_.push_back({std::move(callback), true});
  callbackReady_ = true;
}

// Each way out queues the callback exactly once: ready at once where no ad is shown, not ready
// where one is. A new early return has to do the same, or the game would wait forever.
void OrvCoreWrapper::ShowFallBackiAd(std::function<void()> callback, const std::string& placement) {
  const bool canShow = Game::UserPrefs::canShowFallBackiAd && !IsLowMemory();
  OrvCoreLog::Log(TAG, fmt::format("FallbackInterstitial/CanShow {}", TrueFalse(canShow)));
  // The fallback ad on screen counts as an open ad: this request goes on next frame, the shown one's at its close.
  if (isFallBackiAdShowing_ || OrvCoreSDK::IsAnyAdOpen()) {
    engine::LogInfo("Orv >> Ad Already Open, Skipping Fallback");
    return FallbackContinuationReady(std::move(callback));
  }
  if (!canShow) return FallbackContinuationReady(std::move(callback));
  OrvCoreSDK::LogDesignEvent("OrvCore:GoogleMobileAds:FallBackInterstitial:Show:" + placement);
  // With a cap of 30 and the last interstitial at 100, a request at 120 is refused (20 < 30) and
  // one at 130 passes (30 < 30 is false). Showing the fallback does not move the stamp.
  if (time().time - timeSinceLastiAdShow < allowedTimeCap) {
    OrvCoreSDK::LogDesignEvent("OrvCore:GoogleMobileAds:FallBackInterstitial:TimeCapped:" + placement);
    return FallbackContinuationReady(std::move(callback));
  }
  engine::AdsStandIn* ads = network();
  // The network is asked as well as the flag, so a loaded ad that it no longer holds is not shown.
  if (ads && fallBackiAdExists_ && ads->IsLoaded(AdFormat::DirectInterstitial)) {
    OrvCoreSDK::SkipAppOpenAdForOneTime();
    HideBannerBeforeAd();
    // Flags and queue entry are in place before Show: a failure reported during that call runs
    // OnFallBackiAdEnded, which must find the entry to release it and would otherwise have its
    // cleared showing flag set again.
    isFallBackiAdRequestedPending_ = false;
    isFallBackiAdLoaded_ = false;
    isFallBackiAdShowing_ = true;
    fallBackiAdCallbacks_.push_back({std::move(callback), false});
    OrvCoreSDK::LogDesignEvent("OrvCore:GoogleMobileAds:FallBackInterstitial:WillShow:" + placement);
    ads->Show(AdFormat::DirectInterstitial, placement);
    return;  // the continuation waits for the closed or failed-to-show report
  }
  // Cleared so that LoadFallBackiAd does not refuse with "already loaded". The pending flag is
  // left alone, so a load in progress is not doubled.
  isFallBackiAdLoaded_ = false;
  UnHideBannerAfterAd();
  LoadFallBackiAd(20.0f);
  FallbackContinuationReady(std::move(callback));
  OrvCoreSDK::LogDesignEvent("OrvCore:GoogleMobileAds:FallBackInterstitial:AwaitingLoad:" + placement);
}

void OrvCoreWrapper::DestroyFallBackInterstitialAd() {
  if (!fallBackiAdExists_ && !isFallBackiAdRequestedPending_) return;
  if (engine::AdsStandIn* ads = network()) ads->Destroy(AdFormat::DirectInterstitial);  // no reports follow
  fallBackiAdExists_ = false;
  // The destroy swallows what the network still owed: a load in flight may be asked for again,
  // and the continuation of an ad on screen must still run.
  if (isFallBackiAdRequestedPending_) {
    // Without the stop, a request still in its delay would go on to load an ad after the destroy.
    if (fallBackLoad_) StopRoutine(fallBackLoad_);
    fallBackLoad_ = {};
    isFallBackiAdRequestedPending_ = false;
  }
  // Ends the shown ad as a close report would, except that no new load is requested.
  if (isFallBackiAdShowing_) OnFallBackiAdEnded();
}

// ---- the adapter's own ads' revenue ----

void OrvCoreWrapper::OnOwnAdPaid(const engine::AdPaidValue& value) {
  const bool fallback = value.format == AdFormat::DirectInterstitial;
  OrvCoreLog::Log(TAG, fallback ? "FallbackInterstitial PaidEvent" : "OnSquareBannerPaidEvent");
  std::string networkName = value.networkName;
  // The report was posted from another thread, so the ad may already have ended by the time it is
  // handled. A fixed network name is then used in place of the reported one.
  if (fallback && !fallBackiAdExists_ && !isFallBackiAdShowing_) networkName = "Admob";
  if (!fallback && !squareBannerViewExists_) networkName = "AdMob";
  if (networkName.empty()) networkName = "AdMob";
  // Single precision first, as the ads SDK's value is converted.
  const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
  const OrvAdType adType = fallback ? OrvAdType::Interstitial : OrvAdType::Native;
  const CustomAdPaidEventArgs args(SupportedMediations::GoogleMobileAds, static_cast<double>(revenue),
                                   fallback ? _fallBackadUnitId : squareBannerAdMobID, value.currencyCode,
                                   value.precision, std::move(networkName), adType);
  OrvCoreLog::Log(TAG, fmt::format("LogPaidEvent, {}", engine::EnumName(adType)));
  OrvAnalyticsManager::LogAdPaidEvent(&args);
}

// ---- square banner ----

void OrvCoreWrapper::InitSquareBannerAd() {
  if (isSquareInitCallSent_) return;
  OrvCoreLog::Log(TAG, "InitSquareBannerAd", true);
  // Set even if the load below is refused because the mediator is not initialized;
  // OnGoogleMobileAdsInitialized then asks again. Showing the banner also requires this flag.
  isSquareInitCallSent_ = true;
  LoadSquareBannerAd(25.0f);
}

void OrvCoreWrapper::LoadSquareBannerAd(float delay) {
  if (!isMediatorInitialized_) {
    OrvCoreLog::Log(TAG, "RequestSquareBannerAd/isMediatorInitialized:False", true);
    return;
  }
  if (!canShowSquareBanner) return OrvCoreLog::Log(TAG, "RequestSquareBannerAd/NotAllowed");
  if (IsLowMemory()) return OrvCoreLog::Log(TAG, "RequestSquareBannerAd/NotAllowed_Low Mem");
  // An existing view blocks a new load even if it has not finished loading. A failed load must
  // therefore destroy its view before it can be retried.
  if (isSquareInitCallSent_ && squareBannerViewExists_) return OrvCoreLog::Log(TAG, "RequestSquareBannerAd/AlreadyLoaded");
  if (isSquareBannerAdRequestPending_) return OrvCoreLog::Log(TAG, "RequestSquareBannerAd/AlreadyRequested");
  isSquareBannerAdRequestPending_ = true;
  squareBannerLoad_ = StartRoutine(LoadSquareBannerAdAfter(delay));
}

engine::Routine OrvCoreWrapper::LoadSquareBannerAdAfter(float delay) {
  co_await engine::Wait(delay);
  Design("OrvCore:GoogleMobileAds:Native:Request");
  OrvCoreLog::Log(TAG, "RequestSquareBannerAd");
  engine::AdsStandIn* ads = network();
  if (!ads) {
    // Unlike the fallback, a missing network schedules no retry; clearing the flag lets the next
    // show request try again.
    isSquareBannerAdRequestPending_ = false;
    co_return;
  }
  ads->Destroy(AdFormat::MediumRectangle);
  ListenToSquareBanner(*ads);
  ads->SetPosition(AdFormat::MediumRectangle, engine::AdPosition::Bottom);
  // The view exists from here on, but counts as loaded only after the network's report. Both flags
  // are set before Load, so that a failure reported during the call is not overwritten with a view
  // that is already destroyed.
  squareBannerViewExists_ = true;
  isSquareBannerLoaded_ = false;
  ads->Load(AdFormat::MediumRectangle, squareBannerAdMobID);
}

void OrvCoreWrapper::ListenToSquareBanner(engine::AdsStandIn& ads) {
  engine::Ref<OrvCoreWrapper> self(this);
  engine::MainThreadExecutor* mainThread = &engine().mainThread();
  ads.SetListener(AdFormat::MediumRectangle,
                  {.onLoaded =
                       [self] {
                         OrvCoreWrapper* me = self.get();
                         if (!me) return;
                         OrvCoreLog::Log(TAG, "OnSquareBannerAdLoaded");
                         Design("OrvCore:GoogleMobileAds:Native:Loaded");
                         me->isSquareBannerAdRequestPending_ = false;
                         me->isSquareBannerLoaded_ = true;
                         // A loaded square banner stays hidden until asked for.
                         if (engine::AdsStandIn* network = me->network()) network->Hide(AdFormat::MediumRectangle);
                       },
                   .onFailedToLoad =
                       [self](const std::string& error) {
                         OrvCoreWrapper* me = self.get();
                         if (!me) return;
                         OrvCoreLog::Log(TAG, "OnSquareBannerAdFailedToLoad" + error);
                         Design("OrvCore:GoogleMobileAds:Native:NoInventory");
                         // Cleared first, so DestroySquareBanner does not take this for a load in
                         // flight and stop its routine. The view goes next, because
                         // LoadSquareBannerAd refuses while one exists, and the retry follows 25
                         // seconds later.
                         me->isSquareBannerAdRequestPending_ = false;
                         me->DestroySquareBanner();
                         me->LoadSquareBannerAd(25.0f);
                       },
                   .onShown = {},
                   .onFailedToShow = {},
                   .onRewardEarned = {},
                   .onClosed = {},
                   .onPaid =
                       [self, mainThread](const engine::AdPaidValue& value) {
                         mainThread->Post([self, value] {
                           if (OrvCoreWrapper* me = self.get()) me->OnOwnAdPaid(value);
                         });
                       },
                   // The player tapped it: the store or the browser opens, so no app-open ad on the way back.
                   .onClicked =
                       [self] {
                         if (!self.get()) return;
                         OrvCoreLog::Log(TAG, "OnSquareBannerAdOpening");
                         OrvCoreSDK::SkipAppOpenAdForOneTime();
                       }});
}

void OrvCoreWrapper::ShowSquareBannerAd(engine::AdPosition position) {
  engine::AdsStandIn* ads = network();
  if (ads && isSquareInitCallSent_ && squareBannerViewExists_ && isSquareBannerLoaded_) {
    SetSquareBannerPosition(position);
    OrvCoreLog::Log(TAG, "ShowSquareBannerAd");
    OrvCoreSDK::LogDesignEvent("OrvCore:GoogleMobileAds:Native:WillShow");
    ads->Show(AdFormat::MediumRectangle, "SquareBanner");
    return;
  }
  // Nothing is shown for this request, not even when the load completes: a loaded banner is hidden
  // straight away, so the caller has to ask again.
  OrvCoreSDK::LogDesignEvent("OrvCore:GoogleMobileAds:Native:AwaitingLoad");
  LoadSquareBannerAd(25.0f);
}

void OrvCoreWrapper::SetSquareBannerPosition(engine::AdPosition position) {
  if (engine::AdsStandIn* ads = network(); ads && squareBannerViewExists_)
    ads->SetPosition(AdFormat::MediumRectangle, position);
}

// The view is kept with its loaded ad, so the next show request needs no new load;
// DestroySquareBanner gives it up.
void OrvCoreWrapper::HideSquareBannerAd() {
  if (!squareBannerViewExists_) return;
  OrvCoreLog::Log(TAG, "HideSquareBannerAd");
  if (engine::AdsStandIn* ads = network()) ads->Hide(AdFormat::MediumRectangle);
}

void OrvCoreWrapper::DestroySquareBanner() {
  if (engine::AdsStandIn* ads = network(); ads && squareBannerViewExists_) ads->Destroy(AdFormat::MediumRectangle);
  squareBannerViewExists_ = false;
  isSquareBannerLoaded_ = false;
  // A load in flight dies with the view; the next show request asks again.
  if (isSquareBannerAdRequestPending_) {
    // The routine may still be in its delay and would otherwise create a new view after this one
    // was destroyed.
    if (squareBannerLoad_) StopRoutine(squareBannerLoad_);
    squareBannerLoad_ = {};
    isSquareBannerAdRequestPending_ = false;
  }
}

// Loaded only once the network said so: a view still loading cannot be shown.
bool OrvCoreWrapper::IsSquareBannerLoaded() {
  return isSquareInitCallSent_ && squareBannerViewExists_ && isSquareBannerLoaded_;
}

// ---- the panels' requests ----

bool OrvCoreWrapper::AnswerInterstitial(const std::function<void()>& onAdShown, std::string_view placement) {
  ShowInterstitial(onAdShown, placement);
  // True means that the request was taken, not that an ad was shown; the outcome reaches the panel
  // through the callback.
  return true;
}

bool OrvCoreWrapper::AnswerRewardedVideo(const std::function<void()>& onRewardUser,
                                         const std::function<void()>& onAttemptOver, std::string_view placement) {
  // onAttemptOver runs whether or not the video was shown, while onRewardUser runs only if the
  // reward was earned.
  ShowRewardedVideo(onRewardUser, onAttemptOver, placement);
  return true;
}

namespace {
// Gives the panel's request, which has no arguments, a function of matching shape and passes null
// for the SDK's parameter.
void UpdateConsentFromPanel() { OrvCoreSDK::UpdateGDPRConsent(nullptr); }
}  // namespace

void OrvCoreWrapper::AttachPanelServices() {
  using Game::PanelServices;
  // The first four requests go through this adapter because they touch its spinner, banner flags
  // or continuations. Those below need none of that state and are bound to the SDK's static
  // functions, the consent update by way of a small wrapper.
  Listen(PanelServices::ShowInterstitial, &OrvCoreWrapper::AnswerInterstitial);
  Listen(PanelServices::ShowRewardedVideo, &OrvCoreWrapper::AnswerRewardedVideo);
  Listen(PanelServices::HideBannerAd, &OrvCoreWrapper::HideBannerAd);
  Listen(PanelServices::UnHideBannerAd, &OrvCoreWrapper::UnHideBannerAd);
  Listen(PanelServices::HasObtainedConsentByUMP, &OrvCoreSDK::HasObtainedConsentByUMP);
  Listen(PanelServices::UpdateGDPRConsent, &UpdateConsentFromPanel);
  Listen(PanelServices::SkipAppOpenAdForOneTime, &OrvCoreSDK::SkipAppOpenAdForOneTime);
  Listen(PanelServices::PrivacyPolicyLink, &OrvCoreSDK::PrivacyPolicy_Link);
}
