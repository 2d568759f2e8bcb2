#include "engine/services/service_stand_ins.h"

#include "engine/world/application.h"

namespace engine {

ServiceStandIns AddServiceStandIns(Engine& engine, const ServicesSettings& settings,
                                   const ServiceStandInOptions& options) {
  // The order matters: attribution and event analytics are given a pointer to the recorder, and
  // consent one to the network, so those two must exist first.
  auto& analytics = engine.AddSystem<AnalyticsRecorder>(options.profileDir, options.clock);
  auto& remote = engine.AddSystem<RemoteConfigSource>(settings.remote, settings.remoteLatency);
  auto& ads = engine.AddSystem<AdsStandIn>(settings.ads, options.headless, settings.adsSeed);
  auto& network = engine.AddSystem<NetworkStandIn>(settings.offlineSeconds);
  auto& consent = engine.AddSystem<ConsentStandIn>(engine, settings.consent, &network);
  auto& device = engine.AddSystem<DeviceStandIn>(settings.device);
  auto& attribution = engine.AddSystem<AttributionStandIn>(&analytics);
  auto& eventAnalytics = engine.AddSystem<EventAnalyticsStandIn>(settings.eventAnalytics, &analytics);
  // An ApplicationInfo has to be added before this call for its own memory size to win.
  if (settings.device.memoryMb && !engine.GetSystem<ApplicationInfo>())
    engine.AddSystem<ApplicationInfo>(ApplicationSettings{.systemMemoryMb = settings.device.memoryMb});
  return {analytics, remote, ads, consent, network, device, attribution, eventAnalytics};
}

}  // namespace engine
