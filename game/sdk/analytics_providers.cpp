/*
 * Turns analytics calls and events into records of two SDKs, both written to the engine's
 * AnalyticsRecorder under each provider's own kSdkName. The Firebase side drops events until an
 * asynchronous dependency check has succeeded and the consent has been applied. The GameAnalytics
 * side subscribes to the analytics manager's event slots once it is initialized, and also passes
 * remote configuration updates on to the callback given to Initialize. When no recorder exists,
 * events are dropped without an error.
 */
#include "game/sdk/analytics_providers.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/event_analytics_stand_in.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::Analytics::Providers {

using Advertisement::Internal::CustomAdActionEventArgs;
using Advertisement::Internal::CustomAdPaidEventArgs;
using Advertisement::Internal::OrvAdAction;
using Advertisement::Internal::OrvAdType;
using Internal::OrvProgressionStatus;
using ::OrvCore::Utilities::Logger::OrvCoreLog;

// ---- FirebaseAnalyticsProvider ----

void FirebaseAnalyticsProvider::Awake() {
  AbstractManager::Awake();
  // Only the registered instance goes on; a second copy would otherwise attach itself to the paid
  // path too.
  if (!IsTheInstance()) return;
  recorder_ = engine().GetSystem<engine::AnalyticsRecorder>();
  if (OrvAnalyticsManager* manager = OrvAnalyticsManager::Instance()) AttachTo(manager->paidPath());
}

void FirebaseAnalyticsProvider::AttachTo(std::shared_ptr<Internal::PaidEventPath> path) {
  // The shared pointer keeps the path alive until this provider lets go, so the Detach in
  // OnDestroy works even if the manager was destroyed first.
  path_ = std::move(path);
  if (path_) path_->Attach(this);
}

void FirebaseAnalyticsProvider::OnDestroy() {
  if (path_) path_->Detach(this);
  app_ = nullptr;
}

void FirebaseAnalyticsProvider::Initialize(RemoteConfigsUpdatedCallback /*unused*/) {
  // Looked up again in case Awake has not run or found no recorder.
  if (!recorder_) recorder_ = engine().GetSystem<engine::AnalyticsRecorder>();
  if (_isInitialized) {
    OrvCoreLog::Log(TAG, "Firebase SDK is already initialized.");
    return;
  }
  // One check at a time: a second start while the first is out would set the SDK up twice.
  if (checking_) return;
  OrvCoreLog::Log(TAG, "Starting init", true);
  if (!OrvCoreSDK::IsNetworkConnectivity()) return;  // nothing retries; a later Initialize starts over
  engine::EventAnalyticsStandIn* sdk = engine().GetSystem<engine::EventAnalyticsStandIn>();
  // The check can finish after the provider was destroyed; the Ref is then empty and the result is
  // ignored.
  const bool started =
      sdk && sdk->CheckAndFixDependenciesAsync([self = engine::Ref<FirebaseAnalyticsProvider>(this)](
                                                   engine::DependencyStatus status) {
        if (FirebaseAnalyticsProvider* provider = self.get()) provider->OnDependenciesChecked(status);
      });
  if (!started) {
    OrvCoreLog::LogError(TAG, "Error Initializing firebase");
    _isInitialized = false;
    return;
  }
  // Set only once the check was accepted, so a refused start leaves the way open for another
  // Initialize. OnDependenciesChecked clears it, which relies on the answer arriving after this
  // method has moved on.
  checking_ = true;
}

void FirebaseAnalyticsProvider::OnDependenciesChecked(engine::DependencyStatus status) {
  // Cleared for either outcome, so that after a failed check a later Initialize can try again.
  checking_ = false;
  if (status != engine::DependencyStatus::Available) {
    OrvCoreLog::LogError(TAG,
                         fmt::format("Could not resolve all Firebase dependencies: {}", DependencyStatusName(status)));
    _isInitialized = false;
    return;
  }
  engine::EventAnalyticsStandIn* sdk = engine().GetSystem<engine::EventAnalyticsStandIn>();
  app_ = sdk;
  // Consent goes in before collection is switched on, so that collection does not begin under
  // whatever consent the SDK held before. It is read at this moment, which covers changes made
  // while the check was running.
  ApplyConsent(*sdk, OrvCoreSDK::HasGDPRConsent());
  sdk->SetAnalyticsCollectionEnabled(true);
  sdk->SetReportUncaughtExceptionsAsFatal(false);
  OrvCoreLog::Log(TAG, "Firebase Initialized");
  // Set after the SDK is configured, because the logging methods and SetConsent test this flag and
  // do nothing while it is false.
  _isInitialized = true;
  OrvCoreLog::Log(TAG, "Firebase initialized", true);
}

void FirebaseAnalyticsProvider::ApplyConsent(engine::EventAnalyticsStandIn& sdk, bool hasConsent) {
  sdk.SetConsent({.analyticsStorage = hasConsent,
                  .adStorage = hasConsent,
                  .adUserData = hasConsent,
                  .adPersonalization = hasConsent});
}

void FirebaseAnalyticsProvider::SetConsent(bool hasConsent) {
  if (!_isInitialized || !app_) return;  // the start reads the consent itself
  OrvCoreLog::Log(TAG, fmt::format("SetConsent, {}", hasConsent ? "granted" : "denied"));
  ApplyConsent(*app_, hasConsent);
}

void FirebaseAnalyticsProvider::LogFirebaseAdPaidEvent(const CustomAdPaidEventArgs& args) {
  // Google Mobile Ads can report its own ad_impression to a linked Firebase project, so recording
  // it here as well could count the same revenue twice.
  if (!_isInitialized || args.Mediation() == Utilities::SupportedMediations::GoogleMobileAds) return;
  if (engine::AnalyticsRecorder* analytics = recorder()) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    parameters["value"] = args.Revenue();
    parameters["currency"] = args.CurrencyCode();
    parameters["precision"] = args.Precision();
    parameters["ad_unit_name"] = args.AdUnitId();
    parameters["ad_source"] = args.NetworkName();
    parameters["ad_format"] = engine::EnumName(args.Adtype());
    analytics->Custom(kSdkName, "ad_impression", parameters);
  }
  OrvCoreLog::Log(TAG, fmt::format("LogAdPaidEvent, Firebase, default : {}", engine::EnumName(args.Adtype())), true);
}

bool FirebaseAnalyticsProvider::LogFirebaseTROASEvent(std::string_view eventName, double value) {
  if (!_isInitialized) return false;
  engine::AnalyticsRecorder* analytics = recorder();
  if (!analytics) return false;
  analytics->Custom(kSdkName, eventName, {{"value", value}, {"currency", "USD"}});
  return true;
}

void FirebaseAnalyticsProvider::LogFirebaseEvent(std::string_view name) {
  if (!_isInitialized) return;
  if (engine::AnalyticsRecorder* analytics = recorder()) analytics->Custom(kSdkName, name);
}

std::string FirebaseAnalyticsProvider::GetRemoteConfigsValueAsString(std::string_view key,
                                                                     std::string_view defaultValue) const {
  // Remote values are not read through this provider: each call logs an error and gives the
  // caller's default back.
  OrvCoreLog::LogError(TAG, fmt::format("GetRemoteConfigsValueAsString is not supported ({})", key));
  return std::string(defaultValue);
}

// ---- GameAnalyticsProvider ----

engine::AnalyticsRecorder* GameAnalyticsProvider::recorder() const {
  return engine().GetSystem<engine::AnalyticsRecorder>();
}

engine::RemoteConfigSource* GameAnalyticsProvider::remote() const {
  return engine().GetSystem<engine::RemoteConfigSource>();
}

void GameAnalyticsProvider::OnEnable() {
  if (!IsTheInstance()) return;
  // Remote updates are heard even before Initialize.
  if (engine::RemoteConfigSource* source = remote())
    Listen(source->valuesUpdated(), &GameAnalyticsProvider::OnRemoteConfigsUpdatedCallback);
  // Before Initialize the event handlers stay unattached, so enabling the component alone records
  // nothing.
  if (isInitialized_) AttachEventHandlers();
}

void GameAnalyticsProvider::AttachEventHandlers() {
  // Held once: enabling and initialising both come here.
  ListenOnce(OrvAnalyticsManager::OnLogResourceEvent, &GameAnalyticsProvider::OnResourceEvent);
  ListenOnce(OrvAnalyticsManager::OnLogDesignEvent, &GameAnalyticsProvider::OnDesignEvent);
  ListenOnce(OrvAnalyticsManager::OnLogProgressionEvent, &GameAnalyticsProvider::OnProgressionEvent);
  ListenOnce(OrvAnalyticsManager::OnLogAdActionEvent, &GameAnalyticsProvider::TrackAdActionEvent);
}

void GameAnalyticsProvider::Initialize(RemoteConfigsUpdatedCallback onRemoteConfigsUpdatedCallback) {
  if (isInitialized_) return;
  // Set first, so a second call returns at once and its callback does not replace the one already
  // held.
  isInitialized_ = true;
  AttachEventHandlers();
  // Stored before the fetch, so an update announced while fetching already finds its receiver.
  onRemoteConfigsUpdateEvent = std::move(onRemoteConfigsUpdatedCallback);
  if (engine::RemoteConfigSource* source = remote()) {
    source->Fetch();
  } else {
    OrvCoreLog::LogWarning(TAG, "no remote configuration source: every remote value is its default", true);
  }
  OrvCoreLog::Log(TAG, "InitializeGameAnalytics", true);
  Invoke("CheckGARemoteConfigs", 4.0, [this] { CheckGARemoteConfigs(); });
}

bool GameAnalyticsProvider::IsRemoteConfigsReady() const {
  const engine::RemoteConfigSource* source = remote();
  // A missing source counts as not ready, which is why a true answer also lets the caller use
  // remote() without a null check.
  return source && source->isReady();
}

void GameAnalyticsProvider::CheckGARemoteConfigs() {
  const bool ready = IsRemoteConfigsReady();
  OrvCoreLog::Log(TAG, fmt::format("CheckGARemoteConfigs : {}", ready ? "True" : "False"), true);
  // Once the source is ready, one more fetch is made and the polling ends. While it is not ready
  // but the network is up, the check repeats, at about 4, 9 and 14 seconds after Initialize. With
  // no network the chain stops, and nothing in this method starts it again.
  if (ready) {
    remote()->Fetch();  // the SDK announces its values again
  } else if (OrvCoreSDK::IsNetworkConnectivity()) {
    // Drops a check that may still be pending, so that only one is scheduled at a time.
    CancelInvoke("CheckGARemoteConfigs");
    Invoke("CheckGARemoteConfigs", 5.0, [this] { CheckGARemoteConfigs(); });
  }
}

std::string GameAnalyticsProvider::GetRemoteConfigsValueAsString(std::string_view key,
                                                                 std::string_view defaultValue) const {
  const engine::RemoteConfigSource* source = remote();
  // Until the source is ready callers get their own default, with nothing to show that the value
  // is not a remote one.
  if (!source || !source->isReady()) return std::string(defaultValue);
  return source->GetValue(key, defaultValue);
}

void GameAnalyticsProvider::OnRemoteConfigsUpdatedCallback() {
  OrvCoreLog::Log(TAG, fmt::format("OnRemoteConfigsUpdatedCallback : {}", IsRemoteConfigsReady() ? "True" : "False"),
                  true);
  // Hands over the provider itself so that the receiver can read values from it. An update that
  // comes before Initialize finds no callback and is only logged.
  if (onRemoteConfigsUpdateEvent) onRemoteConfigsUpdateEvent(*this);
}

void GameAnalyticsProvider::OnDesignEvent(std::string_view message) {
  if (engine::AnalyticsRecorder* analytics = recorder()) analytics->Design(kSdkName, message);
}

void GameAnalyticsProvider::OnProgressionEvent(const Internal::ProgressionEventParamters& parameters) {
  std::string_view status = engine::EnumName(parameters.status);
  // A status value without a name is recorded as Undefined instead of as an empty text.
  if (status.empty()) status = engine::EnumName(OrvProgressionStatus::Undefined);
  // The SDK's progression event carries no score.
  if (engine::AnalyticsRecorder* analytics = recorder())
    analytics->Progression(kSdkName, status, parameters.progression1, parameters.progression2,
                           parameters.progression3);
}

void GameAnalyticsProvider::OnResourceEvent(const Internal::ResourceEventParameters& parameters) {
  // The direction is carried only by the word, and the amount is passed on as given: an amount of
  // 50 with isSource false becomes "Sink" with 50.
  if (engine::AnalyticsRecorder* analytics = recorder())
    analytics->Resource(kSdkName, parameters.isSource ? "Source" : "Sink", parameters.currency, parameters.amount,
                        parameters.itemType, parameters.itemName);
}

// Two filters come first: banner, native and other ad types are left out, and so are actions
// outside the four below. A WillShow of a RewardedVideo with no placement is recorded as "Show",
// "RewardedVideo", the mediation's name and "default".
void GameAnalyticsProvider::TrackAdActionEvent(const CustomAdActionEventArgs& args) {
  std::string_view adType;
  switch (args.adType()) {
    case OrvAdType::Interstitial: adType = "Interstitial"; break;
    case OrvAdType::RewardedVideo: adType = "RewardedVideo"; break;
    case OrvAdType::AppOpen: adType = "AppOpen"; break;
    default: return;
  }
  std::string_view action;
  switch (args.adAction()) {
    case OrvAdAction::Request: action = "Request"; break;
    case OrvAdAction::Loaded: action = "Loaded"; break;
    case OrvAdAction::WillShow: action = "Show"; break;
    case OrvAdAction::UserRewarded: action = "RewardReceived"; break;
    default: return;
  }
  const std::string_view network = engine::EnumName(args.mediation());
  const std::string_view placement = args.placement().empty() ? std::string_view("default") : args.placement();
  // None has a name of its own, so the empty test alone would let it through. The check comes
  // after both filters, so events that are not recorded anyway log no error.
  if (network.empty() || args.mediation() == Utilities::SupportedMediations::None) {
    OrvCoreLog::LogError(TAG, fmt::format("Validation failed, AdEvent : {},{}, {},{}", action, adType, network,
                                          placement));
    return;
  }
  if (engine::AnalyticsRecorder* analytics = recorder()) analytics->Ad(kSdkName, action, adType, network, placement);
}

}  // namespace OrvCore::Analytics::Providers
