#pragma once
// PaidEventPath: what OrvAnalyticsManager::LogAdPaidEvent does with one paid
// impression, kept apart so it can run on the ads SDK's thread. Paid reports
// arrive there when "orvcSafeCalls" is 0, so everything the path touches sits
// behind its one lock: the tROAS thresholds (a copy the manager refreshes after
// each remote refresh), the sums and counts in the SDK's preferences (a
// read-modify-write per event name), and the providers it forwards to, which
// attach and detach themselves as they come and go:
//
//   1. attribution: SolarEngineProvider::TrackAdPaidEvent;
//   2. event analytics: "ad_impression" (not for the mediation's own ads);
//   3. revenue sums "orv_rev_threshold", "orv_rev_thresholdT1" (threshold 1),
//      "orv_rev_thresholdT2" (threshold 2), in hundredths of the currency unit;
//   4. impression counts "orv_count_threshold1" / "2" (full-screen ads only) and
//      "3" (every impression), each with "<name>_cnt" and "<name>_rev".
//
// A threshold event that could not be sent (the event-analytics provider is
// not up yet) keeps its sum and count for the next impression; they restart at
// 0 only once the event went out. The manager closes the path as it goes, so a
// report still arriving during teardown touches nothing.

#include <mutex>
#include <string_view>

#include "game/sdk/orv_ad_types.h"

namespace OrvCore::Utilities {
class OrvCorePrefs;
}
namespace OrvCore::Analytics::Providers {
class FirebaseAnalyticsProvider;
}
namespace OrvCore::Acquisition::Providers {
class SolarEngineProvider;
}

namespace OrvCore::Analytics::Internal {

struct TroasThresholds {
  float revenue1 = 5.0f;  // default_ads_revenue_threshold1
  float revenue2 = 2.0f;  // default_ads_revenue_threshold2
  int count1 = 10;        // default_ads_count_threshold1
  int count2 = 5;
  int count3 = 15;
  bool operator==(const TroasThresholds&) const = default;
};

class PaidEventPath {
 public:
  explicit PaidEventPath(Utilities::OrvCorePrefs& prefs) : prefs_(&prefs) {}
  PaidEventPath(const PaidEventPath&) = delete;
  PaidEventPath& operator=(const PaidEventPath&) = delete;

  // Any thread.
  void Report(const Advertisement::Internal::CustomAdPaidEventArgs& args);
  void SetThresholds(const TroasThresholds& thresholds);
  TroasThresholds thresholds() const;

  // Main thread: providers as they wake and go; Close when the manager goes.
  void Attach(Providers::FirebaseAnalyticsProvider* firebase);
  void Detach(const Providers::FirebaseAnalyticsProvider* firebase);
  void Attach(Acquisition::Providers::SolarEngineProvider* attribution);
  void Detach(const Acquisition::Providers::SolarEngineProvider* attribution);
  void Close();

 private:
  // Under mutex_.
  void LogRevenueThresholdEvent(std::string_view eventName, float threshold, double revenue);
  void LogAdsCountThresholdEvent(Advertisement::Internal::OrvAdType adType, double revenue);
  void LogAdsCountThresholdEvent_Impl(std::string_view eventName, int target, double revenue);
  bool SendTroasEvent(std::string_view eventName, double value);

  mutable std::mutex mutex_;
  Utilities::OrvCorePrefs* prefs_;  // null once closed
  TroasThresholds thresholds_;
  Providers::FirebaseAnalyticsProvider* firebase_ = nullptr;
  Acquisition::Providers::SolarEngineProvider* attribution_ = nullptr;
};

}  // namespace OrvCore::Analytics::Internal
