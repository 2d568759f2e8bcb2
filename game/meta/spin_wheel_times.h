#pragma once
// The free spin's stored time ("SpinWheelLastFreeTime"): the local date and
// time of the last free spin.
//
// Written in an invariant round-trip form (ISO 8601 with seven fraction
// digits, "2026-12-28T09:20:08.0000000"), so a change of the device language
// never makes it unreadable. Read in that form first, then in the form older
// builds wrote (the device culture's default, "12/28/2026 9:20:08 AM"). A
// stored time more than 24 hours ahead of now is invalid: a clock that was
// set forward and back again must not lock the wheel for days.
//
// Times are DailyRewardDates ticks (100 ns since 0001-01-01, local time).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

struct SpinWheelTimes {
  SpinWheelTimes() = delete;

  static constexpr std::int64_t kTicksPerHour = 3600LL * 10'000'000;
  static constexpr int kCooldownHours = 24;
  static constexpr std::int64_t kCooldownTicks = kCooldownHours * kTicksPerHour;

  // "yyyy-MM-ddTHH:mm:ss.fffffff".
  static std::string Format(std::int64_t ticks);
  // The round-trip form, then the old culture form; nothing for anything else.
  static std::optional<std::int64_t> Parse(std::string_view text);
  // When the next free spin is due, read from the stored text at `now`;
  // nothing when the text is empty, unreadable or more than 24 h ahead of now.
  static std::optional<std::int64_t> NextFreeTime(std::string_view stored, std::int64_t now);
};

}  // namespace Game
