#pragma once
// AttributionStandIn: the stand-in of the attribution SDK. It keeps what the
// game hands it (the app key it was started with, the consent flags of each
// start, the first-event reports and every ad impression) and writes each as
// an "attribution" line of analytics.jsonl (sdk "SolarEngine"):
//
//   {"t":4.5,"sdk":"SolarEngine","kind":"attribution","event":"init","gdpr_region":false,...}
//   {"t":9.1,"sdk":"SolarEngine","kind":"attribution","event":"ad_impression","ecpm":10.0,...}
//
// A start answers on the main thread on a later frame with the script's code
// (0: started). Any thread may call in: paid impressions come from the ads
// SDK's thread.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/engine.h"

namespace engine {

class AnalyticsRecorder;

struct AttributionConfig {
  bool debugMode = false;
  bool logEnabled = true;
  bool gdprRegion = false;            // the user is in the consent region and did not consent
  bool adPersonalizationEnabled = true;
  bool adUserDataEnabled = true;
};

struct AttributionAdImpression {
  std::string adNetwork;
  std::string mediationPlatform;
  std::string adUnitId;
  int adType = 0;
  double ecpm = 0.0;
  std::string currency;
  bool rendered = true;
};

class AttributionStandIn final : public EngineSystem {
 public:
  explicit AttributionStandIn(AnalyticsRecorder* analytics = nullptr) : analytics_(analytics) {}

  struct Start {
    std::string appKey;
    AttributionConfig config;
  };

  // Any thread.
  void PreInitialize(const std::string& appKey);
  void Initialize(const std::string& appKey, const AttributionConfig& config, std::function<void(int code)> onInit);
  void TrackFirstEvent(const std::string& name);
  void TrackAdImpression(const AttributionAdImpression& impression);
  void SetInitCode(int code);  // what the next starts answer (0 by default)

  // What it was given.
  std::vector<Start> starts() const;
  std::vector<std::string> firstEvents() const;
  std::vector<AttributionAdImpression> impressions() const;

  void BeginFrame(Engine& engine) override;  // answers the starts of earlier frames

 private:
  void Record(std::string_view event, const nlohmann::ordered_json& fields) const;

  mutable std::mutex mutex_;
  AnalyticsRecorder* analytics_;
  int initCode_ = 0;
  std::vector<Start> starts_;
  std::vector<std::string> firstEvents_;
  std::vector<AttributionAdImpression> impressions_;
  std::vector<std::function<void(int)>> pendingAnswers_;
};

}  // namespace engine
