/*
 * Runs the consent flow, then starts the SDK's services from one coroutine spaced by fixed waits.
 * The answer to Initialize lands in InitializeThirdPartyPlugins, where the first one starts the
 * coroutine and later ones go to PushConsent; the answer to UpdateConsent goes straight to
 * PushConsent. Services are given the consent state as it stands when they start, and pushed_
 * keeps the last state handed on, so an unchanged answer does nothing. Progress is computed from
 * the clock against the planned total, not reported by the services.
 */
#include "game/sdk/plugins_initializer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/services/analytics_recorder.h"
#include "game/sdk/analytics_providers.h"
#include "game/sdk/cross_promotion/orv_crosspromotions_manager.h"
#include "game/sdk/orv_ads_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/privacy_consent_manager.h"
#include "game/sdk/solar_engine_provider.h"

namespace OrvCore::Utilities {

using Logger::OrvCoreLog;

void PluginsInitializer::Initialize() { InitConsentandTracking(); }

namespace {

// A flag of the consent manager; false before it exists.
template <bool (PrivacyConsentManager::*flag)() const>
bool ConsentFlag() {
  // Instance() can be null here, which lets the static queries below be called before the consent
  // flow has begun.
  const PrivacyConsentManager* consent = PrivacyConsentManager::Instance();
  return consent && (consent->*flag)();
}

}  // namespace

bool PluginsInitializer::HasGDPRConsent() { return ConsentFlag<&PrivacyConsentManager::HasUserConsent>(); }
bool PluginsInitializer::HasObtainedConsentByUMP() {
  return ConsentFlag<&PrivacyConsentManager::HasObtainedUserConsent>();
}
bool PluginsInitializer::IsTrackingAllowed() { return ConsentFlag<&PrivacyConsentManager::IsTrackingAllowed>(); }
bool PluginsInitializer::IsGDPRArea() { return ConsentFlag<&PrivacyConsentManager::IsGDPRArea>(); }

void PluginsInitializer::InitConsentandTracking() {
  OrvCoreLog::Log(TAG, "InitConsentandTracking");
  PrivacyConsentManager& consent = PrivacyConsentManager::Instance(engine());
  // The consent manager calls back on the main thread (it posts there itself).
  consent.GetConsent(false, [self = engine::Ref<PluginsInitializer>(this)](bool hasConsent, bool canTrack) {
    // The answer may come after this component is gone, so the reference is resolved at that
    // moment and an empty one is ignored.
    if (PluginsInitializer* me = self.get()) me->OnConsentTrackingFlowCompleted(hasConsent, canTrack);
  });
}

void PluginsInitializer::OnConsentTrackingFlowCompleted(bool hasConsent, bool /*canTrack*/) {
  OrvCoreLog::Log(TAG, "ConsentTrackingFlowCompleted");
  InitializeThirdPartyPlugins(hasConsent);
}

void PluginsInitializer::InitializeThirdPartyPlugins(bool hasConsent) {
  // A first flow without consent starts the routine and leaves the flag false. A later one with
  // consent sets the flag, finds routineStarted_ true and only pushes; further ones stop at the
  // flag and push as well.
  if (hasConsent) {
    if (pluginsInitFlag_) {
      OrvCoreLog::Log(TAG, "pluginsInitFlag is true, ignoring...");
      PushConsent();
      return;
    }
    pluginsInitFlag_ = true;
  }
  if (routineStarted_) {
    // A later flow (a retry after an offline start): the services started already; only the consent moves on.
    PushConsent();
    return;
  }
  routineStarted_ = true;
  pushed_ = {HasGDPRConsent(), IsTrackingAllowed()};  // what each service reads as it starts
  StartRoutine(InitializationRoutine());
}

void PluginsInitializer::PushConsent() {
  const PushedConsent now{HasGDPRConsent(), IsTrackingAllowed()};
  // Pushing again is cheap: without a change in either flag no service is touched.
  if (now == pushed_) return;
  pushed_ = now;
  OrvCoreLog::Log(TAG, fmt::format("PushConsent, hasConsent: {}, canTrack: {}", now.hasConsent, now.canTrack), true);
  // Ads not yet initialized are skipped without loss, because the routine reads the current
  // consent when it starts them.
  if (auto* ads = Advertisement::Internal::OrvAdsManager::Instance(); ads && ads->isInitialized())
    ads->Initialize(now.hasConsent, now.canTrack);  // the mediation and its adapters
  if (auto* firebase = Analytics::Providers::FirebaseAnalyticsProvider::Instance())
    firebase->SetConsent(now.hasConsent);
  if (attributionStarted_) RecordAttributionConsent();
}

void PluginsInitializer::RecordAttributionConsent() const {
  if (auto* analytics = engine().GetSystem<engine::AnalyticsRecorder>())
    analytics->Record("SolarEngine", "consent", "Consent",
                      {{"gdpr_consent", HasGDPRConsent()}, {"tracking", IsTrackingAllowed()}, {"gdpr_area", IsGDPRArea()}});
}

// Without attribution the total is 7.5 s, so 3.0 s into the routine this gives 0.4. It is 0 before
// the routine starts, and the clamp holds it at 1 if a frame runs past the total.
float PluginsInitializer::startUpProgress() const {
  if (nextSceneLoaded_) return 1.0f;
  if (routineStartedAt_ < 0 || initFinishedAfter_ <= 0) return 0.0f;
  const double elapsed = engine().time().time - routineStartedAt_;
  return static_cast<float>(std::clamp(elapsed / initFinishedAfter_, 0.0, 1.0));
}

engine::Routine PluginsInitializer::InitializationRoutine() {
  const Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  // Decided once, so the planned total and the branch below agree. The settings are used again
  // after several waits and must stay alive until then.
  const bool attribution = settings && settings->useSolarEngine;
  // The sum of the waits below up to init-finished.
  routineStartedAt_ = engine().time().time;
  // 0.5 + 2.0 + 0.5 + 1.5 + 1.0 + 1.5 + 0.5 = 7.5, or 9.0 with attribution. Change this along with
  // any of those waits, or the progress no longer matches the routine.
  initFinishedAfter_ = 7.5 + (attribution ? 1.5 : 0.0);
  co_await engine::Wait(0.5);
  OrvCoreLog::Log(TAG, "Initializing Analytics");
  Analytics::OrvAnalyticsManager::Instance(engine()).Initialize();
  co_await engine::Wait(2.0);
  co_await engine::Wait(0.5);

  OrvCoreLog::Log(TAG, "Initializing Ads");
  Advertisement::Internal::OrvAdsManager::Instance(engine()).Initialize(HasGDPRConsent(), IsTrackingAllowed());
  co_await engine::Wait(1.5);

  if (attribution) {
    OrvCoreLog::Log(TAG, "Initializing SolarEngine");
    // From here on PushConsent also records consent changes for attribution; the state at its
    // start is recorded just below, before the provider is initialized.
    attributionStarted_ = true;
    RecordAttributionConsent();
    Acquisition::Providers::SolarEngineProvider::Instance(engine()).Initialize(settings, HasGDPRConsent(),
                                                                               IsTrackingAllowed(), IsGDPRArea());
    co_await engine::Wait(1.5);
  }
  co_await engine::Wait(1.0);
  co_await engine::Wait(1.5);

  Analytics::OrvAnalyticsManager::Instance(engine()).RefreshRemoteConfigs();
  // A fixed wait: nothing here checks whether the refresh has delivered its values before
  // init-finished goes out.
  co_await engine::Wait(0.5);

  canLoadNextScene_ = true;
  SplashWaitingFinished();
  co_await engine::Wait(2.0);

  InitCrossPromotion();
}

void PluginsInitializer::SplashWaitingFinished() {
  if (nextSceneLoaded_) return;
  // Set before the event is raised, so its handlers already find nextSceneLoaded() true and
  // startUpProgress() at 1.
  nextSceneLoaded_ = true;
  OnInitComplete.Raise();
}

void PluginsInitializer::InitCrossPromotion() {
  OrvCoreLog::Log(TAG, "Initializing CrossPromotion");
  CrossPromotion::OrvCrosspromotionsManager::Instance(engine()).InitCrossPromotions();
}

void PluginsInitializer::UpdateConsent(std::function<void()> callback) {
  PrivacyConsentManager* consent = PrivacyConsentManager::Instance();
  if (consent && consent->HasObtainedUserConsent()) {
    // The privacy-options form; its answer replaces the start-up's callback, so it never restarts the routine.
    consent->GetConsent(true, [self = engine::Ref<PluginsInitializer>(this), callback = std::move(callback)](bool, bool) {
      // The services get the new state before the caller's callback runs. The callback runs even
      // when this component is gone.
      if (PluginsInitializer* me = self.get()) me->PushConsent();
      if (callback) callback();
    });
    return;
  }
  OrvCoreLog::LogWarning(TAG, "Do not call UpdateConsent if consent is not obtained earlier.");
  // Refused calls still get their callback, here before UpdateConsent returns, so a caller waiting
  // on it is not left hanging.
  if (callback) callback();
}

}  // namespace OrvCore::Utilities
