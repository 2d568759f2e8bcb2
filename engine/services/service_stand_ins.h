#pragma once
// Setting up the SDK stand-ins of one engine from the services settings:
//
//   engine::ServicesSettingsLoad loaded = engine::LoadServicesSettings(options.services);
//   if (!loaded.ok()) ...                                  // the app decides whether to stop
//   engine::AddServiceStandIns(engine, loaded.settings, {.profileDir = profile, .headless = true});
//
// The game's services SDK finds them with engine.GetSystem<T>().

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/services/ads_stand_in.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/attribution_stand_in.h"
#include "engine/services/consent_stand_in.h"
#include "engine/services/device_stand_in.h"
#include "engine/services/event_analytics_stand_in.h"
#include "engine/services/remote_config_source.h"
#include "engine/services/services_settings.h"

namespace engine {

struct ServiceStandInOptions {
  std::filesystem::path profileDir;  // analytics.jsonl goes here (empty: none is written)
  bool headless = true;              // full-screen ads end at once instead of counting down
  AnalyticsRecorder::Clock clock;    // `t` of the analytics lines (empty: real time since start)
};

struct ServiceStandIns {
  AnalyticsRecorder& analytics;
  RemoteConfigSource& remoteConfig;
  AdsStandIn& ads;
  ConsentStandIn& consent;
  NetworkStandIn& network;
  DeviceStandIn& device;
  AttributionStandIn& attribution;
  EventAnalyticsStandIn& eventAnalytics;
};

// Adds the stand-ins to the engine (once per engine). The device's memory goes to the
// application facts unless the engine has them already.
ServiceStandIns AddServiceStandIns(Engine& engine, const ServicesSettings& settings,
                                   const ServiceStandInOptions& options);

}  // namespace engine
