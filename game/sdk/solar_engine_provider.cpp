/*
 * Feeds paid ad impressions to the attribution SDK and starts that SDK when needed. Impressions
 * arrive through the attached paid path; before the SDK is up they are queued, and the first of
 * them posts a start to the main thread. Initialize lets a single start through, StartSdk sends
 * it, and OnSolarInitCallback either empties the queue or leaves it for a later try. The flags and
 * the queue are shared between threads under one mutex, which is not recursive, so it must be
 * released before calling a method that takes it.
 */
#include "game/sdk/solar_engine_provider.h"

#include "engine/core/engine.h"
#include "engine/core/main_thread_executor.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_settings.h"

namespace OrvCore::Acquisition::Providers {

using Advertisement::Internal::CustomAdPaidEventArgs;
using Advertisement::Internal::OrvAdType;
using Analytics::OrvAnalyticsManager;
using Utilities::SupportedMediations;
using ::OrvCore::Utilities::Logger::OrvCoreLog;

void SolarEngineProvider::Awake() {
  AbstractManager::Awake();
  if (!IsTheInstance()) return;
  sdk_ = engine().GetSystem<engine::AttributionStandIn>();
  mainThread_ = &engine().mainThread();
  self_ = engine::Ref<SolarEngineProvider>(this);
  const ::OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  useSolarEngine_ = settings && settings->useSolarEngine;
  if (OrvAnalyticsManager* manager = OrvAnalyticsManager::Instance()) AttachTo(manager->paidPath());
}

void SolarEngineProvider::AttachTo(std::shared_ptr<Analytics::Internal::PaidEventPath> path) {
  // The shared pointer is kept so that OnDestroy can detach from the same path.
  path_ = std::move(path);
  if (path_) path_->Attach(this);
}

void SolarEngineProvider::OnDestroy() {
  // After this no paid report reaches the provider, whatever thread it comes on.
  if (path_) path_->Detach(this);
}

bool SolarEngineProvider::isInitialized() const {
  const std::scoped_lock lock(mutex_);
  return _isInitialized;
}

void SolarEngineProvider::Initialize(const ::OrvCore::Internal::OrvCoreSettings* coreSettings, bool consent,
                                     bool /*canTrack*/, bool isGDPRArea) {
  const bool on = coreSettings && coreSettings->useSolarEngine;
  {
    const std::scoped_lock lock(mutex_);
    useSolarEngine_ = on;
    if (!on) {
      OrvCoreLog::LogWarning(TAG, "useSolarEngine is false, unable to initialize", true);
      return;
    }
    if (_isInitialized) {
      OrvCoreLog::Log(TAG, "SolarEngine SDK is already initialized.", true);
      return;
    }
    if (initInFlight_) return;  // one start at a time; its answer serves every caller
    // Set in the same locked block as the checks above, so two callers cannot both pass them. The
    // block ends before StartSdk, which may lock the mutex itself.
    initInFlight_ = true;
  }
  StartSdk(coreSettings->solarAndroidKey, consent, isGDPRArea);
}

void SolarEngineProvider::StartSdk(const std::string& appKey, bool consent, bool isGDPRArea) {
  OrvCoreLog::Log(TAG, "Starting init", true);
  if (!sdk_) {
    OrvCoreLog::LogError(TAG, "no attribution SDK in this engine; attribution stays off", true);
    const std::scoped_lock lock(mutex_);
    // Without this reset later calls would see a start in flight for good and return early.
    initInFlight_ = false;
    return;
  }
  sdk_->PreInitialize(appKey);
  engine::AttributionConfig config;
  config.debugMode = false;
  config.logEnabled = true;
  // Inside the region without consent this is true and both settings below are false; inside with
  // consent it is false and both are true. Outside the region consent is not looked at, giving
  // false, true, true.
  config.gdprRegion = isGDPRArea && !consent;
  config.adPersonalizationEnabled = isGDPRArea ? consent : true;
  config.adUserDataEnabled = isGDPRArea ? consent : true;
  sdk_->Initialize(appKey, config, [self = self_](int code) {
    if (SolarEngineProvider* me = self.get()) me->OnSolarInitCallback(code);
  });
  OrvAnalyticsManager::LogDesignEvent("OrvCore:SolarEngine:Initialize");
}

void SolarEngineProvider::OnSolarInitCallback(int code) {
  OrvCoreLog::Log(TAG, fmt::format("OnSolarInitCallback  code : {}", code), true);
  OrvAnalyticsManager::LogDesignEvent(fmt::format("OrvCore:SolarEngine:InitCallback:{}", code));
  {
    const std::scoped_lock lock(mutex_);
    initInFlight_ = false;
    // Queued impressions stay in place on failure, and with the in-flight flag already cleared a
    // new start can be sent.
    if (code != 0) return;  // the next impression starts it again
    _isInitialized = true;
    // Reported under the lock, so an impression of another thread cannot overtake the queue.
    sdk_->TrackFirstEvent(std::string(kFirstAppOpen));
    for (const engine::AttributionAdImpression& impression : queued_) sdk_->TrackAdImpression(impression);
    queued_.clear();
  }
  OrvCoreLog::Log(TAG, "SolarEngine initialized", true);
}

engine::AttributionAdImpression SolarEngineProvider::ImpressionOf(const CustomAdPaidEventArgs& args) {
  engine::AttributionAdImpression impression;
  switch (args.Mediation()) {
    case SupportedMediations::GoogleMobileAds: impression.mediationPlatform = "admob"; break;
    case SupportedMediations::ApplovinMax: impression.mediationPlatform = "max"; break;
    case SupportedMediations::LevelPlay: impression.mediationPlatform = "ironsource"; break;
    default: impression.mediationPlatform = "custom"; break;
  }
  // An unnamed network is reported under the mediation platform's name, for example "max".
  impression.adNetwork = args.NetworkName().empty() ? impression.mediationPlatform : args.NetworkName();
  impression.adUnitId = args.AdUnitId();
  switch (args.Adtype()) {
    case OrvAdType::Interstitial: impression.adType = 3; break;
    case OrvAdType::RewardedVideo: impression.adType = 1; break;
    case OrvAdType::Banner: impression.adType = 5; break;
    case OrvAdType::AppOpen: impression.adType = 2; break;
    case OrvAdType::Native: impression.adType = 6; break;
    default: impression.adType = 0; break;
  }
  // Revenue of one impression scaled to a thousand: 0.002 becomes 2.0.
  impression.ecpm = args.Revenue() * 1000.0;
  impression.currency = args.CurrencyCode();
  impression.rendered = true;
  return impression;
}

void SolarEngineProvider::TrackAdPaidEvent(const CustomAdPaidEventArgs& args) {
  // Held to the end, so the check of _isInitialized and the choice between reporting and queueing
  // cannot be split by the init callback emptying the queue.
  const std::scoped_lock lock(mutex_);
  if (!useSolarEngine_) {
    // Switched off: neither a start nor a report.
    OrvCoreLog::LogWarning(TAG, "useSolarEngine is false, unable to initialize", true);
    return;
  }
  engine::AttributionAdImpression impression = ImpressionOf(args);
  if (_isInitialized && sdk_) {
    sdk_->TrackAdImpression(impression);
  } else {
    // A full queue gives up its oldest entry: impression 257 pushes out the first, and the order
    // of the rest is kept.
    if (queued_.size() >= kMaxQueuedReports) queued_.pop_front();
    queued_.push_back(std::move(impression));
    // A burst of impressions posts one start, since the flag stays set until the posted task runs.
    if (!initInFlight_ && !startPosted_ && mainThread_) {
      // The start reads the consent, which lives on the main thread.
      startPosted_ = true;
      mainThread_->Post([self = self_] {
        SolarEngineProvider* me = self.get();
        if (!me) return;
        {
          // Locked in a scope of its own because Initialize below takes the same mutex and would
          // deadlock if it were still held.
          const std::scoped_lock relock(me->mutex_);
          me->startPosted_ = false;
        }
        me->Initialize(OrvCoreSDK::coreSettings(), OrvCoreSDK::HasGDPRConsent(), OrvCoreSDK::IsTrackingAllowed(),
                       OrvCoreSDK::IsGDPRArea());
      });
    }
  }
  OrvCoreLog::Log(TAG, fmt::format("LogAdPaidEvent, Solar, AdType : {}", engine::EnumName(args.Adtype())), true);
}

}  // namespace OrvCore::Acquisition::Providers
