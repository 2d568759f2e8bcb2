/*
 * Takes one paid ad impression and turns it into provider reports and threshold events. Report
 * holds the lock for the whole run: it forwards the impression to the attached providers, then
 * feeds the revenue and count helpers, which add it to totals kept in the preferences and send an
 * event once a total reaches its threshold. The helpers take no lock themselves and use prefs_
 * unchecked, so they rely on Report having done both.
 */
#include "game/sdk/paid_event_path.h"

#include "game/sdk/analytics_providers.h"
#include "game/sdk/orv_core_log.h"
#include "game/sdk/orv_core_prefs.h"
#include "game/sdk/solar_engine_provider.h"

namespace OrvCore::Analytics::Internal {

using Advertisement::Internal::CustomAdPaidEventArgs;
using Advertisement::Internal::OrvAdType;
using ::OrvCore::Utilities::Logger::OrvCoreLog;

namespace {
constexpr std::string_view TAG = "OrvAnalyticsManager";
}

void PaidEventPath::Report(const CustomAdPaidEventArgs& args) {
  const std::scoped_lock lock(mutex_);
  if (!prefs_) return;  // the manager is gone
  // Providers are called with mutex_ held. It is not recursive, so they must not call back into
  // this object from here.
  if (attribution_) attribution_->TrackAdPaidEvent(args);
  if (firebase_) firebase_->LogFirebaseAdPaidEvent(args);
  const double revenue = args.Revenue();
  LogRevenueThresholdEvent("orv_rev_threshold", thresholds_.revenue1, revenue);
  // Shares threshold 1 with the event above but keeps its own sum under its own name, so one can
  // restart while the other waits.
  LogRevenueThresholdEvent("orv_rev_thresholdT1", thresholds_.revenue1, revenue);
  LogRevenueThresholdEvent("orv_rev_thresholdT2", thresholds_.revenue2, revenue);
  LogAdsCountThresholdEvent(args.Adtype(), revenue);
}

void PaidEventPath::SetThresholds(const TroasThresholds& thresholds) {
  const std::scoped_lock lock(mutex_);
  thresholds_ = thresholds;
}

TroasThresholds PaidEventPath::thresholds() const {
  const std::scoped_lock lock(mutex_);
  return thresholds_;
}

void PaidEventPath::Attach(Providers::FirebaseAnalyticsProvider* firebase) {
  const std::scoped_lock lock(mutex_);
  firebase_ = firebase;
}

void PaidEventPath::Detach(const Providers::FirebaseAnalyticsProvider* firebase) {
  const std::scoped_lock lock(mutex_);
  // Compared first, so a provider that goes late does not drop a successor already attached.
  if (firebase_ == firebase) firebase_ = nullptr;
}

void PaidEventPath::Attach(Acquisition::Providers::SolarEngineProvider* attribution) {
  const std::scoped_lock lock(mutex_);
  attribution_ = attribution;
}

void PaidEventPath::Detach(const Acquisition::Providers::SolarEngineProvider* attribution) {
  const std::scoped_lock lock(mutex_);
  if (attribution_ == attribution) attribution_ = nullptr;
}

void PaidEventPath::Close() {
  // Waits for a running Report to finish, so the preferences are not dropped in the middle of an
  // update.
  const std::scoped_lock lock(mutex_);
  prefs_ = nullptr;
  firebase_ = nullptr;
  attribution_ = nullptr;
}

bool PaidEventPath::SendTroasEvent(std::string_view eventName, double value) {
  return firebase_ && firebase_->LogFirebaseTROASEvent(eventName, value);
}

void PaidEventPath::LogRevenueThresholdEvent(std::string_view eventName, float threshold, double revenue) {
  OrvCoreLog::Log(TAG, "LogRevenueThresholdEvent");
  if (threshold <= 0.0f) {
    OrvCoreLog::LogWarning(TAG,
                           "LogRevenueThresholdEvent, thresholdValue is less or equal to zero, won't send, returning.");
    return;
  }
  double sum = prefs_->GetFloat(eventName, 0.0f) + revenue;
  // With threshold 2 the limit is 0.02: a stored 0.015 plus 0.006 gives 0.021, which is sent
  // whole, and the sum restarts at 0 without carrying the excess.
  if (threshold / 100.0 <= sum) {
    if (SendTroasEvent(eventName, sum)) sum = 0.0;
  } else {
    OrvCoreLog::Log(TAG, "LogRevenueThresholdEvent, will not log custom event");
  }
  prefs_->SetFloat(eventName, static_cast<float>(sum));
}

void PaidEventPath::LogAdsCountThresholdEvent(OrvAdType adType, double revenue) {
  // Formats are excluded by name, so a type added to OrvAdType counts as full-screen unless listed
  // here.
  const bool fullScreen = adType != OrvAdType::Banner && adType != OrvAdType::Immersive &&
                          adType != OrvAdType::Native && adType != OrvAdType::SquareBanner;
  if (fullScreen) {
    LogAdsCountThresholdEvent_Impl("orv_count_threshold1", thresholds_.count1, revenue);
    LogAdsCountThresholdEvent_Impl("orv_count_threshold2", thresholds_.count2, revenue);
  }
  LogAdsCountThresholdEvent_Impl("orv_count_threshold3", thresholds_.count3, revenue);
}

void PaidEventPath::LogAdsCountThresholdEvent_Impl(std::string_view eventName, int target, double revenue) {
  OrvCoreLog::Log(TAG, "LogAdsCountThresholdEvent_Impl");
  if (target <= 0) {
    OrvCoreLog::LogWarning(
        TAG, "LogAdsCountThresholdEvent_Impl, thresholdValue is less or equal to zero, won't send, returning.");
    return;
  }
  const std::string countKey = std::string(eventName) + "_cnt";
  const std::string sumKey = std::string(eventName) + "_rev";
  const int count = prefs_->GetInt(countKey, 0) + 1;
  const double sum = prefs_->GetFloat(sumKey, 0.0f) + revenue;
  // With target 10, nine impressions are only stored and the tenth sends. If that send fails, 10
  // is stored and the next impression tries again with 11 and the larger sum.
  if (count < target) {
    OrvCoreLog::Log(TAG, "LogAdsCountThresholdEvent, will not log custom event");
  } else if (SendTroasEvent(eventName, sum)) {
    prefs_->SetInt(countKey, 0);
    prefs_->SetFloat(sumKey, 0.0f);
    return;
  }
  prefs_->SetInt(countKey, count);
  prefs_->SetFloat(sumKey, static_cast<float>(sum));
}

}  // namespace OrvCore::Analytics::Internal
