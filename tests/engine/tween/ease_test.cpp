/*
 * Checks the easing functions through their public lookups: AllEases supplies the curves, EaseName
 * labels failures, and ApplyEase is sampled at chosen times. The broad tests loop over the whole
 * list, so a curve added there is covered without new code. The narrower ones pin exact values,
 * overshoot and name parsing for picked curves.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  ASSERT_EQ(AllEases().size(), 31u);  // Linear and ten families of In, Out, InOut
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
    EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);  // clamped
    EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f);
  }
}

TEST(Ease, CurvesAreContinuous) {
  // A wrong constant in one piece of a piecewise curve shows up as a jump.
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    float previous = ApplyEase(ease, 0.0f);
    for (int i = 1; i <= 1000; ++i) {
      float value = ApplyEase(ease, static_cast<float>(i) / 1000.0f);
      // Steps are 0.001 apart, so the limit allows a slope of up to 50 while still catching a jump
      // of 0.05 or more.
      ASSERT_LT(std::fabs(value - previous), 0.05f) << "at t=" << i / 1000.0f;
      previous = value;
    }
  }
}

TEST(Ease, InOutCurvesPassThroughTheMiddle) {
  for (Ease ease : AllEases()) {
    std::string name(EaseName(ease));
    // A match at position 0 makes this a prefix test, so the In, Out and Linear curves are
    // skipped.
    if (name.rfind("InOut", 0) != 0) continue;
    EXPECT_NEAR(ApplyEase(ease, 0.5f), 0.5f, 1e-5f) << name;
  }
}

// Midpoint values follow from the formulas: InQuint gives 0.5^5 = 0.03125, OutQuad gives 1 - 0.5^2
// = 0.75.
TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},  {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutCirc, 0.5f, 0.8660254f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
}

TEST(Ease, BackAndElasticOvershoot) {
  float highest = 0.0f, lowest = 0.0f;
  for (int i = 1; i < 100; ++i) {
    highest = std::max(highest, ApplyEase(Ease::OutBack, i / 100.0f));
    lowest = std::min(lowest, ApplyEase(Ease::InBack, i / 100.0f));
  }
  EXPECT_GT(highest, 1.05f);
  EXPECT_LT(lowest, -0.05f);
  EXPECT_GT(ApplyEase(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Ease, NamesRoundTrip) {
  for (Ease ease : AllEases()) {
    std::optional<Ease> parsed = EaseFromName(EaseName(ease));
    ASSERT_TRUE(parsed.has_value()) << EaseName(ease);
    EXPECT_EQ(*parsed, ease);
  }
  EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
  EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
  // Lookup is case sensitive, and an unknown name yields an empty optional.
  EXPECT_FALSE(EaseFromName("outquad").has_value());
  EXPECT_FALSE(EaseFromName("").has_value());
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace engine
