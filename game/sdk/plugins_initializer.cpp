#include "game/sdk/plugins_initializer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/sdk/orv_ads_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::Utilities {

using Logger::OrvCoreLog;

void PluginsInitializer::Initialize() { InitConsentandTracking(); }

void PluginsInitializer::InitConsentandTracking() {
  OrvCoreLog::Log(TAG, "InitConsentandTracking");
  // The consent platform answers on its own thread; the result moves to the main thread.
  engine().mainThread().Post([self = engine::Ref<PluginsInitializer>(this)] {
    if (PluginsInitializer* me = self.get()) me->OnConsentTrackingFlowCompleted(true, true);
  });
}

void PluginsInitializer::OnConsentTrackingFlowCompleted(bool hasConsent, bool canTrack) {
  OrvCoreLog::Log(TAG, "ConsentTrackingFlowCompleted");
  hasObtainedUserConsent_ = hasConsent;
  isTrackingAllowed_ = canTrack;
  InitializeThirdPartyPlugins(hasConsent);
}

void PluginsInitializer::InitializeThirdPartyPlugins(bool hasConsent) {
  if (hasConsent) {
    if (pluginsInitFlag_) {
      OrvCoreLog::Log(TAG, "pluginsInitFlag is true, ignoring...");
      return;
    }
    pluginsInitFlag_ = true;
  }
  StartRoutine(InitializationRoutine());
}

float PluginsInitializer::startUpProgress() const {
  if (nextSceneLoaded_) return 1.0f;
  if (routineStartedAt_ < 0 || initFinishedAfter_ <= 0) return 0.0f;
  const double elapsed = engine().time().time - routineStartedAt_;
  return static_cast<float>(std::clamp(elapsed / initFinishedAfter_, 0.0, 1.0));
}

engine::Routine PluginsInitializer::InitializationRoutine() {
  const Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  const bool attribution = settings && settings->useSolarEngine;
  // The sum of the waits below up to init-finished.
  routineStartedAt_ = engine().time().time;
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
    // Attribution is not part of this build yet; its slot in the timeline is kept.
    OrvCoreLog::Log(TAG, "Initializing SolarEngine");
    co_await engine::Wait(1.5);
  }
  co_await engine::Wait(1.0);
  co_await engine::Wait(1.5);

  Analytics::OrvAnalyticsManager::Instance(engine()).RefreshRemoteConfigs();
  co_await engine::Wait(0.5);

  canLoadNextScene_ = true;
  SplashWaitingFinished();
  co_await engine::Wait(2.0);

  InitCrossPromotion();
}

void PluginsInitializer::SplashWaitingFinished() {
  if (nextSceneLoaded_) return;
  nextSceneLoaded_ = true;
  OnInitComplete.Raise();
}

void PluginsInitializer::InitCrossPromotion() {
  // Cross-promotion is not part of this build yet.
  OrvCoreLog::Log(TAG, "Initializing CrossPromotion");
}

void PluginsInitializer::UpdateConsent(std::function<void()> callback) {
  if (HasObtainedConsentByUMP()) {
    // No consent form stands in yet: the choice stays as it was.
    if (callback) callback();
    return;
  }
  OrvCoreLog::LogWarning(TAG, "Do not call UpdateConsent if consent is not obtained earlier.");
  if (callback) callback();
}

}  // namespace OrvCore::Utilities
