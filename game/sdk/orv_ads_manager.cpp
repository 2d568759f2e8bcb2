/*
 * Decides which ad is shown and by whom, over at most two providers, a primary and a backfill,
 * kept in adProvidersList in that order. Initialize picks them from the settings and starts them
 * one after the other; a provider that reports ready gets the stored layouts and starts its ads. A
 * show call first passes its gates (initialised, settings present, ad type active) and then goes
 * to a provider. Failures come back through FailureHandler, which leads on to the backfill, an
 * interstitial, a cross-promotion ad or the answer false. Remote values and low memory change the
 * switches in the shared settings, which later calls read.
 */
#include "game/sdk/orv_ads_manager.h"

#include <limits>
#include <memory>

#include "engine/core/engine.h"
#include "engine/services/remote_number.h"
#include "engine/world/application.h"
#include "game/sdk/admob_mediation_provider.h"
#include "game/sdk/cross_promotion/orv_crosspromotions_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::Advertisement::Internal {

using Analytics::OrvAnalyticsManager;
using OrvCore::Internal::OrvCoreSettings;
using Utilities::SupportedMediations;
using Utilities::Logger::OrvCoreLog;

namespace {

// Longest remote delay (seconds) a setting accepts; anything longer is a typing error.
constexpr int kMaxRemoteDelaySeconds = 24 * 60 * 60;

// The provider of a mediation source, when this build has one.
AdsProvider* ProviderOf(SupportedMediations source, engine::Engine& engine) {
  // The other sources, None included, give null, and Initialize then leaves that role empty.
  if (source == SupportedMediations::GoogleMobileAds) return &AdmobMediationProvider::Instance(engine);
  return nullptr;
}

}  // namespace

// ---- start-up ----

void OrvAdsManager::OnEnable() {
  // The signal reports pausing while the handler wants the foreground state, hence the negation.
  // Without an ApplicationInfo system, a return to the game does not lead to an app-open ad by
  // itself.
  if (auto* application = engine().GetSystem<engine::ApplicationInfo>())
    Listen(application->pauseSignal(), [this](bool paused) { OnAppStateChanged(!paused); });
}

// Chooses the providers once; a later call only passes the new consent values to those already
// chosen. isInitialized_ turns true before any provider has reported ready, so show calls are
// accepted from here on but may find nothing loaded.
void OrvAdsManager::Initialize(bool hasConsent, bool isTrackingAllowed) {
  if (isInitialized_) {
    StartRoutine(UpdateConsent(hasConsent, isTrackingAllowed));
    return;
  }
  isInitialized_ = true;
  // The listener covers values that arrive later, the check after it those that are already there.
  // The refresh may therefore run twice, which only reads the values again.
  ListenOnce(OrvAnalyticsManager::OnRemoteConfigsUpdated, &OrvAdsManager::OnRemoteConfigsUpdatedCallback);
  if (const OrvAnalyticsManager* analytics = OrvAnalyticsManager::Instance();
      analytics && analytics->IsRemoteConfigsReady())
    OnRemoteConfigsUpdatedCallback();

  adProvidersList.clear();
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  const SupportedMediations primarySource = settings ? settings->primaryAdSource : SupportedMediations::None;
  const SupportedMediations backfillSource = settings ? settings->backfillAdsSource : SupportedMediations::None;
  if (AdsProvider* provider = ProviderOf(primarySource, engine())) {
    primaryAdsProvider = provider;
    adProvidersList.push_back(primaryAdsProvider);
  }
  // A primary of None leaves the backfill unused as well. A primary that is set but has no
  // provider here, such as LevelPlay, still lets the backfill in.
  if (primarySource != SupportedMediations::None) {
    AdsProvider* provider = ProviderOf(backfillSource, engine());
    if (provider && provider == primary()) {
      // One provider in both roles would answer its own failures twice; the primary's rules stay.
      OrvCoreLog::LogWarning(TAG, "Backfill source is the primary source, backfill left empty", true);
    } else if (provider) {
      backfillAdsProvider = provider;
      adProvidersList.push_back(backfillAdsProvider);  // after the primary, or first when there is none
    }
  }
  // Low memory may have been reported before this call; running the handler again applies the rule
  // as disableAdsOnLowMemory_ stands now.
  if (isOnLowMemory_) HandleLowMemoryForAds();
  StartRoutine(StartProviders(hasConsent, isTrackingAllowed));
  interstitialShowDelay_ = 0.0f;  // the first interstitial after start-up is not capped
}

// Builds the callback a provider gets for ads it could not show. forBackfill fixes the provider's
// role at creation, so the provider need not know it. The manager is held through a Ref and looked
// up at each call; when it is gone, both callbacks are answered false so that the waiting game
// code can go on.
OnAdFailedToShow OrvAdsManager::FailureHandler(bool forBackfill) {
  engine::Ref<OrvAdsManager> self(this);
  return [self, forBackfill](OrvAdType adType, AdsProvider& failed, ResponseCallback<bool> closed,
                             ResponseCallback<bool> reward) {
    OrvAdsManager* me = self.get();
    if (!me) {
      Answer(reward, false);
      Answer(closed, false);
    } else if (forBackfill) {
      me->HandleBackfillMediatorAdFailedToShow(adType, failed, std::move(closed), std::move(reward));
    } else {
      me->HandlePrimaryMediatorAdFailedToShow(adType, failed, std::move(closed), std::move(reward));
    }
  };
}

// Initialises the primary at once and the backfill after a wait of two seconds, which also applies
// when there is no primary.
engine::Routine OrvAdsManager::StartProviders(bool hasConsent, bool isTrackingAllowed) {
  engine::Ref<OrvAdsManager> self(this);
  auto onInitialised = [self](AdsProvider& ready) {
    // The provider may report from any thread: the manager's part runs on the main thread.
    if (OrvAdsManager* me = self.get()) {
      // The provider travels as a Ref because it may be gone before the posted task runs; the task
      // checks it and the manager again.
      me->engine().mainThread().Post([self, provider = engine::Ref<AdsProvider>(&ready)] {
        OrvAdsManager* manager = self.get();
        if (AdsProvider* p = provider.get(); manager && p) manager->OnProviderInitialised(*p);
      });
    }
  };
  // The loop works on a copy, since the routine is suspended during the wait and adProvidersList
  // could change meanwhile.
  const std::vector<engine::Ref<AdsProvider>> providers = adProvidersList;
  for (const engine::Ref<AdsProvider>& item : providers) {
    if (AdsProvider* p = item.get(); p && item == primaryAdsProvider)
      p->Initialize(hasConsent, isTrackingAllowed, onInitialised, FailureHandler(false));
    if (item.get() && item == backfillAdsProvider) {
      co_await engine::Wait(2.0);
      if (AdsProvider* p = item.get()) p->Initialize(hasConsent, isTrackingAllowed, onInitialised, FailureHandler(true));
    }
  }
}

// Handing over the callback setting before StartAdsFor makes it hold for the provider's first ads
// too.
void OrvAdsManager::OnProviderInitialised(AdsProvider& provider) {
  provider.UpdateThreadSafeCallbacksStatus(invokeCallbacksOnMainThread_);
  StartRoutine(StartAdsFor(engine::Ref<AdsProvider>(&provider)));
  if (dynamic_cast<AdmobMediationProvider*>(&provider)) {
    GMAInitStatus = true;
    onGMAInitialized.Raise(true);
  }
}

// Replays the layouts given to InitializeBannerAd and InitializeNativeAd. Those calls reach only
// the providers in the list at that time, so a layout set before Initialize would be lost without
// this step.
void OrvAdsManager::ApplyLayouts(AdsProvider& provider) {
  if (bannerAdUtils)
    provider.InitializeBannerAd(bannerAdUtils->IsAdaptive(), bannerAdUtils->BannerPosition(),
                                bannerAdUtils->BannerWidth());
  if (nativeAdUtils)
    provider.InitializeNativeAd(nativeAdUtils->NativeAdPosition(), nativeAdUtils->NativeAdMediaAspectRatio(),
                                nativeAdUtils->NativeTemplateStyle(), nativeAdUtils->Width(), nativeAdUtils->Height());
}

// The primary starts its ads at once. The backfill gets its layouts at once but its ads five
// seconds later; with the two seconds in StartProviders that makes at least seven. The provider is
// compared with the role fields, so one that holds no role starts nothing.
engine::Routine OrvAdsManager::StartAdsFor(engine::Ref<AdsProvider> provider) {
  engine::Ref<OrvAdsManager> self(this);
  auto banner = [self](bool shown) {
    if (OrvAdsManager* me = self.get()) me->BannerAdDisplayedCallback(shown);
  };
  auto native = [self](bool shown) {
    if (OrvAdsManager* me = self.get()) me->NativeAdDisplayedCallback(shown);
  };
  if (AdsProvider* p = provider.get(); p && provider == primaryAdsProvider) {
    ApplyLayouts(*p);
    p->StartAds(banner, native);
  }
  if (AdsProvider* p = provider.get(); p && provider == backfillAdsProvider) {
    ApplyLayouts(*p);
    co_await engine::Wait(5.0);
    if (AdsProvider* later = provider.get()) later->StartAds(banner, native);
  }
}

// Keeps the start-up order, with 1.5 seconds before the backfill's turn, and copies the list for
// the same reason as StartProviders.
engine::Routine OrvAdsManager::UpdateConsent(bool hasConsent, bool isTrackingAllowed) {
  const std::vector<engine::Ref<AdsProvider>> providers = adProvidersList;
  for (const engine::Ref<AdsProvider>& item : providers) {
    if (AdsProvider* p = item.get(); p && item == primaryAdsProvider)
      p->UpdateConsentAfterInitialize(hasConsent, isTrackingAllowed);
    if (item.get() && item == backfillAdsProvider) {
      co_await engine::Wait(1.5);
      if (AdsProvider* p = item.get()) p->UpdateConsentAfterInitialize(hasConsent, isTrackingAllowed);
    }
  }
}

// ---- remote configuration ----

void OrvAdsManager::OnRemoteConfigsUpdatedCallback() {
  // The values are written straight into the shared settings, so the gates of the show and request
  // methods follow them from the next call on.
  OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  const OrvAnalyticsManager* analytics = OrvAnalyticsManager::Instance();
  if (!settings || !analytics) return;
  OrvCoreLog::Log(TAG, "GetRemoteConfigsValue", true);

  // Each row sets exactly one of the two pointers; the loop branches on flag and dereferences
  // number otherwise.
  struct Key {
    std::string_view key;
    std::string_view field;
    bool* flag;   // a switch (non-zero is true) ...
    int* number;  // ... or whole seconds
  };
  // The order matters because the loop ends at the first value that does not parse. With a bad
  // iAdDelay, the rows above it are already refreshed, while rAdDelay and the rows below keep
  // their old values, disableAdsOnLowMemory_ included.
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
      // The bounds span the whole int range, so 2 or -1 also turns a switch on and only 0 turns it
      // off.
      const std::optional<int> value =
          engine::ParseRemoteInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      if (!value) break;  // a value that does not parse stops the refresh; the keys after it keep theirs
      *k.flag = *value != 0;
      OrvCoreLog::Log(TAG, fmt::format("RemoteConfigsValue: {}: {}", k.field, *k.flag ? "True" : "False"),
                      k.flag == &disableAdsOnLowMemory_);
    } else {
      const std::string text = analytics->GetRemoteConfigsValueAsString(k.key, engine::FormatRemoteNumber(*k.number));
      // The bounds are 0 and 86400 (24 x 60 x 60), so a negative number does not become a delay.
      const std::optional<int> value = engine::ParseRemoteInt(text, 0, kMaxRemoteDelaySeconds);
      if (!value) break;
      *k.number = *value;
      OrvCoreLog::Log(TAG, fmt::format("RemoteConfigsValue: {}: {}", k.field, *value));
    }
  }
  ForEachProvider([this](AdsProvider& p) { p.UpdateThreadSafeCallbacksStatus(invokeCallbacksOnMainThread_); });
  // The refresh may have turned the banner or native switch on again, or enabled the low-memory
  // rule for the first time; either way the handler has to run once more.
  if (isOnLowMemory_) HandleLowMemoryForAds();
}

// Remembers the low-memory state even while the rule is off, so that a later refresh can apply it.
// Under the rule only banner and native ads are switched off; interstitial, rewarded and app-open
// ads stay as they are.
void OrvAdsManager::HandleLowMemoryForAds() {
  isOnLowMemory_ = true;
  OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!disableAdsOnLowMemory_ || !settings) return;
  // The switch also marks the work as done: a repeated call finds it false and does not hide and
  // destroy again. Before Initialize there are no providers to clean up, so changing the switch is
  // enough.
  if (settings->isBannerAdActive) {
    settings->isBannerAdActive = false;
    if (isInitialized_) {
      ForEachProvider([](AdsProvider& p) {
        p.HideBannerAd();
        p.DestroyBannerAd();
      });
    }
  }
  if (settings->isNativeAdActive) {
    settings->isNativeAdActive = false;
    if (isInitialized_) {
      ForEachProvider([](AdsProvider& p) {
        p.HideNativeAd();
        p.DestroyNativeAd();
      });
    }
  }
}

// ---- banner and native ----

void OrvAdsManager::InitializeBannerAd(bool isAdaptive, OrvAdPosition position, float width) {
  // Stored even while the list is empty; ApplyLayouts hands it over once a provider is ready.
  bannerAdUtils = BannerAdUtils(isAdaptive, position, width);
  OrvCoreLog::Log(TAG, fmt::format("InitializeBannerAd, adProvidersList.Count : {}", adProvidersList.size()));
  ForEachProvider([&](AdsProvider& p) { p.InitializeBannerAd(isAdaptive, position, width); });
}

void OrvAdsManager::InitializeNativeAd(OrvAdPosition position, OrvNativeMediaAspectRatio ratio,
                                       OrvNativeTemplateStyle style, int width, int height) {
  nativeAdUtils = NativeAdUtils(position, ratio, style, width, height);
  OrvCoreLog::Log(TAG, fmt::format("InitializeNativeAd, adProvidersList.Count : {}", adProvidersList.size()));
  ForEachProvider([&](AdsProvider& p) { p.InitializeNativeAd(position, ratio, style, width, height); });
}

// Goes through the providers in list order and stops at the first one with a loaded banner; those
// passed on the way are asked to load. With the primary still loading and the backfill loaded, the
// primary gets a request and the backfill shows its banner.
void OrvAdsManager::ShowBannerAd() {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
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

void OrvAdsManager::ShowNativeAd() {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!isInitialized_) return OrvCoreLog::LogWarning(TAG, "ShowNativeAd, plugin not initialized, returning now");
  if (!settings) return OrvCoreLog::LogWarning(TAG, "ShowNativeAd, settings not initialized, returning now");
  if (!settings->isNativeAdActive)
    return OrvCoreLog::LogWarning(TAG, "ShowNativeAd, isNativeAdActive=false, returning now");
  if (adProvidersList.empty())
    return OrvCoreLog::LogWarning(TAG, "ShowNativeAd, providers not initialized, returning now");
  for (const engine::Ref<AdsProvider>& provider : adProvidersList) {
    AdsProvider* p = provider.get();
    if (!p) continue;
    // The wish is kept, as for the banner: a native ad still loading shows when it arrives.
    p->SetCanShowNative(true);
    if (p->IsAdLoaded(OrvAdType::Native)) {
      p->ShowNativeAd();
      return;
    }
    p->RequestAd(OrvAdType::Native, false);
  }
}

void OrvAdsManager::HideBannerAd() {
  ForEachProvider([](AdsProvider& p) { p.HideBannerAd(); });
}

void OrvAdsManager::HideNativeAd() {
  ForEachProvider([](AdsProvider& p) { p.HideNativeAd(); });
}

void OrvAdsManager::BannerAdDisplayedCallback(bool shown) {
  // Stored before the event is raised, so that a handler asking the manager already gets the new
  // status.
  lastBannerStatus_ = shown;
  onBannerAdDisplayed.Raise(shown);
}

void OrvAdsManager::NativeAdDisplayedCallback(bool shown) {
  lastNativeAdStatus_ = shown;
  onNativeAdDisplayed.Raise(shown);
}

void OrvAdsManager::AppOpenAdDisplayedCallback(bool shown) {
  lastAppOpenAdStatus_ = shown;
  onAppOpenAdDisplayed.Raise(shown);
}

// ---- full-screen ads ----

void OrvAdsManager::RequestInterstitialAd() {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!settings || !settings->isInterstitialAdActive)
    return OrvCoreLog::LogWarning(TAG, "RequestInterstitialAd, isInterstitialAdActive=false, returning now");
  // Both providers are asked, so that the backfill can have an ad ready when the primary fails to
  // show its own.
  if (AdsProvider* p = primary()) p->RequestAd(OrvAdType::Interstitial, false);
  if (AdsProvider* p = backfill()) p->RequestAd(OrvAdType::Interstitial, false);
}

void OrvAdsManager::RequestRewardedAd() {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!settings || !settings->isRewardedAdActive)
    return OrvCoreLog::LogWarning(TAG, "RequestRewardedAd, isRewardedAdActive=false, returning now");
  if (AdsProvider* p = primary()) p->RequestAd(OrvAdType::RewardedVideo, false);
  if (AdsProvider* p = backfill()) p->RequestAd(OrvAdType::RewardedVideo, false);
}

// Picks the provider for a show call; the result may be null and the caller has to check. None and
// ApplovinMax give the primary without asking whether its ad is loaded. GoogleMobileAds takes the
// AdMob provider in whichever role it has, otherwise the primary. LevelPlay lands in the default
// branch, which accepts only a provider with a loaded ad.
AdsProvider* OrvAdsManager::GetPreferredAdProvider(OrvAdType adType, SupportedMediations preferred) const {
  switch (preferred) {
    case SupportedMediations::None:
    case SupportedMediations::ApplovinMax:
      return primary();
    case SupportedMediations::GoogleMobileAds:
      if (dynamic_cast<AdmobMediationProvider*>(primary())) return primary();
      if (dynamic_cast<AdmobMediationProvider*>(backfill())) return backfill();
      return primary();
    default:
      if (AdsProvider* p = primary(); p && p->IsAdLoaded(adType)) return p;
      if (AdsProvider* p = backfill(); p && p->IsAdLoaded(adType)) return p;
      return nullptr;
  }
}

bool OrvAdsManager::BackfillHas(OrvAdType adType) const {
  const AdsProvider* p = backfill();
  return p && p->IsAdLoaded(adType);
}

// Shows a plain interstitial or, with a rewardCallback, one that stands in for a rewarded video.
// The reward callback changes the rules: the time cap does not apply, and a failure does not lead
// to a cross-promotion ad. Each refusal here answers false on the callbacks that were given.
void OrvAdsManager::ShowInterstitialAd(ResponseCallback<bool> closedCallback, std::string_view placement,
                                       ResponseCallback<bool> rewardCallback, SupportedMediations preferred) {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!isInitialized_ || !settings || !settings->isInterstitialAdActive) {
    OrvCoreLog::LogWarning(TAG, isInitialized_ ? "ShowInterstitialAd, isInterstitialAdActive=false, returning now"
                                               : "ShowInterstitialAd, plugin not initialized, returning now");
    Answer(rewardCallback, false);
    Answer(closedCallback, false);
    return;
  }
  const SupportedMediations source = settings->primaryAdSource;
  // interstitialShowDelay_ holds the seconds left of the cap. With a setting of 30, a plain
  // request 20 seconds after the last shown ad closed finds about 10 left and is refused; after 31
  // seconds it passes.
  if (!rewardCallback && interstitialShowDelay_ > 0.0f) {
    OrvCoreLog::Log(TAG, "ShowInterstitialAd, time cap, returning call");
    OrvAnalyticsManager::LogAdEvent(source, OrvAdType::Interstitial, OrvAdAction::TimeCapped, placement);
    Answer(closedCallback, false);
    return;
  }
  if (AdsProvider* provider = GetPreferredAdProvider(OrvAdType::Interstitial, preferred)) {
    engine::Ref<OrvAdsManager> self(this);
    // The game's callback is wrapped so that only an ad reported as shown starts the cap. The
    // length is read from the settings at that moment, so a refreshed value counts from the next
    // close.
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
  // With no provider to ask, the failure is logged under the type the player was waiting for:
  // rewarded video when a reward depends on it, interstitial otherwise.
  const bool carriesReward = static_cast<bool>(rewardCallback);
  OrvAnalyticsManager::LogAdEvent(source, carriesReward ? OrvAdType::RewardedVideo : OrvAdType::Interstitial,
                                  OrvAdAction::InternalError, "");
  Answer(rewardCallback, false);
  Answer(closedCallback, false);
}

// The reward callback comes first here, the closed callback first in ShowInterstitialAd. Both have
// the same type, so the compiler does not notice a swap.
void OrvAdsManager::ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                                   std::string_view placement, SupportedMediations preferred) {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!isInitialized_ || !settings || !settings->isRewardedAdActive) {
    OrvCoreLog::LogWarning(TAG, isInitialized_ ? "ShowRewardedAd, isRewardedAdActive=false, returning now"
                                               : "ShowRewardedAd, plugin not initialized, returning now");
    Answer(closedCallback, false);
    Answer(rewardCallback, false);
    return;
  }
  if (!foreground_) OrvCoreLog::LogWarning(TAG, "Dont show rAd, App in background");
  if (AdsProvider* provider = GetPreferredAdProvider(OrvAdType::RewardedVideo, preferred)) {
    provider->ShowRewardedAd(std::move(rewardCallback), std::move(closedCallback), placement);
    return;
  }
  // No provider could be picked, so an ad is requested and the call gets one more try after a
  // wait. The placement is copied into a string because the routine outlives this call and the
  // viewed text may not.
  RequestRewardedAd();
  StartRoutine(RetryRewarded(std::move(rewardCallback), std::move(closedCallback), std::string(placement)));
}

engine::Routine OrvAdsManager::RetryRewarded(ResponseCallback<bool> rewardCallback,
                                             ResponseCallback<bool> closedCallback, std::string placement) {
  // Real time: a request made from a paused panel must still end.
  co_await engine::WaitRealtime(kRewardedRetrySeconds);
  // Both roles are asked for a loaded video, whatever source was preferred. The last resort is an
  // interstitial carrying the reward, which answers false itself when it has no provider, so there
  // is no second retry.
  if (AdsProvider* p = primary(); p && p->IsAdLoaded(OrvAdType::RewardedVideo)) {
    p->ShowRewardedAd(std::move(rewardCallback), std::move(closedCallback), placement);
  } else if (AdsProvider* b = backfill(); b && b->IsAdLoaded(OrvAdType::RewardedVideo)) {
    b->ShowRewardedAd(std::move(rewardCallback), std::move(closedCallback), placement);
  } else {
    ShowInterstitialAd(std::move(closedCallback), placement, std::move(rewardCallback), SupportedMediations::None);
  }
}

// Chooses the next step after the primary failed; a loaded backfill ad of the same type comes
// first. Example: a rewarded video fails and the backfill has none, so an interstitial with the
// reward is tried. If the primary reports that one failed too, this method runs again with
// Interstitial and either uses the backfill's interstitial or answers both callbacks false, which
// ends the chain.
void OrvAdsManager::HandlePrimaryMediatorAdFailedToShow(OrvAdType adType, AdsProvider& provider,
                                                        ResponseCallback<bool> closedCallback,
                                                        ResponseCallback<bool> rewardCallback) {
  OrvCoreLog::Log(TAG, fmt::format("HandlePrimaryMediatorAdFailedToShow: provider : {}, type : {}",
                                   provider.TypeName(), engine::EnumName(adType)));
  if (BackfillHas(adType)) return ShowBackfillAd(adType, std::move(closedCallback), std::move(rewardCallback), "");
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

// Does not go back to the primary, which keeps the two providers from passing one request to and
// fro.
void OrvAdsManager::HandleBackfillMediatorAdFailedToShow(OrvAdType adType, AdsProvider& provider,
                                                         ResponseCallback<bool> closedCallback,
                                                         ResponseCallback<bool> rewardCallback) {
  OrvCoreLog::Log(TAG, fmt::format("HandleBackfillMediatorAdFailedToShow: provider : {}, type : {}",
                                   provider.TypeName(), engine::EnumName(adType)));
  if (adType == OrvAdType::Interstitial && !rewardCallback)
    return ShowCrossPromotionAdAsBackfill(std::move(closedCallback));
  Answer(rewardCallback, false);  // a failed backfill rewarded video is not turned into an interstitial
  Answer(closedCallback, false);
}

void OrvAdsManager::ShowBackfillAd(OrvAdType adType, ResponseCallback<bool> closedCallback,
                                   ResponseCallback<bool> rewardCallback, std::string_view placement) {
  AdsProvider* p = backfill();
  if (!p) return;
  engine::Ref<OrvAdsManager> self(this);
  switch (adType) {
    case OrvAdType::AppOpen:
      p->ShowAppOpenAd([self](bool shown) {
        if (OrvAdsManager* me = self.get()) me->AppOpenAdDisplayedCallback(shown);
      });
      return;
    case OrvAdType::RewardedVideo:
      p->ShowRewardedAd(std::move(rewardCallback), std::move(closedCallback), placement);
      return;
    case OrvAdType::Interstitial:
      p->ShowInterstitialAd(std::move(closedCallback), placement, std::move(rewardCallback));
      return;
    default:
      return;
  }
}

void OrvAdsManager::ShowCrossPromotionAdAsBackfill(ResponseCallback<bool> closedCallback) {
  // The last step of an interstitial: a cross-promotion ad that was shown and closed counts as a
  // shown interstitial; one not shown answers false at once.
  auto closed = std::make_shared<ResponseCallback<bool>>(std::move(closedCallback));
  // Two lambdas share the callback: the first answers false when nothing was shown, the second
  // answers true on closing. A shown ad therefore gives no answer until it closes. A click sets
  // the one-time skip, so the next app-open show is left out.
  CrossPromotion::OrvCrosspromotionsManager::Instance(engine()).ShowCrossPromotionAd(
      [closed](bool shown) {
        if (!shown) Answer(*closed, false);
      },
      [closed] { Answer(*closed, true); },
      [self = engine::Ref<OrvAdsManager>(this)] {
        if (OrvAdsManager* me = self.get()) me->SkipAppOpenAdForOneTime();
      });
}

bool OrvAdsManager::IsInterstitalAdReady() const {
  const AdsProvider* p = primary();
  return (p && p->IsAdLoaded(OrvAdType::Interstitial)) || BackfillHas(OrvAdType::Interstitial);
}

bool OrvAdsManager::IsRewardedAdReady() const {
  const AdsProvider* p = primary();
  return (p && p->IsAdLoaded(OrvAdType::RewardedVideo)) || BackfillHas(OrvAdType::RewardedVideo);
}

bool OrvAdsManager::IsAnyAdOpen() const {
  bool open = false;
  ForEachProvider([&open](AdsProvider& p) { open = open || p.IsAdOpen(); });
  return open;
}

// ---- app-open ads ----

void OrvAdsManager::RequestAppOpenAd(float /*delay*/) {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!settings || !settings->isAppOpenAdActive)
    return OrvCoreLog::LogWarning(TAG, "LoadAppOpenAd, canShowAppOpenAd=false, returning now");
  ForEachProvider([](AdsProvider& p) { p.RequestAd(OrvAdType::AppOpen, false); });
}

void OrvAdsManager::OnAppStateChanged(bool foreground) {
  OrvCoreLog::Log(TAG,
                  fmt::format("OnAppStateChanged, currentState{}, lastState: {}", foreground ? "Foreground" : "Background",
                              foreground_ ? "Foreground" : "Background"),
                  true);
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  // A repeated report of the same state stops here, and changes before Initialize are not
  // recorded. Past this point, only the way back to the foreground can lead to an app-open ad.
  if (!isInitialized_ || !settings || foreground == foreground_) return;
  foreground_ = foreground;
  if (!foreground || !settings->isAppOpenAdActive) return;
  // Checked here and again in ShowAppOpenAd, because another ad may open during the
  // kAppOpenShowDelay wait.
  if (IsAnyAdOpen()) return OrvCoreLog::Log(TAG, "Orv >> ShowAppOpenAd, AdOpen is true, returning now");
  // Two returns in quick succession show one ad: the earlier schedule goes.
  CancelInvoke("ShowAppOpenAd");
  Invoke("ShowAppOpenAd", kAppOpenShowDelay, [this] { ShowAppOpenAd(); });
}

void OrvAdsManager::ShowAppOpenAd() {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!isInitialized_) return OrvCoreLog::LogWarning(TAG, "ShowAppOpenAd, plugin not initialized, returning now");
  if (!settings) return OrvCoreLog::LogWarning(TAG, "ShowAppOpenAd, coreSettings is null, returning now");
  if (!settings->isAppOpenAdActive)
    return OrvCoreLog::LogWarning(TAG, "ShowAppOpenAd, canShowAppOpenAd=false, returning now");
  if (adProvidersList.empty())
    return OrvCoreLog::LogWarning(TAG, "ShowAppOpenAd, adProvidersList is null, returning now");
  // The skip is used up only once the gates above are passed; a call refused there leaves it for
  // the next one. It is used up even when no app-open ad was loaded.
  if (skipAppOpenForOnce_) {
    skipAppOpenForOnce_ = false;
    return OrvCoreLog::LogWarning(TAG, "ShowAppOpenAd,skipping AppOpen for one time, returning now");
  }
  if (IsAnyAdOpen()) return OrvCoreLog::LogWarning(TAG, "ShowAppOpenAd,an Ad is open, returning now");
  engine::Ref<OrvAdsManager> self(this);
  for (const engine::Ref<AdsProvider>& provider : adProvidersList) {
    AdsProvider* p = provider.get();
    if (!p) continue;
    if (p->IsAdLoaded(OrvAdType::AppOpen)) {
      p->ShowAppOpenAd([self](bool shown) {
        if (OrvAdsManager* me = self.get()) me->AppOpenAdDisplayedCallback(shown);
      });
      return;
    }
    p->RequestAd(OrvAdType::AppOpen, false);
  }
}

// The caller waits for closed to go on, so refusals and the case without a loaded ad run it too.
// Unlike ShowAppOpenAd, this method neither checks nor uses up the one-time skip, and it does not
// ask whether another ad is open.
void OrvAdsManager::ShowAppOpenAdOnSplash(std::function<void()> closed) {
  const OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  auto refuse = [&closed](std::string_view warning) {
    OrvCoreLog::LogWarning(TAG, warning);
    if (closed) closed();
  };
  if (!isInitialized_) return refuse("ShowAppOpenAd, plugin not initialized, returning now");
  if (!settings) return refuse("ShowAppOpenAd, coreSettings is null, returning now");
  if (!settings->isAppOpenAdActive) return refuse("ShowAppOpenAd, canShowAppOpenAd=false, returning now");
  if (adProvidersList.empty()) return refuse("ShowAppOpenAd, adProvidersList is null, returning now");
  if (!canShowAppOpenAdOnSplash_) return refuse("ShowAppOpenAd, canShowAppOpenAdOnSplash=false");
  engine::Ref<OrvAdsManager> self(this);
  for (const engine::Ref<AdsProvider>& provider : adProvidersList) {
    AdsProvider* p = provider.get();
    if (!p) continue;
    if (p->IsAdLoaded(OrvAdType::AppOpen)) {
      // Moving closed inside the loop works because the method returns right after this call; the
      // last line is reached only when no provider has taken it.
      p->ShowAppOpenAd([self, closed = std::move(closed)](bool shown) {
        if (OrvAdsManager* me = self.get()) me->AppOpenAdDisplayedCallback(shown);
        if (closed) closed();
      });
      return;
    }
    p->RequestAd(OrvAdType::AppOpen, false);
  }
  if (closed) closed();
}

void OrvAdsManager::SkipAppOpenAdForOneTime() {
  skipAppOpenForOnce_ = true;
  OrvCoreLog::Log(TAG, "AppOpenAd, will skip AppOpen for next Show()");
}

void OrvAdsManager::Update() {
  // Unscaled time lets the cap run down even while the game's time scale is zero. The value may
  // end slightly below zero, which the test for more than zero treats as run out.
  if (interstitialShowDelay_ > 0.0f) interstitialShowDelay_ -= time().unscaledDeltaTime;
}

}  // namespace OrvCore::Advertisement::Internal
