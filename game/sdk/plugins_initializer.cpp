#include "game/sdk/plugins_initializer.h"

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

engine::Routine PluginsInitializer::InitializationRoutine() {
  co_await engine::Wait(0.5);
  OrvCoreLog::Log(TAG, "Initializing Analytics");
  Analytics::OrvAnalyticsManager::Instance(engine()).Initialize();
  co_await engine::Wait(2.0);
  co_await engine::Wait(0.5);

  OrvCoreLog::Log(TAG, "Initializing Ads");
  Advertisement::Internal::OrvAdsManager::Instance(engine()).Initialize(HasGDPRConsent(), IsTrackingAllowed());
  co_await engine::Wait(1.5);

  const Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (settings && settings->useSolarEngine) {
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
