#pragma once
// OrvAnalyticsManager: the hub between the SDK and the two analytics SDKs.
// It starts the providers (the event-analytics provider 0.25 s and the
// remote-configuration provider 1.25 s after Initialize, as the settings
// switch them on), hands design, progression, resource and ad events to them
// through its static events, turns the ads layer's ad actions into design
// events ("OrvCore:GoogleMobileAds:Interstitial:Show:TaskCompletion") and is
// the SDK's one source of remote configuration values. Unlike the facade it
// does not wait for the SDK's start-up: what is logged here is handed on at
// once (and reaches nobody before the providers have attached).
//
// After each remote refresh it tells OnRemoteConfigsUpdated, then re-reads the
// tROAS thresholds into the settings key by key; a remote number that is not
// finite and within its range leaves its setting as it was, with a warning, and
// the keys after it are still read.
//
// Paid impressions go through its PaidEventPath (paid_event_path.h), which may
// run on the ads SDK's thread; the path closes when the manager goes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/slot.h"
#include "game/sdk/abstract_manager.h"
#include "game/sdk/orv_ad_types.h"
#include "game/sdk/orv_analytics_types.h"
#include "game/sdk/paid_event_path.h"

namespace OrvCore::Analytics {

class OrvAnalyticsManager : public ::OrvCore::Internal::Utilities::AbstractManager<OrvAnalyticsManager> {
 public:
  using ProgressionEventParamters = Internal::ProgressionEventParamters;
  using ResourceEventParameters = Internal::ResourceEventParameters;
  using IAnalyticsProvider = Internal::IAnalyticsProvider;
  using SupportedMediations = ::OrvCore::Utilities::SupportedMediations;
  using OrvAdType = ::OrvCore::Advertisement::Internal::OrvAdType;
  using OrvAdAction = ::OrvCore::Advertisement::Internal::OrvAdAction;
  using CustomAdActionEventArgs = ::OrvCore::Advertisement::Internal::CustomAdActionEventArgs;
  using CustomAdPaidEventArgs = ::OrvCore::Advertisement::Internal::CustomAdPaidEventArgs;

  static constexpr std::string_view kObjectName = "OrvAnalyticsManager";
  static constexpr std::string_view TAG = "OrvAnalyticsManager";

  // Static events (components attach while enabled).
  static inline Game::ActionSlot<> OnRemoteConfigsUpdated{"OrvAnalyticsManager", "OnRemoteConfigsUpdated"};
  static inline Game::ActionSlot<std::string_view> OnLogDesignEvent{"OrvAnalyticsManager", "OnLogDesignEvent"};
  static inline Game::ActionSlot<const ProgressionEventParamters&>
      OnLogProgressionEvent{"OrvAnalyticsManager", "OnLogProgressionEvent"};
  static inline Game::ActionSlot<const ResourceEventParameters&>
      OnLogResourceEvent{"OrvAnalyticsManager", "OnLogResourceEvent"};
  static inline Game::ActionSlot<const CustomAdActionEventArgs&>
      OnLogAdActionEvent{"OrvAnalyticsManager", "OnLogAdActionEvent"};

  // Start-up.
  void Initialize();  // (re)starts the providers' start-up

  // Events (main thread).
  static void LogDesignEvent(std::string_view msg);  // an empty path is only a warning
  static void LogProgressionEvent(const ProgressionEventParamters& parameters);
  static void LogResourceEvent(const ResourceEventParameters& parameters);
  static void LogAdEvent(SupportedMediations mediation, OrvAdType adType, OrvAdAction adAction,
                         std::string_view placement, std::string_view miscTag = {});
  static std::string AdEventPath(SupportedMediations mediation, OrvAdType adType, OrvAdAction adAction,
                                 std::string_view placement, std::string_view miscTag);
  // A paid impression (main thread: the running engine's manager, made on first use).
  static void LogAdPaidEvent(const CustomAdPaidEventArgs* args);
  // The same on any thread, through a path taken on the main thread beforehand.
  static void LogAdPaidEvent(Internal::PaidEventPath& path, const CustomAdPaidEventArgs* args);
  const std::shared_ptr<Internal::PaidEventPath>& paidPath() const { return paidPath_; }
  // The settings' tROAS thresholds into the path (after a remote refresh; at start).
  void SyncThresholds();

  // Remote configuration.
  bool IsRemoteConfigsReady() const { return isRemoteConfigsReady_; }
  std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const;
  void RefreshRemoteConfigs();

  HOUSE_COMPONENT(OrvAnalyticsManager)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine ProviderStartUp();
  void OnRemoteConfigsUpdatedCallback(IAnalyticsProvider& provider);
  void ReadRemoteThresholds();

  bool isRemoteConfigsReady_ = false;
  engine::Ref<IAnalyticsProvider> rc_provider;  // the provider that delivered the remote values
  engine::RoutineHandle startUp_;
  std::shared_ptr<Internal::PaidEventPath> paidPath_;
};

}  // namespace OrvCore::Analytics
