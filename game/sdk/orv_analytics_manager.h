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
// tROAS thresholds into the settings; a remote number that is not finite and
// within its range leaves the setting as it was.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/slot.h"
#include "game/sdk/abstract_manager.h"
#include "game/sdk/orv_ad_types.h"
#include "game/sdk/orv_analytics_types.h"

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
  // A paid impression; also from the ads SDK's thread when paid events are handled where they arrive.
  static void LogAdPaidEvent(const CustomAdPaidEventArgs* args);

  // Remote configuration.
  bool IsRemoteConfigsReady() const { return isRemoteConfigsReady_; }
  std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const;
  void RefreshRemoteConfigs();

  HOUSE_COMPONENT(OrvAnalyticsManager)

 private:
  engine::Routine ProviderStartUp();
  void OnRemoteConfigsUpdatedCallback(IAnalyticsProvider& provider);
  void ReadRemoteThresholds();

  bool isRemoteConfigsReady_ = false;
  engine::Ref<IAnalyticsProvider> rc_provider;  // the provider that delivered the remote values
  engine::RoutineHandle startUp_;
};

}  // namespace OrvCore::Analytics
