#include "engine/services/service_stand_ins.h"

namespace engine {

ServiceStandIns AddServiceStandIns(Engine& engine, const ServicesSettings& settings,
                                   const ServiceStandInOptions& options) {
  auto& analytics = engine.AddSystem<AnalyticsRecorder>(options.profileDir, options.clock);
  auto& remote = engine.AddSystem<RemoteConfigSource>(settings.remote, settings.remoteLatency);
  auto& ads = engine.AddSystem<AdsStandIn>(settings.ads, options.headless);
  return {analytics, remote, ads};
}

}  // namespace engine
