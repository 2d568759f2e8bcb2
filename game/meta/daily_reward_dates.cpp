/*
 * Answers whether today's reward is open and which one comes next, from two stored values and the
 * local clock. Times are tick counts, and dates are compared as whole day numbers obtained by
 * dividing them. Now feeds both the check and StoreClaim, so a replaced clock governs both alike.
 */
#include "game/meta/daily_reward_dates.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "game/core/user_prefs.h"

namespace Game {

namespace {

std::int64_t SystemLocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // std::tm stops at whole seconds, so the fraction is taken from the clock itself. 123,456,789 ns
  // adds 1,234,567 ticks; a negative remainder, from a clock before 1970, adds none.
  const auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() %
                   1'000'000'000;
  return DailyRewardDates::Ticks(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                 static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min, local.tm_sec) +
         (sub < 0 ? 0 : sub / 100);
}

}  // namespace

void DailyReward::Describe(engine::FieldSet<DailyReward>& f) {
  f.Field("type", &DailyReward::type);
  f.Field("rewardIcon", &DailyReward::rewardIcon);
  f.Field("cash", &DailyReward::cash, engine::FieldRange{0, 1000000});
  f.Field("rewardText", &DailyReward::rewardText);
}

void DailyRewardsData::Describe(engine::FieldSet<DailyRewardsData>& f) { f.Field("rewards", &DailyRewardsData::rewards); }

void RegisterDailyRewardAssetTypes(engine::AssetDatabase& db) { db.RegisterType<DailyRewardsData>("DailyRewardsData"); }

// Day 1 of year 1 is day 0, so 0001-01-02 00:00 gives 864,000,000,000 ticks.
std::int64_t DailyRewardDates::Ticks(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  const sys_days origin{std::chrono::year{1} / January / 1};
  const std::int64_t days = (date - origin).count();
  return days * kTicksPerDay + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
}

std::int64_t DailyRewardDates::Now() {
  engine::Engine* engine = engine::Engine::Current();
  if (engine) {
    const DeviceClockState& clock = engine->State<DeviceClockState>();
    if (clock.localNow) return clock.localNow();
  }
  return SystemLocalNow();
}

std::optional<std::int64_t> DailyRewardDates::ParseTicks(std::string_view text) {
  std::int64_t ticks = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, ticks);
  // The whole text must be used up: "12a" stops early, "-5" parses but is negative, and a number
  // too large for 64 bits sets the error.
  if (text.empty() || error != std::errc() || last != end || ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return ticks;
}

std::int64_t DailyRewardDates::LastClaimDate() {
  if (auto stored = ParseTicks(UserPrefs::GetValue(kClaimDateKey, ""))) return *stored;
  // Yesterday differs from today, so a player with no valid claim stored can claim at once.
  return (DayOf(Now()) - 1) * kTicksPerDay;
}

bool DailyRewardDates::CanShowReward() {
  if (UserPrefs::GetValue(kOnBoardingDoneKey, 0) == 0) return false;
  // Compares dates, not elapsed hours: a claim at 23:59 opens the next reward at 00:00.
  return DayOf(LastClaimDate()) != DayOf(Now());
}

void DailyRewardDates::StoreClaim(int claimedDay) {
  UserPrefs::SetValue(kClaimDateKey, std::to_string(Now()));
  UserPrefs::SetValue(kClaimedDayKey, claimedDay);
}

// The last claimed day counts from 1 and the result from 0, so a stored 3 gives index 3, the
// fourth reward, and a stored 7 wraps to 0.
int DailyRewardDates::NextRewardDay() {
  // A stored day out of 1..7 (edited or from an older cycle length) starts the cycle again.
  return UserPrefs::GetValue(kClaimedDayKey, 0, 0, kCycleDays) % kCycleDays;
}

}  // namespace Game
