/*
 * Routes the game's analytics events to subscribers through action slots, and paid ad impressions
 * through one shared paid-event path to which both the Firebase and the SolarEngine providers are
 * attached. Awake builds that path and hands it the revenue and count thresholds from the
 * settings; Initialize then starts the enabled providers one after another in a routine. When the
 * GameAnalytics provider reports its remote values, the thresholds are read again, written into
 * the shared settings object and pushed to the path. The path works on thresholds it was given, so
 * a change to the settings takes effect only after another sync.
 */
#include "game/sdk/orv_analytics_manager.h"

#include <limits>
#include <optional>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/services/remote_number.h"
#include "game/sdk/analytics_providers.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_prefs.h"
#include "game/sdk/orv_core_settings.h"
#include "game/sdk/solar_engine_provider.h"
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

// Only the accepted instance goes past the check. A duplicate makes no path and attaches nothing,
// so its paidPath_ stays null, which is why OnDestroy tests it.
void OrvAnalyticsManager::Awake() {
  AbstractManager::Awake();
  if (!IsTheInstance()) return;
  // Made here, on the main thread: the preferences system may be added on first use.
  paidPath_ = std::make_shared<Internal::PaidEventPath>(::OrvCore::Utilities::OrvCorePrefs::Of(engine()));
  // Runs before the providers are attached, so the path already has the settings' thresholds when
  // they join it.
  SyncThresholds();
  // Every paid impression goes to both, so both exist from here (neither starts its SDK by being made).
  FirebaseAnalyticsProvider::Instance(engine()).AttachTo(paidPath_);
  Acquisition::Providers::SolarEngineProvider::Instance(engine()).AttachTo(paidPath_);
}

void OrvAnalyticsManager::OnDestroy() {
  // A paid report still on its way from the ads SDK's thread then finds nothing to touch.
  if (paidPath_) paidPath_->Close();
}

// Hands over all five thresholds in one call. With no settings or no path it does nothing, and the
// path keeps what it had.
void OrvAnalyticsManager::SyncThresholds() {
  const ::OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  if (!settings || !paidPath_) return;
  paidPath_->SetThresholds({.revenue1 = settings->default_ads_revenue_threshold1,
                            .revenue2 = settings->default_ads_revenue_threshold2,
                            .count1 = settings->default_ads_count_threshold1,
                            .count2 = settings->default_ads_count_threshold2,
                            .count3 = settings->default_ads_count_threshold3});
}

// A repeated call stops the earlier start-up routine and begins again, so its waits start over and
// two sequences never run side by side.
void OrvAnalyticsManager::Initialize() {
  SyncThresholds();
  if (startUp_) StopRoutine(startUp_);
  startUp_ = StartRoutine(ProviderStartUp());
}

engine::Routine OrvAnalyticsManager::ProviderStartUp() {
  // Both switches are read before the first wait, so the routine does not touch the settings after
  // it resumes and a later change of a switch has no effect on this run.
  const ::OrvCore::Internal::OrvCoreSettings* settings = OrvCoreSDK::coreSettings();
  const bool useFirebase = settings && settings->useFirebase;
  const bool useGameanalytics = settings && settings->useGameanalytics;
  if (useFirebase) {
    co_await engine::Wait(0.25);
    FirebaseAnalyticsProvider::Instance(engine()).Initialize();
  }
  // The waits add up: with both switches on, GameAnalytics starts after 0.25 + 1.0 = 1.25, with
  // Firebase off after 1.0.
  if (useGameanalytics) {
    co_await engine::Wait(1.0);
    // The callback can arrive after this manager is gone, so it holds a Ref and not a bare this; a
    // dead Ref gives null and the update is dropped.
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

// Joins the parts with colons and leaves out a type or action of None and an empty placement, so
// later parts move forward. With type None, action MiscTag, tag "x" and placement "shop", the path
// is "OrvCore:", the mediation's name, then ":x:shop". An empty tag under MiscTag still adds its
// colon.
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
  // One ad action goes out twice: as a colon-separated design event, and as an argument object
  // that owns copies of the placement and the tag.
  LogDesignEvent(AdEventPath(mediation, adType, adAction, placement, miscTag));
  OnLogAdActionEvent.Raise(
      CustomAdActionEventArgs(mediation, adType, adAction, std::string(placement), std::string(miscTag)));
}

void OrvAnalyticsManager::LogAdPaidEvent(const CustomAdPaidEventArgs* args) {
  if (!args) {
    OrvCoreLog::LogWarning(TAG, "LogAdPaidEvent : Argument is null");
    return;
  }
  // With no engine running there is no manager to ask for the path, so the report is dropped
  // without a warning.
  engine::Engine* running = engine::Engine::Current();
  if (!running) return;
  LogAdPaidEvent(*Instance(*running).paidPath_, args);
}

// Takes the path directly and needs neither the engine nor the manager instance, so a caller that
// holds the path can report through it. It checks args itself because it can be called without the
// other overload.
void OrvAnalyticsManager::LogAdPaidEvent(Internal::PaidEventPath& path, const CustomAdPaidEventArgs* args) {
  if (!args) {
    OrvCoreLog::LogWarning(TAG, "LogAdPaidEvent : Argument is null");
    return;
  }
  OrvCoreLog::Log(TAG, fmt::format("LogAdPaidEvent : {}", engine::EnumName(args->Mediation())), true);
  path.Report(*args);
}

// Asks in order: the provider that last announced its values, then an initialised GameAnalytics
// provider, then the caller's default.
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

// rc_provider is set before the event is raised, so subscribers that ask for a value already reach
// this provider. The thresholds are read after it, so during the event the settings still hold the
// earlier ones. A provider that is not a LifeAnchor cannot be held by a Ref and leaves rc_provider
// unchanged.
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
  // Key by key: a value that does not parse keeps its field and the refresh goes on.
  auto read = [&](std::string_view key, std::string_view field, auto& value, auto limit) {
    // The field's current value, as text, is the default, so when no provider can answer, the
    // field is compared with itself and not with a fixed number.
    const std::string text = GetRemoteConfigsValueAsString(key, engine::FormatRemoteNumber(value));
    std::optional<std::remove_reference_t<decltype(value)>> parsed;
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, float>)
      parsed = engine::ParseRemoteFloat(text, -limit, limit);
    else
      parsed = engine::ParseRemoteInt(text, -limit, limit);
    if (parsed) {
      value = *parsed;
    } else {
      OrvCoreLog::LogWarning(TAG, fmt::format("RemoteConfigsValue: {}: \"{}\" is not a number, keeping {}", key,
                                              text, engine::FormatRemoteNumber(value)), true);
    }
    // Logs the value now in force, whether it was just read or kept.
    OrvCoreLog::Log(TAG, fmt::format("RemoteConfigsValue: {}: {}", field, engine::FormatRemoteNumber(value)));
  };
  auto readFloat = [&](std::string_view key, std::string_view field, float& value) {
    read(key, field, value, kRevenueThresholdLimit);
  };
  auto readInt = [&](std::string_view key, std::string_view field, int& value) {
    read(key, field, value, kCountThresholdLimit);
  };
  readFloat("troasThreshold", "default_ads_revenue_threshold1", settings->default_ads_revenue_threshold1);
  readFloat("troasThreshold2", "default_ads_revenue_threshold2", settings->default_ads_revenue_threshold2);
  readInt("taiCountThrshld1", "default_ads_count_threshold1", settings->default_ads_count_threshold1);
  readInt("taiCountThrshld2", "default_ads_count_threshold2", settings->default_ads_count_threshold2);
  readInt("taiCountThrshld3", "default_ads_count_threshold3", settings->default_ads_count_threshold3);
  // Comes after all five reads, so the path gets one complete set; without it the settings would
  // change while paid events were still measured against the old thresholds.
  SyncThresholds();
}

}  // namespace OrvCore::Analytics
