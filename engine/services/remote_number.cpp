/*
 * Turns remote text into a number in two steps: NumberPart strips what from_chars would refuse,
 * then from_chars must consume all that is left and the result must lie in the range. The TryParse
 * variants wrap the Parse ones and fall back to the caller's value.
 */
#include "engine/services/remote_number.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The number's characters: blanks trimmed and one leading '+' dropped; empty when nothing is left.
std::string_view NumberPart(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a leading '-' but no '+', so the '+' is dropped here. The second sign check
  // is needed because "+-5" would otherwise be read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return {};
  }
  return text;
}

}  // namespace

std::optional<int> ParseRemoteInt(std::string_view text, int min, int max) {
  const std::string_view number = NumberPart(text);
  if (number.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value, 10);
  // from_chars stops at the first character it can't use and reports success, so "1.5" gives 1
  // with `end` at the '.'; comparing `end` refuses it.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<float> ParseRemoteFloat(std::string_view text, float min, float max) {
  const std::string_view number = NumberPart(text);
  if (number.empty()) return std::nullopt;
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  // from_chars reads "inf" and "nan" as numbers; a remote value must be finite.
  if (!std::isfinite(value)) return std::nullopt;
  if (!(value >= static_cast<double>(min) && value <= static_cast<double>(max))) return std::nullopt;
  return static_cast<float>(value);
}

int TryParseRemoteInt(std::string_view text, int min, int max, int current) {
  // `current` is returned as it is, even when it lies outside [min, max].
  return ParseRemoteInt(text, min, max).value_or(current);
}

float TryParseRemoteFloat(std::string_view text, float min, float max, float current) {
  return ParseRemoteFloat(text, min, max).value_or(current);
}

std::string FormatRemoteNumber(int value) { return fmt::format("{}", value); }

// The shortest digits that give the same float back: 0.1f becomes "0.1".
std::string FormatRemoteNumber(float value) { return fmt::format("{}", value); }

}  // namespace engine
