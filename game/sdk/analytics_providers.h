#pragma once
// The two analytics providers, each wrapping one analytics SDK stand-in
// (engine::AnalyticsRecorder lines carry their SDK names):
//   - FirebaseAnalyticsProvider ("Firebase"): custom events (the ad impression,
//     the tROAS thresholds); never a remote configuration source.
//   - GameAnalyticsProvider ("GameAnalytics"): design, progression, resource
//     and ad events, forwarded from OrvAnalyticsManager's static events once it
//     is initialised, and the SDK's remote configuration values
//     (engine::RemoteConfigSource): initialising it fetches them; it checks
//     again 4 s later and every 5 s while they are not ready and the network is up.
// Both are managers: one instance per engine, created on first use.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/remote_config_source.h"
#include "game/sdk/abstract_manager.h"
#include "game/sdk/orv_ad_types.h"
#include "game/sdk/orv_analytics_types.h"
#include "game/sdk/paid_event_path.h"

namespace engine {
class AnalyticsRecorder;
class EventAnalyticsStandIn;
enum class DependencyStatus;
}

namespace OrvCore::Analytics::Providers {

using RemoteConfigsUpdatedCallback = std::function<void(Internal::IAnalyticsProvider&)>;

class FirebaseAnalyticsProvider : public ::OrvCore::Internal::Utilities::AbstractManager<FirebaseAnalyticsProvider>,
                                  public Internal::IAnalyticsProvider {
 public:
  static constexpr std::string_view kObjectName = "FirebaseAnalyticsProvider";
  static constexpr std::string_view TAG = "FirebaseAnalyticsProvider";
  static constexpr std::string_view kSdkName = "Firebase";

  // Checks the SDK's dependencies (answered on a later frame), then sets it up with the
  // user's consent. Stays off while the network is down or when the check fails.
  void Initialize(RemoteConfigsUpdatedCallback unused = {});
  bool isInitialized() const { return _isInitialized.load(); }
  void AttachTo(std::shared_ptr<Internal::PaidEventPath> path);  // the analytics manager's

  // Events (dropped before initialisation). The ad-impression and tROAS events may come
  // from the ads SDK's thread (through the PaidEventPath); they touch only the atomic
  // flag and the recorder, which is safe there.
  void LogFirebaseAdPaidEvent(const Advertisement::Internal::CustomAdPaidEventArgs& args);  // not for GoogleMobileAds
  bool LogFirebaseTROASEvent(std::string_view eventName, double value);  // false: not sent
  void LogFirebaseEvent(std::string_view name);
  // Consent mode: the four storage and ad flags all follow the user's consent.
  void SetConsent(bool hasConsent);

  // Not a remote configuration source: an error line, and the default.
  std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const override;

  HOUSE_COMPONENT(FirebaseAnalyticsProvider)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AnalyticsRecorder* recorder() const { return recorder_; }
  void OnDependenciesChecked(engine::DependencyStatus status);
  static void ApplyConsent(engine::EventAnalyticsStandIn& sdk, bool hasConsent);
  std::atomic<bool> _isInitialized{false};
  bool checking_ = false;                         // a dependency check is out
  engine::EventAnalyticsStandIn* app_ = nullptr;  // the SDK, kept once it started (an engine system)
  engine::AnalyticsRecorder* recorder_ = nullptr;  // an engine system, found on the main thread
  std::shared_ptr<Internal::PaidEventPath> path_;
};

class GameAnalyticsProvider : public ::OrvCore::Internal::Utilities::AbstractManager<GameAnalyticsProvider>,
                              public Internal::IAnalyticsProvider {
 public:
  static constexpr std::string_view kObjectName = "GameAnalyticsProvider";
  static constexpr std::string_view TAG = "GameAnalyticsProvider";
  static constexpr std::string_view kSdkName = "GameAnalytics";

  void Initialize(RemoteConfigsUpdatedCallback onRemoteConfigsUpdatedCallback);  // once; a second call changes nothing
  bool isInitialized() const { return isInitialized_; }
  void CheckGARemoteConfigs();

  // Remote configuration: the SDK's value while it reports its values ready, else the default.
  bool IsRemoteConfigsReady() const;
  std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const override;

  // Event forwarding (attached to OrvAnalyticsManager's events once initialised).
  void OnDesignEvent(std::string_view message);
  void OnProgressionEvent(const Internal::ProgressionEventParamters& parameters);
  void OnResourceEvent(const Internal::ResourceEventParameters& parameters);
  void TrackAdActionEvent(const Advertisement::Internal::CustomAdActionEventArgs& args);

  HOUSE_COMPONENT(GameAnalyticsProvider)

 protected:
  void OnEnable() override;

 private:
  void AttachEventHandlers();
  void OnRemoteConfigsUpdatedCallback();  // the SDK's "values updated"
  engine::AnalyticsRecorder* recorder() const;
  engine::RemoteConfigSource* remote() const;

  bool isInitialized_ = false;
  RemoteConfigsUpdatedCallback onRemoteConfigsUpdateEvent;
};

}  // namespace OrvCore::Analytics::Providers
