/*
 * Checks the parsing of numbers that arrive as remote text. The TryParse functions return the
 * number if the text is valid and in range, and otherwise the current value they were given.
 * Tables of texts cover both outcomes, and a last test formats numbers and parses them back.
 */
#include "engine/services/remote_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// The current value 7 lies inside the range, and no accepted text in the table stands for 7, so a
// result of 7 means the text was refused.
struct IntCase {
  const char* text;
  int expected;  // with range [-5, 100] and current 7
};

class RemoteInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(RemoteInt, ParsesOnlyWholeNumbersInRange) {
  EXPECT_EQ(TryParseRemoteInt(GetParam().text, -5, 100, 7), GetParam().expected) << '"' << GetParam().text << '"';
}

// Both bounds belong to the range: -5 and 100 pass, -6 and 101 give 7. Spaces and tabs around the
// number and one leading plus are allowed. The whole text must be a number, so "12abc" isn't cut
// to 12, and a value too large for an int is refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteInt,
                         ::testing::Values(IntCase{"90", 90}, IntCase{" 42\t", 42}, IntCase{"+8", 8},
                                           IntCase{"-5", -5}, IntCase{"0", 0}, IntCase{"100", 100},
                                           IntCase{"101", 7}, IntCase{"-6", 7}, IntCase{"", 7}, IntCase{"  ", 7},
                                           IntCase{"abc", 7}, IntCase{"12abc", 7}, IntCase{"1.5", 7},
                                           IntCase{"1e2", 7}, IntCase{"NaN", 7}, IntCase{"inf", 7},
                                           IntCase{"0x10", 7}, IntCase{"1,000", 7}, IntCase{"++1", 7},
                                           IntCase{"+-1", 7}, IntCase{"99999999999999999999", 7}));

// As with the integers, 5 is a valid value that no accepted text yields, so it marks a refusal.
struct FloatCase {
  const char* text;
  float expected;  // with range [0, 1000] and current 5
};

class RemoteFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RemoteFloat, ParsesOnlyFiniteNumbersInRange) {
  EXPECT_EQ(TryParseRemoteFloat(GetParam().text, 0.0f, 1000.0f, 5.0f), GetParam().expected)
      << '"' << GetParam().text << '"';
}

// Exponents are accepted here, unlike for integers: "1e3" is 1000, exactly the upper bound.
// "1e999" is too large for a float and "0x1p3", which is 8 in hexadecimal notation, is refused
// although 8 is in range. NaN needs its own cases because it compares false with both bounds.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteFloat,
                         ::testing::Values(FloatCase{"2.5", 2.5f}, FloatCase{"7", 7.0f}, FloatCase{".5", 0.5f},
                                           FloatCase{"1e3", 1000.0f}, FloatCase{" +0.25 ", 0.25f},
                                           FloatCase{"NaN", 5.0f}, FloatCase{"nan", 5.0f}, FloatCase{"inf", 5.0f},
                                           FloatCase{"-inf", 5.0f}, FloatCase{"Infinity", 5.0f},
                                           FloatCase{"1e999", 5.0f}, FloatCase{"1000.5", 5.0f},
                                           FloatCase{"-0.1", 5.0f}, FloatCase{"2,5", 5.0f}, FloatCase{"abc", 5.0f},
                                           FloatCase{"", 5.0f}, FloatCase{"0x1p3", 5.0f}));

TEST(RemoteNumber, DefaultTextParsesBackToTheSameValue) {
  // Exact equality is meant: the text must carry enough digits to give back the same float, even
  // for 0.1 or 123456.78, which have no exact binary form.
  for (float value : {0.0f, 0.1f, 5.0f, 2.25f, -3.5f, 123456.78f})
    EXPECT_EQ(ParseRemoteFloat(FormatRemoteNumber(value), -1e6f, 1e6f), value) << FormatRemoteNumber(value);
  // The largest int, 2147483647, would be rounded on a way through float, so this also shows that
  // integers keep all their digits.
  for (int value : {0, -12, 90, std::numeric_limits<int>::max()})
    EXPECT_EQ(ParseRemoteInt(FormatRemoteNumber(value), std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max()),
              value);
}

}  // namespace
}  // namespace engine
