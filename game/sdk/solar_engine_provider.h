#pragma once
// The attribution providers (IAcquisitionProvider):
//   - SolarEngineProvider wraps the attribution SDK (engine::AttributionStandIn):
//     it starts it with the settings' app key and the user's consent, reports the
//     first app open once started, and reports every paid ad impression.
//   - SingularProvider keeps the same contract and does nothing; nothing starts it.
//
// With "useSolarEngine" off SolarEngineProvider neither starts nor reports (a
// warning each time it is asked). With it on, one start is in flight at a time;
// impressions that arrive before the SDK answered are kept and reported, in
// order, once it has started (a failed start is tried again by the next
// impression). Impressions may come from the ads SDK's thread (see
// PaidEventPath): what they touch here is behind the provider's lock, and a
// start they need is made on the main thread.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/services/attribution_stand_in.h"
#include "game/sdk/abstract_manager.h"
#include "engine/core/ref.h"
#include "game/sdk/orv_ad_types.h"
#include "game/sdk/paid_event_path.h"

namespace engine {
class MainThreadExecutor;
}
namespace OrvCore::Internal {
struct OrvCoreSettings;
}

namespace OrvCore::Acquisition::Internal {

class IAcquisitionProvider {
 public:
  virtual ~IAcquisitionProvider() = default;
  virtual void Initialize(const ::OrvCore::Internal::OrvCoreSettings* coreSettings, bool consent, bool canTrack,
                          bool isGDPRArea) = 0;
  virtual void TrackAdPaidEvent(const Advertisement::Internal::CustomAdPaidEventArgs& args) = 0;
};

}  // namespace OrvCore::Acquisition::Internal

namespace OrvCore::Acquisition::Providers {

class SolarEngineProvider : public ::OrvCore::Internal::Utilities::AbstractManager<SolarEngineProvider>,
                            public Internal::IAcquisitionProvider {
 public:
  static constexpr std::string_view kObjectName = "SolarEngineProvider";
  static constexpr std::string_view TAG = "SolarEngineProvider";
  static constexpr std::string_view kFirstAppOpen = "firstAppOpen";
  static constexpr size_t kMaxQueuedReports = 256;  // a start that never answers must not grow without end

  // Main thread.
  void Initialize(const ::OrvCore::Internal::OrvCoreSettings* coreSettings, bool consent, bool canTrack,
                  bool isGDPRArea) override;
  // Any thread.
  void TrackAdPaidEvent(const Advertisement::Internal::CustomAdPaidEventArgs& args) override;
  bool isInitialized() const;
  void AttachTo(std::shared_ptr<Analytics::Internal::PaidEventPath> path);  // the analytics manager's

  // The impression record the SDK is given (ad type codes and platform names of the SDK).
  static engine::AttributionAdImpression ImpressionOf(const Advertisement::Internal::CustomAdPaidEventArgs& args);

  HOUSE_COMPONENT(SolarEngineProvider)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StartSdk(const std::string& appKey, bool consent, bool isGDPRArea);
  void OnSolarInitCallback(int code);

  mutable std::mutex mutex_;
  bool useSolarEngine_ = false;  // the settings' switch, read on the main thread
  bool _isInitialized = false;
  bool initInFlight_ = false;    // a start is sent and has not answered
  bool startPosted_ = false;     // an impression asked the main thread for a start
  std::deque<engine::AttributionAdImpression> queued_;
  engine::AttributionStandIn* sdk_ = nullptr;         // an engine system: outlives this component
  engine::MainThreadExecutor* mainThread_ = nullptr;  // the engine's
  engine::Ref<SolarEngineProvider> self_;             // made on the main thread, copied on any
  std::shared_ptr<Analytics::Internal::PaidEventPath> path_;
};

class SingularProvider : public ::OrvCore::Internal::Utilities::AbstractManager<SingularProvider>,
                         public Internal::IAcquisitionProvider {
 public:
  static constexpr std::string_view kObjectName = "SingularProvider";
  void Initialize(const ::OrvCore::Internal::OrvCoreSettings*, bool, bool, bool) override {}
  void TrackAdPaidEvent(const Advertisement::Internal::CustomAdPaidEventArgs&) override {}
  HOUSE_COMPONENT(SingularProvider)
};

}  // namespace OrvCore::Acquisition::Providers
