/*
 * Simulates an analytics SDK's dependency check and keeps the consent and reporting settings it is
 * given. A check runs as an async task, but its result is handed over by BeginFrame in a later
 * frame, on the thread that calls it. Settings are guarded by mutex_, and consent updates are also
 * sent to the recorder when there is one.
 */
#include "engine/services/event_analytics_stand_in.h"

#include <nlohmann/json.hpp>

#include "engine/services/analytics_recorder.h"

namespace engine {

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Covers values outside the enumerators, which are reported as unavailable rather than
  // available.
  return "UnavailableOther";
}

std::optional<EventAnalyticsScript> ParseEventAnalyticsScript(std::string_view text) {
  if (text == "available") return EventAnalyticsScript::Available;
  if (text == "missing") return EventAnalyticsScript::Missing;
  if (text == "fails") return EventAnalyticsScript::Fails;
  return std::nullopt;
}

EventAnalyticsStandIn::EventAnalyticsStandIn(EventAnalyticsScript script, AnalyticsRecorder* analytics)
    : script_(script), analytics_(analytics) {}

EventAnalyticsStandIn::~EventAnalyticsStandIn() {
  // Waits for checks not yet delivered; their callbacks are never called.
  for (Check& check : checks_) check.status.wait();
}

bool EventAnalyticsStandIn::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult) {
  // False means no check was started: nothing is counted and onResult will not be called, so the
  // caller must handle this case itself.
  if (script_ == EventAnalyticsScript::Fails) return false;
  // The task captures a copy of the script rather than this, so it reads no member from its own
  // thread.
  const EventAnalyticsScript script = script_;
  {
    std::lock_guard lock(mutex_);
    ++checksStarted_;
  }
  // The check is stamped with the frame seen by the last BeginFrame. Asked during frame 7, it is
  // skipped while frame_ is 7 and becomes due once frame_ is 8. onResult must hold a function,
  // since it is called without a test.
  checks_.push_back({frame_, std::async(std::launch::async, [script] {
                       return script == EventAnalyticsScript::Missing ? DependencyStatus::UnavailableMissing
                                                                      : DependencyStatus::Available;
                     }),
                     std::move(onResult)});
  return true;
}

void EventAnalyticsStandIn::BeginFrame(Engine& engine) {
  frame_ = engine.time().frameCount;
  // Taken out first: an answer may start another check (it waits for the next frame).
  std::vector<Check> due;
  for (auto it = checks_.begin(); it != checks_.end();) {
    if (it->askedInFrame < frame_) {
      due.push_back(std::move(*it));
      it = checks_.erase(it);
    } else {
      ++it;
    }
  }
  // get() blocks until the task has finished, so a check is answered in the first later frame even
  // if its thread is slow. Callbacks run in the order the checks were asked.
  for (Check& check : due) check.onResult(check.status.get());
}

void EventAnalyticsStandIn::SetConsent(const ConsentMode& mode) {
  {
    std::lock_guard lock(mutex_);
    // Each update is appended rather than replacing the last, so consentUpdates returns the whole
    // sequence in order.
    consent_.push_back(mode);
  }
  auto state = [](bool granted) { return granted ? "granted" : "denied"; };
  // Recorded after mutex_ is released, so the recorder's lock is not nested inside this one.
  if (analytics_)
    analytics_->Record("Firebase", "consent", "ConsentMode",
                       {{"analytics_storage", state(mode.analyticsStorage)},
                        {"ad_storage", state(mode.adStorage)},
                        {"ad_user_data", state(mode.adUserData)},
                        {"ad_personalization", state(mode.adPersonalization)}});
}

void EventAnalyticsStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collection_ = enabled;
}

void EventAnalyticsStandIn::SetReportUncaughtExceptionsAsFatal(bool fatal) {
  std::lock_guard lock(mutex_);
  uncaughtFatal_ = fatal;
}

std::vector<ConsentMode> EventAnalyticsStandIn::consentUpdates() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

bool EventAnalyticsStandIn::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collection_;
}

bool EventAnalyticsStandIn::uncaughtExceptionsFatal() const {
  std::lock_guard lock(mutex_);
  return uncaughtFatal_;
}

int EventAnalyticsStandIn::checksStarted() const {
  std::lock_guard lock(mutex_);
  return checksStarted_;
}

}  // namespace engine
