/*
 * Keeps a history of attribution calls and mirrors them to the analytics recorder. Each tracking
 * call appends to its list under mutex_, lets go of the lock and then records a line. Initialize
 * also queues its callback, which BeginFrame takes out and answers with the current init code.
 */
#include "engine/services/attribution_stand_in.h"

#include <nlohmann/json.hpp>

#include "engine/services/analytics_recorder.h"

namespace engine {

namespace {
constexpr std::string_view kSdkName = "SolarEngine";
}

// Takes no lock of its own; callers release mutex_ first, so the recorder's lock is not taken
// inside it. Without a recorder the history is still kept.
void AttributionStandIn::Record(std::string_view event, const nlohmann::ordered_json& fields) const {
  if (analytics_) analytics_->Record(kSdkName, "attribution", event, fields);
}

void AttributionStandIn::PreInitialize(const std::string& appKey) {
  Record("preinit", {{"app_key_set", !appKey.empty()}});
}

void AttributionStandIn::Initialize(const std::string& appKey, const AttributionConfig& config,
                                  std::function<void(int code)> onInit) {
  {
    const std::scoped_lock lock(mutex_);
    starts_.push_back({appKey, config});
    // A start without a callback is kept in starts_ but has nothing to answer.
    if (onInit) pendingAnswers_.push_back(std::move(onInit));
  }
  // The key is a secret: only whether one was given is written.
  Record("init", {{"app_key_set", !appKey.empty()},
                  {"gdpr_region", config.gdprRegion},
                  {"ad_personalization", config.adPersonalizationEnabled},
                  {"ad_user_data", config.adUserDataEnabled}});
}

void AttributionStandIn::TrackFirstEvent(const std::string& name) {
  {
    const std::scoped_lock lock(mutex_);
    firstEvents_.push_back(name);
  }
  Record("first_event", {{"name", name}});
}

void AttributionStandIn::TrackAdImpression(const AttributionAdImpression& impression) {
  {
    const std::scoped_lock lock(mutex_);
    impressions_.push_back(impression);
  }
  Record("ad_impression", {{"ad_network", impression.adNetwork},
                           {"mediation_platform", impression.mediationPlatform},
                           {"ad_unit_id", impression.adUnitId},
                           {"ad_type", impression.adType},
                           {"ecpm", impression.ecpm},
                           {"currency", impression.currency},
                           {"rendered", impression.rendered}});
}

void AttributionStandIn::SetInitCode(int code) {
  const std::scoped_lock lock(mutex_);
  // The code is read when answers are delivered, not when a start is made: Initialize followed by
  // SetInitCode(5) before the next BeginFrame answers 5.
  initCode_ = code;
}

std::vector<AttributionStandIn::Start> AttributionStandIn::starts() const {
  // Returns a copy made under the lock, so the caller can walk it while other threads add starts.
  const std::scoped_lock lock(mutex_);
  return starts_;
}

std::vector<std::string> AttributionStandIn::firstEvents() const {
  const std::scoped_lock lock(mutex_);
  return firstEvents_;
}

std::vector<AttributionAdImpression> AttributionStandIn::impressions() const {
  const std::scoped_lock lock(mutex_);
  return impressions_;
}

void AttributionStandIn::BeginFrame(Engine& /*engine*/) {
  std::vector<std::function<void(int)>> answers;
  int code = 0;
  {
    const std::scoped_lock lock(mutex_);
    // Swapping empties the queue and lets the callbacks run without the lock. A callback may thus
    // call Initialize again; its answer waits for the next BeginFrame instead of growing the list
    // being walked.
    answers.swap(pendingAnswers_);
    code = initCode_;
  }
  for (auto& answer : answers) answer(code);
}

}  // namespace engine
