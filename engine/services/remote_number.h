#pragma once
// Remote configuration numbers. Remote values are text; every reader of a
// number parses it here, with invariant formatting (no locale: '.' is the
// decimal point, no group separators, surrounding blanks and a leading '+'
// allowed, nothing else around the number). Only a finite number inside the
// reader's range counts: anything else ("abc", "1.5" for an integer, "NaN",
// "inf", "1e999", a value out of range) keeps the reader's current value,
// exactly as a text that does not parse does.
//
//   interval = engine::TryParseRemoteInt(remote.GetValue("popupInterval", FormatRemoteNumber(interval)),
//                                        10, 3600, interval);

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The number, or nothing when the text is not a finite number within [min, max].
std::optional<int> ParseRemoteInt(std::string_view text, int min, int max);
std::optional<float> ParseRemoteFloat(std::string_view text, float min, float max);

// The number, or `current` when the text is not a finite number within [min, max].
int TryParseRemoteInt(std::string_view text, int min, int max, int current);
float TryParseRemoteFloat(std::string_view text, float min, float max, float current);

// The text of a number as a read's default text (invariant; it parses back to the same value).
std::string FormatRemoteNumber(int value);
std::string FormatRemoteNumber(float value);

}  // namespace engine
