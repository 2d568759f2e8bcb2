#pragma once
// EventAnalyticsStandIn: the stand-in of the event-analytics SDK's own state.
// Its events go through the AnalyticsRecorder; this keeps what the SDK itself
// is told: the result of its native dependency check (run on a worker thread
// and answered on the main thread, as the real one does: always on the frame
// after the request, so a headless run stays the same), the consent mode, the
// collection switch and the crash reporter's setting. The `--services` file
// scripts the check: "eventAnalytics": "available" (default), "missing" (the
// check answers that a dependency is missing) or "fails" (starting the check
// raises an error).

#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class AnalyticsRecorder;

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
enum class EventAnalyticsScript { Available, Missing, Fails };

std::string_view DependencyStatusName(DependencyStatus status);
std::optional<EventAnalyticsScript> ParseEventAnalyticsScript(std::string_view text);

struct ConsentMode {
  bool analyticsStorage = false;
  bool adStorage = false;
  bool adUserData = false;
  bool adPersonalization = false;

  bool operator==(const ConsentMode&) const = default;
};

class EventAnalyticsStandIn final : public EngineSystem {
 public:
  explicit EventAnalyticsStandIn(EventAnalyticsScript script, AnalyticsRecorder* analytics = nullptr);
  ~EventAnalyticsStandIn() override;  // waits for a check still running; its answer is dropped
  EventAnalyticsStandIn(const EventAnalyticsStandIn&) = delete;
  EventAnalyticsStandIn& operator=(const EventAnalyticsStandIn&) = delete;

  // Main thread. Starts the check on a worker thread; `onResult` runs on the main
  // thread on the next frame. False when starting the check raised an error
  // (`onResult` never runs).
  bool CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult);

  // What the game sets once the SDK is up. The consent mode also writes a
  // "consent" line of analytics.jsonl (sdk "Firebase", event "ConsentMode").
  void SetConsent(const ConsentMode& mode);
  void SetAnalyticsCollectionEnabled(bool enabled);
  void SetReportUncaughtExceptionsAsFatal(bool fatal);

  std::vector<ConsentMode> consentUpdates() const;
  bool collectionEnabled() const;
  bool uncaughtExceptionsFatal() const;
  int checksStarted() const;

  void BeginFrame(Engine& engine) override;  // answers the checks of earlier frames

 private:
  struct Check {
    uint64_t askedInFrame;
    std::future<DependencyStatus> status;  // the worker's
    std::function<void(DependencyStatus)> onResult;
  };

  EventAnalyticsScript script_;
  AnalyticsRecorder* analytics_;
  uint64_t frame_ = 0;  // the frame being run (main thread)
  std::vector<Check> checks_;  // main thread
  mutable std::mutex mutex_;
  std::vector<ConsentMode> consent_;
  bool collection_ = false;
  bool uncaughtFatal_ = true;
  int checksStarted_ = 0;
};

}  // namespace engine
