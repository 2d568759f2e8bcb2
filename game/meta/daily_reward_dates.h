#pragma once
// The daily reward's dates: one reward per local calendar day, stored as the
// moment of the last claim in "REWARD_CLAIM_DATE" (the decimal count of
// 100-nanosecond ticks since 0001-01-01 00:00, local time) and the cycle
// position in "CLAIMED_REWARD_DAY". The device clock is trusted: a clock set
// back to an earlier date makes the reward claimable again.
//
// The popup rotation asks CanShowReward at a day start; the panel
// (UI_DailyRewards, game_ui) stores each claim through here.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/enum_table.h"

namespace engine {
class AssetDatabase;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

// What a day of the cycle pays: cash, or an outfit that pays its cash too.
#define GAME_REWARD_TYPE_LIST(X) X(Cash, 0) X(Custome, 1)
HOUSE_ENUM(RewardType, std::int32_t, GAME_REWARD_TYPE_LIST)

struct DailyReward {
  RewardType type = RewardType::Cash;
  std::string rewardIcon;  // sprite
  int cash = 0;            // paid on claim
  std::string rewardText;  // under the icon

  static void Describe(engine::FieldSet<DailyReward>& f);
};

// The cycle's rewards, day 1 first (data/assets/daily_rewards.json).
struct DailyRewardsData {
  std::vector<DailyReward> rewards;

  static void Describe(engine::FieldSet<DailyRewardsData>& f);
};

void RegisterDailyRewardAssetTypes(engine::AssetDatabase& db);

// The local clock of this run; a test sets `localNow` to stand for the device clock.
struct DeviceClockState {
  std::function<std::int64_t()> localNow;  // ticks; empty: the system clock in the local time zone
};

struct DailyRewardDates {
  DailyRewardDates() = delete;

  static constexpr std::string_view kClaimDateKey = "REWARD_CLAIM_DATE";
  static constexpr std::string_view kClaimedDayKey = "CLAIMED_REWARD_DAY";
  static constexpr std::string_view kOnBoardingDoneKey = "OnBoardingDone";
  static constexpr int kCycleDays = 7;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  // Today's reward is still open: the onboarding is done and the last claim was on another date.
  static bool CanShowReward();
  // The last claim's moment; yesterday at 00:00 when nothing (or nothing valid) is stored.
  static std::int64_t LastClaimDate();
  // Stores a claim now: the moment, and `claimedDay` (1..7) as the last claimed day of the cycle.
  static void StoreClaim(int claimedDay);
  // The cycle position of the next reward (0..6).
  static int NextRewardDay();

  // Ticks of the device's local clock now.
  static std::int64_t Now();
  // Ticks of the local date and time; the day number (since 0001-01-01) of a tick count.
  static std::int64_t Ticks(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);
  static std::int64_t DayOf(std::int64_t ticks) { return ticks / kTicksPerDay; }
  // A stored tick count: a whole non-negative decimal number within the calendar; anything else is nothing.
  static std::optional<std::int64_t> ParseTicks(std::string_view text);
};

}  // namespace Game
