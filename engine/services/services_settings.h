#pragma once
// ServicesSettings: the one JSON file that scripts the SDK stand-ins
// (`house --services FILE`). Every field is optional:
//
//   {
//     "remote": { "squareBanner": "1", "popupInterval": "90" },   // remote configuration: key -> text
//     "remoteLatency": 0.2,                                       // real seconds a fetch takes (default 0: next frame)
//     "ads": {                                                    // per format: interstitial, rewarded, banner, native, appOpen
//       "interstitial": { "fill": true, "latency": 0.5, "showSeconds": 1.0, "revenue": 0.01 },
//       "rewarded":     { "fill": true, "latency": 0.5, "rewarded": false },
//       "appOpen":      { "fillRate": 0.7, "showFailRate": 0.1, "rewardRate": 0.5 }  // seeded chances
//     },
//     "adsSeed": 7,                                               // the seed of those chances (default 1)
//     "consent": {                                                // the consent platform (ConsentScript)
//       "region": "inside",          // or "outside" (default): whether consent is required
//       "stored": "obtained",        // or "none" (default): what an earlier run stored
//       "latency": 0.2, "silent": false,                          // the status request: its time, or no answer at all
//       "infoError": "", "formError": "", "dismissError": "",     // errors of the request, the form load, the form
//       "answer": "player", "answerAfter": 1.0                    // who answers the form: player, consent, decline, never
//     },
//     "offlineSeconds": 12,                                       // no network for the first real seconds
//     "device": { "memoryMb": 1536, "lowMemoryAt": [30] },        // the phone (DeviceScript)
//     "eventAnalytics": "available"                               // its dependency check: or "missing", "fails"
//   }
//
// A format left out behaves as AdScript's defaults: it fills after 0.5 s and a
// full-screen ad closes after 1 s (headless: on the frame after it showed).
// No file means the defaults. A broken file (not JSON, a wrong type, a
// negative or non-finite number, an unknown field) gives an error that names
// the file and the field, and the defaults: the app decides whether to stop.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/services/ad_types.h"
#include "engine/services/consent_stand_in.h"
#include "engine/services/device_stand_in.h"
#include "engine/services/event_analytics_stand_in.h"

namespace engine {

struct ServicesSettings {
  std::map<std::string, std::string, std::less<>> remote;  // remote configuration values by key
  double remoteLatency = 0.0;                              // real seconds from a fetch to its values
  AdScripts ads{};                                         // by AdFormat
  uint32_t adsSeed = 1;                                    // seed of the ads' scripted chances
  ConsentScript consent{};                                 // the consent platform
  double offlineSeconds = 0.0;                             // real seconds without network from the start
  DeviceScript device{};                                   // memory and memory-pressure notices
  EventAnalyticsScript eventAnalytics = EventAnalyticsScript::Available;  // the dependency check's answer

  const AdScript& ad(AdFormat format) const { return ads[static_cast<size_t>(format)]; }
  AdScript& ad(AdFormat format) { return ads[static_cast<size_t>(format)]; }
};

// The outcome of reading a settings file: the settings (the defaults when the
// file is broken) and an error text (empty when the file was fine or absent).
struct ServicesSettingsLoad {
  ServicesSettings settings;
  std::string error;  // "services.json: field \"ads.rewarded.latency\": ..."

  bool ok() const { return error.empty(); }
};

// Parses the text of a settings file; `fileName` only names it in the error.
ServicesSettingsLoad ParseServicesSettings(std::string_view text, std::string_view fileName);
// Reads a settings file. An empty path means no file: the defaults, no error.
// A path that names no readable file is an error (the defaults, logged).
ServicesSettingsLoad LoadServicesSettings(const std::filesystem::path& file);

}  // namespace engine
