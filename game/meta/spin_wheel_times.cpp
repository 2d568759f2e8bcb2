/*
 * Turns tick counts into text and back, and works out from the stored text when the next free spin
 * is due. Both parsers walk the text with one cursor through Number and Skip, give up at the first
 * mismatch and leave the range and calendar test to Checked. Format writes the form ParseRoundTrip
 * reads, so a time in years 1 to 9999 comes back to the same tick.
 */
#include "game/meta/spin_wheel_times.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "game/meta/daily_reward_dates.h"

namespace Game {

namespace {

// Reads a whole number of `minDigits`..`maxDigits` digits at `at`, moving past it.
std::optional<int> Number(std::string_view text, size_t& at, size_t minDigits, size_t maxDigits) {
  size_t end = at;
  while (end < text.size() && end - at < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
  // Too few digits leave the cursor where it was. With 1 to 2 digits allowed, "12/28" gives 12 and
  // leaves the cursor on the slash.
  if (end - at < minDigits) return std::nullopt;
  int value = 0;
  // The span holds digits only and callers ask for at most 7 of them, so the value fits an int and
  // the conversion result is not looked at.
  std::from_chars(text.data() + at, text.data() + end, value);
  at = end;
  return value;
}

// Moves the cursor only on a match, so a failed call also serves as the test for an optional part,
// as with the fraction's dot.
bool Skip(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// Ticks of a calendar date and time, or nothing when it is not one.
std::optional<std::int64_t> Checked(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  // Number accepts no sign, so the time parts cannot be negative and need only an upper bound.
  if (year < 1 || year > 9999 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // Catches month 0 or 13 and days the month lacks: 2026-02-29 fails, 2028-02-29 passes.
  if (!date.ok()) return std::nullopt;
  return DailyRewardDates::Ticks(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute,
                                 second);
}

std::optional<std::int64_t> ParseRoundTrip(std::string_view text) {
  size_t at = 0;
  const auto year = Number(text, at, 4, 4);
  if (!year || !Skip(text, at, '-')) return std::nullopt;
  const auto month = Number(text, at, 2, 2);
  if (!month || !Skip(text, at, '-')) return std::nullopt;
  const auto day = Number(text, at, 2, 2);
  if (!day || !Skip(text, at, 'T')) return std::nullopt;
  const auto hour = Number(text, at, 2, 2);
  if (!hour || !Skip(text, at, ':')) return std::nullopt;
  const auto minute = Number(text, at, 2, 2);
  if (!minute || !Skip(text, at, ':')) return std::nullopt;
  const auto second = Number(text, at, 2, 2);
  if (!second) return std::nullopt;
  std::int64_t fraction = 0;
  if (Skip(text, at, '.')) {
    const size_t start = at;
    const auto digits = Number(text, at, 1, 7);
    if (!digits) return std::nullopt;
    fraction = *digits;
    // Pads the fraction to seven digits, which makes it ticks: ".25" reads as 25 from two digits,
    // and five multiplications give 2500000, a quarter of a second.
    for (size_t n = at - start; n < 7; ++n) fraction *= 10;
  }
  // Anything left over, such as a "Z" or an eighth fraction digit, makes the whole text
  // unreadable.
  if (at != text.size()) return std::nullopt;
  const auto ticks = Checked(*year, *month, *day, *hour, *minute, *second);
  if (!ticks) return std::nullopt;
  return *ticks + fraction;
}

// "M/d/yyyy h:mm:ss AM": what older builds stored.
std::optional<std::int64_t> ParseCultureForm(std::string_view text) {
  size_t at = 0;
  const auto month = Number(text, at, 1, 2);
  if (!month || !Skip(text, at, '/')) return std::nullopt;
  const auto day = Number(text, at, 1, 2);
  if (!day || !Skip(text, at, '/')) return std::nullopt;
  const auto year = Number(text, at, 4, 4);
  if (!year || !Skip(text, at, ' ')) return std::nullopt;
  auto hour = Number(text, at, 1, 2);
  if (!hour || !Skip(text, at, ':')) return std::nullopt;
  const auto minute = Number(text, at, 2, 2);
  if (!minute || !Skip(text, at, ':')) return std::nullopt;
  const auto second = Number(text, at, 2, 2);
  if (!second || !Skip(text, at, ' ')) return std::nullopt;
  const std::string_view meridiem = text.substr(at);
  if (*hour < 1 || *hour > 12) return std::nullopt;
  if (meridiem == "AM") {
    // 12 AM is hour 0 and 12 PM stays 12, while 9 PM becomes 21.
    if (*hour == 12) hour = 0;
  } else if (meridiem == "PM") {
    if (*hour != 12) *hour += 12;
  } else {
    return std::nullopt;
  }
  return Checked(*year, *month, *day, *hour, *minute, *second);
}

}  // namespace

std::string SpinWheelTimes::Format(std::int64_t ticks) {
  using namespace std::chrono;
  // A negative count would give negative remainders below, so it is written as the first instant
  // of year 1.
  if (ticks < 0) ticks = 0;
  const sys_days origin{std::chrono::year{1} / January / 1};
  const std::int64_t dayNumber = ticks / DailyRewardDates::kTicksPerDay;
  const std::int64_t inDay = ticks % DailyRewardDates::kTicksPerDay;
  const year_month_day date{origin + days{dayNumber}};
  const std::int64_t seconds = inDay / DailyRewardDates::kTicksPerSecond;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60),
                static_cast<long long>(inDay % DailyRewardDates::kTicksPerSecond));
  return text;
}

std::optional<std::int64_t> SpinWheelTimes::Parse(std::string_view text) {
  if (auto ticks = ParseRoundTrip(text)) return ticks;
  return ParseCultureForm(text);
}

std::optional<std::int64_t> SpinWheelTimes::NextFreeTime(std::string_view stored, std::int64_t now) {
  if (stored.empty()) return std::nullopt;
  const std::optional<std::int64_t> last = Parse(stored);
  // Exactly 24 h ahead still counts, so the due time can lie up to 48 h after now: a time stored
  // 10 h ahead gives a wait of 34 h. A last spin over 24 h old gives a due time already past.
  if (!last || *last > now + kCooldownTicks) return std::nullopt;
  return *last + kCooldownTicks;
}

}  // namespace Game
