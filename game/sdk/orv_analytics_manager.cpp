#include "game/sdk/orv_analytics_manager.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/services/remote_number.h"
#include "game/sdk/analytics_providers.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::Analytics {

using ::OrvCore::Utilities::Logger::OrvCoreLog;
using Providers::FirebaseAnalyticsProvider;
using Providers::GameAnalyticsProvider;

namespace {

// Ranges of the remote tROAS settings. A zero or negative threshold switches
// its event off, so negative values are in range; beyond these bounds a value
// can only be a typing error.
constexpr float kRevenueThresholdLimit = 1.0e6f;
constexpr int kCountThresholdLimit = 1'000'000;

}  // namespace

void OrvAnalyticsManager::Initialize() {
  if (startUp_) StopRoutine(startUp_);
  startUp_ = StartRoutine(ProviderStartUp());
}

engine::Routine OrvAnalyticsManager::ProviderStartUp() {
  const ::OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  const bool useFirebase = settings && settings->useFirebase;
  const bool useGameanalytics = settings && settings->useGameanalytics;
  if (useFirebase) {
    co_await engine::Wait(0.25);
    FirebaseAnalyticsProvider::Instance(engine()).Initialize();
  }
  if (useGameanalytics) {
    co_await engine::Wait(1.0);
    GameAnalyticsProvider::Instance(engine()).Initialize(
        [self = engine::Ref<OrvAnalyticsManager>(this)](IAnalyticsProvider& provider) {
          if (OrvAnalyticsManager* me = self.get()) me->OnRemoteConfigsUpdatedCallback(provider);
        });
  }
}

void OrvAnalyticsManager::LogDesignEvent(std::string_view msg) {
  if (msg.empty()) {
    OrvCoreLog::LogWarning(TAG, "LogDesignEvent : Argument is null", true);
    return;
  }
  OrvCoreLog::Log(TAG, fmt::format("LogDesignEvent : {}", msg));
  OnLogDesignEvent.Raise(msg);
}

void OrvAnalyticsManager::LogProgressionEvent(const ProgressionEventParamters& parameters) {
  OnLogProgressionEvent.Raise(parameters);
}

void OrvAnalyticsManager::LogResourceEvent(const ResourceEventParameters& parameters) {
  OnLogResourceEvent.Raise(parameters);
}

std::string OrvAnalyticsManager::AdEventPath(SupportedMediations mediation, OrvAdType adType, OrvAdAction adAction,
                                             std::string_view placement, std::string_view miscTag) {
  std::string path = fmt::format("OrvCore:{}", engine::EnumName(mediation));
  if (adType != OrvAdType::None) path += fmt::format(":{}", engine::EnumName(adType));
  if (adAction != OrvAdAction::None)
    path += fmt::format(":{}", adAction == OrvAdAction::MiscTag ? miscTag : engine::EnumName(adAction));
  if (!placement.empty()) path += fmt::format(":{}", placement);
  return path;
}

void OrvAnalyticsManager::LogAdEvent(SupportedMediations mediation, OrvAdType adType, OrvAdAction adAction,
                                     std::string_view placement, std::string_view miscTag) {
  if (mediation == SupportedMediations::None) {
    OrvCoreLog::LogWarning(TAG, "LogAdActionEvent : Cannot log without mediator's name");
    return;
  }
  LogDesignEvent(AdEventPath(mediation, adType, adAction, placement, miscTag));
  OnLogAdActionEvent.Raise(
      CustomAdActionEventArgs(mediation, adType, adAction, std::string(placement), std::string(miscTag)));
}

void OrvAnalyticsManager::LogAdPaidEvent(const CustomAdPaidEventArgs* args) {
  if (!args) {
    OrvCoreLog::LogWarning(TAG, "LogAdPaidEvent : Argument is null");
    return;
  }
  OrvCoreLog::Log(TAG, fmt::format("LogAdPaidEvent : {}", engine::EnumName(args->Mediation())), true);
  // The event-analytics provider sends no impression of the mediation's own ads, so
  // nothing else is sent yet: attribution and the tROAS counters come with their services.
}

std::string OrvAnalyticsManager::GetRemoteConfigsValueAsString(std::string_view key,
                                                                std::string_view defaultValue) const {
  if (const IAnalyticsProvider* provider = rc_provider.get())
    return provider->GetRemoteConfigsValueAsString(key, defaultValue);
  // The SDK's "values updated" reaches the game's subscribers before this manager
  // hears of it from its provider; they read the same SDK, so ask it directly.
  if (const GameAnalyticsProvider* gameAnalytics = GameAnalyticsProvider::Instance();
      gameAnalytics && gameAnalytics->isInitialized())
    return gameAnalytics->GetRemoteConfigsValueAsString(key, defaultValue);
  return std::string(defaultValue);
}

void OrvAnalyticsManager::RefreshRemoteConfigs() { GameAnalyticsProvider::Instance(engine()).CheckGARemoteConfigs(); }

void OrvAnalyticsManager::OnRemoteConfigsUpdatedCallback(IAnalyticsProvider& provider) {
  OrvCoreLog::Log(TAG, "OnRemoteConfigsUpdatedCallback", true);
  isRemoteConfigsReady_ = true;
  if (auto* anchor = dynamic_cast<engine::LifeAnchor*>(&provider))
    rc_provider = engine::Ref<IAnalyticsProvider>(&provider, *anchor);
  OnRemoteConfigsUpdated.Raise();
  ReadRemoteThresholds();
}

void OrvAnalyticsManager::ReadRemoteThresholds() {
  ::OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!settings) return;
  auto readFloat = [&](std::string_view key, std::string_view field, float& value) {
    value = engine::TryParseRemoteFloat(GetRemoteConfigsValueAsString(key, engine::FormatRemoteNumber(value)),
                                        -kRevenueThresholdLimit, kRevenueThresholdLimit, value);
    OrvCoreLog::Log(TAG, fmt::format("RemoteConfigsValue: {}: {}", field, engine::FormatRemoteNumber(value)));
  };
  auto readInt = [&](std::string_view key, std::string_view field, int& value) {
    value = engine::TryParseRemoteInt(GetRemoteConfigsValueAsString(key, engine::FormatRemoteNumber(value)),
                                      -kCountThresholdLimit, kCountThresholdLimit, value);
    OrvCoreLog::Log(TAG, fmt::format("RemoteConfigsValue: {}: {}", field, value));
  };
  readFloat("troasThreshold", "default_ads_revenue_threshold1", settings->default_ads_revenue_threshold1);
  readFloat("troasThreshold2", "default_ads_revenue_threshold2", settings->default_ads_revenue_threshold2);
  readInt("taiCountThrshld1", "default_ads_count_threshold1", settings->default_ads_count_threshold1);
  readInt("taiCountThrshld2", "default_ads_count_threshold2", settings->default_ads_count_threshold2);
  readInt("taiCountThrshld3", "default_ads_count_threshold3", settings->default_ads_count_threshold3);
}

}  // namespace OrvCore::Analytics
