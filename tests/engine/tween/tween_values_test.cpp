// What tweens write: exact end values, every kind of value and transform motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace engine {

using TweenValues = TweenTest;

// The start, end and duration are mostly fractions that binary floats cannot hold exactly.
// Interpolating could miss the end by a rounding step, so exact equality requires the end value
// itself to be written last.
TEST_F(TweenValues, PositionEndsExactlyOnTheEndValueForEveryEase) {
  for (Ease ease : AllEases()) {
    // Names the ease in any failure message of this pass through the loop.
    SCOPED_TRACE(std::string(EaseName(ease)));
    GameObject& object = Make("mover", {0.1f, -3.3f, 0.7f});
    const Vec3 end{10.0f, 0.3f, -7.77f};
    tweens.Move(object.transform(), end, 0.37f).SetEase(ease);
    Run(0.5);
    EXPECT_EQ(object.transform().position(), end);
    // Checked for each ease, so a tween left over from one pass cannot hide in the next.
    EXPECT_EQ(tweens.ActiveCount(), 0);
  }
}

TEST_F(TweenValues, ZeroDurationTweensEndOnTheirFirstUpdate) {
  GameObject& object = Make("object");
  int completes = 0;
  tweens.Move(object.transform(), {3, 0, 0}, 0.0f).OnComplete([&] { ++completes; });
  SequenceHandle sequence = tweens.CreateSequence();
  // The sequence holds nothing but a zero length tween, so it has no duration either and must
  // complete in the same single frame as the loose tween.
  sequence.Append(tweens.Scale(object.transform(), 2.0f, 0.0f)).OnComplete([&] { ++completes; });
  Frames(1);
  EXPECT_EQ(object.transform().position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(object.transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenValues, FloatTweenUsesOutQuadUnlessTold) {
  float value = 0.0f;
  std::vector<float> seen;
  TweenHandle tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                          .OnUpdate([&] { seen.push_back(value); });
  Run(0.5);
  // OutQuad at half time is three quarters of the way.
  EXPECT_NEAR(value, 7.5f, 0.2f);
  Run(0.6);
  EXPECT_EQ(value, 10.0f);
  EXPECT_FALSE(tween.IsActive());
  // The samples may not fall back at any point, which an ease that overshoots and returns would
  // do.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(TweenValues, LinearHalfwayIsHalfway) {
  float value = 2.0f;
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f).SetEase(Ease::Linear);
  Run(0.5);
  // From 2 to 4 the midpoint is 3, so a tween that left out its start value would give 1 or 2
  // instead.
  EXPECT_NEAR(value, 3.0f, 1e-3f);
}

TEST_F(TweenValues, VectorsColoursAndQuaternions) {
  Vec3 v{1, 2, 3};
  Color c = Color::White();
  Quat q = Quat::Identity();
  const Quat qEnd = Quat::Euler(0, 90, 0);
  // This one keeps the default ease, so only its end is checked, while the two linear ones below
  // also have an easy midpoint.
  tweens.To([&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{-1, 0, 5}, 0.5f);
  tweens.To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
  tweens.To([&] { return q; }, [&](Quat x) { q = x; }, qEnd, 0.5f).SetEase(Ease::Linear);
  Run(0.25);
  // Green falls from 1 to 0, so half time gives 0.5. Likewise the 90 degree yaw is at 45.
  EXPECT_NEAR(c.g, 0.5f, 1e-3f);
  EXPECT_NEAR(AngleBetween(q, Quat::Identity()), 45.0f, 0.1f);
  Run(0.3);
  EXPECT_EQ(v, (Vec3{-1, 0, 5}));
  EXPECT_EQ(c, (Color{1, 0, 0, 1}));
  // The rotation is compared with a tolerance, unlike the vector and the colour, which must match
  // exactly.
  EXPECT_TRUE(ApproxEqual(q, qEnd));
}

TEST_F(TweenValues, QuaternionsTakeTheShortestWay) {
  // 350 degrees of yaw is 10 degrees the other way round.
  Quat q = Quat::Identity();
  tweens.To([&] { return q; }, [&](Quat x) { q = x; }, Quat::Euler(0, 350, 0), 1.0f);
  float largest = 0.0f;
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    // The largest angle over the whole run is kept because the end pose alone is the same for both
    // ways round. The long way would pass through 180 degrees.
    largest = std::max(largest, AngleBetween(q, Quat::Identity()));
  }
  EXPECT_LE(largest, 10.01f);
  EXPECT_TRUE(ApproxEqual(q, Quat::Euler(0, 350, 0)));
}

TEST_F(TweenValues, FromToAndCountWriteThroughSetters) {
  // Starts outside the range of 0.25 to 1, so the first check cannot pass unless the setter has
  // been called.
  float fill = -1.0f;
  std::vector<int> typed;
  tweens.FromTo(0.25f, 1.0f, 0.5f, [&](float f) { fill = f; });
  tweens.Count(0, 12, 0.5f, [&](int n) {
          // The setter may receive the same number on several frames, so only changes are
          // recorded.
          if (typed.empty() || typed.back() != n) typed.push_back(n);
        })
      .SetEase(Ease::Linear);
  Frames(1);
  EXPECT_GE(fill, 0.25f);
  EXPECT_LT(fill, 0.32f);
  Run(0.5);
  EXPECT_EQ(fill, 1.0f);
  ASSERT_FALSE(typed.empty());
  EXPECT_EQ(typed.back(), 12);
  // Twelve steps in 0.5 s leave about 0.04 s for each number, so no number is skipped as long as
  // frames are shorter than that.
  for (size_t i = 1; i < typed.size(); ++i) EXPECT_EQ(typed[i], typed[i - 1] + 1);  // one character at a time
}

TEST_F(TweenValues, LocalAndWorldPositionsUnderAParent) {
  GameObject& parent = Make("parent", {100, 0, 0});
  GameObject& world = Make("world");
  GameObject& local = Make("local");
  world.transform().SetParent(&parent.transform(), false);
  local.transform().SetParent(&parent.transform(), false);
  // The same target means two places under a parent at x = 100: in world space the child needs a
  // local x of -95, in local space it ends at a world x of 105.
  tweens.Move(world.transform(), {5, 0, 0}, 0.2f, TweenSpace::World);
  tweens.Move(local.transform(), {5, 0, 0}, 0.2f, TweenSpace::Local);
  Run(0.3);
  // World positions are worked out through the parent and compared with a tolerance. The local one
  // is read back as written and must be exact.
  EXPECT_TRUE(ApproxEqual(world.transform().position(), {5, 0, 0}));
  EXPECT_EQ(local.transform().localPosition(), (Vec3{5, 0, 0}));
  EXPECT_TRUE(ApproxEqual(local.transform().position(), {105, 0, 0}));
}

TEST_F(TweenValues, RotationsScaleAndLookAt) {
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  GameObject& c = Make("c", {0, 0, 0});
  tweens.Rotate(a.transform(), Vec3{0, 0, 7}, 0.15f, TweenSpace::Local);
  // A single number scales all three axes alike.
  tweens.Scale(b.transform(), 1.5f, 0.2f);
  tweens.LookAt(c.transform(), {10, 0, 0}, 0.2f);
  Run(0.3);
  EXPECT_TRUE(ApproxEqual(a.transform().localRotation(), Quat::Euler(0, 0, 7)));
  EXPECT_EQ(b.transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
  // Seen from the origin, the target at (10, 0, 0) lies along +x, so that becomes the forward
  // direction.
  EXPECT_TRUE(ApproxEqual(c.transform().forward(), {1, 0, 0}));
}

TEST_F(TweenValues, EulerBeyond360MakesFullTurns) {
  GameObject& spinner = Make("spinner");
  // As a quaternion, 360 degrees equals no rotation at all, and the shortest way would stand
  // still. Beyond360 keeps the full angle.
  tweens.Rotate(spinner.transform(), Vec3{0, 360, 0}, 1.0f, TweenSpace::World, RotateMode::Beyond360)
      .SetEase(Ease::Linear);
  Run(0.5);
  // The check half way is the one that proves the turn, because the end pose is the same as the
  // start pose.
  EXPECT_TRUE(ApproxEqual(spinner.transform().forward(), {0, 0, -1}, 1e-3f));  // half way round
  Run(0.6);
  EXPECT_TRUE(ApproxEqual(spinner.transform().rotation(), Quat::Identity()));
}

TEST_F(TweenValues, RelativeEndValuesAreAddedToTheStart) {
  GameObject& object = Make("object", {1, 2, 3});
  object.transform().SetLocalScale({1.1f, 1.1f, 1.1f});
  // Only y has an offset: 2 + 5 gives 7, while x and z keep their start values.
  tweens.Move(object.transform(), {0, 5, 0}, 0.2f).SetRelative();
  tweens.Scale(object.transform(), 0.4f, 0.2f).SetRelative();
  Run(0.3);
  EXPECT_EQ(object.transform().position(), (Vec3{1, 7, 3}));
  // 1.1 + 0.4 is a rounded float sum, hence a tolerance here and exact equality for the whole
  // numbers above.
  EXPECT_NEAR(object.transform().localScale().x, 1.5f, 1e-6f);
}

TEST_F(TweenValues, SetFromWritesTheStartAtOnce) {
  GameObject& button = Make("button");
  tweens.Scale(button.transform(), 1.15f, 0.5f).SetFrom(Vec3{0, 0, 0}).SetDelay(0.5f).SetEase(Ease::OutBack);
  // No frame has run yet. Without the immediate write the button would show at full size
  // throughout its delay.
  EXPECT_EQ(button.transform().localScale(), Vec3::Zero());
  Run(0.4);
  EXPECT_EQ(button.transform().localScale(), Vec3::Zero());  // still in its delay
  Run(0.7);
  // The delay and the tween take 1.0 s of the 1.1 s run. OutBack goes past the end value on its
  // way, yet the last write is exact.
  EXPECT_EQ(button.transform().localScale(), (Vec3{1.15f, 1.15f, 1.15f}));
}

TEST_F(TweenValues, SetFromOfTheWrongKindIsRefused) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink guard(capture);
  GameObject& object = Make("object", {1, 1, 1});
  // A colour cannot be the start of a position tween. The call logs an error, and the object stays
  // put instead of taking on a converted value.
  tweens.Move(object.transform(), {2, 2, 2}, 0.1f).SetFrom(Color::Black());
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "SetFrom"));
  EXPECT_EQ(object.transform().position(), (Vec3{1, 1, 1}));
}

TEST_F(TweenValues, PathVisitsEachPointInTurn) {
  GameObject& object = Make("flyer", {0, 0, 0});
  std::vector<Vec3> points = {{0, 0, 10}, {10, 0, 10}};
  // The object's own position is the start of the path and is not listed among the points. Two
  // legs of 10 units in 2 s make 10 units per second.
  tweens.Path(object.transform(), points, 2.0f).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_TRUE(ApproxEqual(object.transform().position(), {0, 0, 5}, 1e-3f));
  Run(1.0);
  // After 1.5 s it has gone 15 units: the whole first leg and 5 units of the second.
  EXPECT_TRUE(ApproxEqual(object.transform().position(), {5, 0, 10}, 1e-3f));
  Run(0.6);
  EXPECT_EQ(object.transform().position(), (Vec3{10, 0, 10}));
}

TEST_F(TweenValues, PathBySpeedTakesLengthOverSpeed) {
  GameObject& object = Make("walker", {0, 0, 0});
  // With SetSpeedBased the 2.0 is read as units per second, so the legs of 3 and 4 units take 3.5
  // s. The checks at 3.4 s and 3.6 s enclose that moment.
  TweenHandle walk = tweens.Path(object.transform(), {{0, 0, 3}, {4, 0, 3}}, 2.0f).SetSpeedBased();  // 7 units
  Run(3.4);
  EXPECT_TRUE(walk.IsActive());
  EXPECT_NEAR(walk.Duration(), 3.5f, 1e-5f);
  Run(0.2);
  EXPECT_FALSE(walk.IsActive());
  EXPECT_EQ(object.transform().position(), (Vec3{4, 0, 3}));
}

TEST_F(TweenValues, SpeedBasedValueTween) {
  float fill = 0.2f;
  TweenHandle tween =
      tweens.To([&] { return fill; }, [&](float f) { fill = f; }, 0.5f, 0.1f).SetSpeedBased().SetEase(Ease::Linear);
  Run(1.5);
  EXPECT_NEAR(fill, 0.35f, 0.01f);  // 0.1 per second
  // The distance of 0.3 at 0.1 per second takes 3 s, and the two runs add up to 3.1 s.
  Run(1.6);
  EXPECT_EQ(fill, 0.5f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenValues, JumpHopsAndLands) {
  GameObject& frog = Make("frog", {0, 0, 0});
  // Three hops of height 2 share the 1.2 s, 0.4 s for each.
  tweens.Jump(frog.transform(), {6, 0, 0}, 2.0f, 3, 1.2f).SetEase(Ease::Linear);
  float highest = 0.0f;
  int landings = 0;
  bool airborne = false;
  for (int i = 0; i < 80; ++i) {
    Frames(1);
    float y = frog.transform().position().y;
    highest = std::max(highest, y);
    // A landing counts only on the frame where y drops below 0.1 after being above it, so frames
    // spent near the ground are not counted twice.
    if (airborne && y < 0.1f) ++landings;
    airborne = y >= 0.1f;
  }
  // Frames may fall just beside the top of a hop, so the highest sample can be slightly under 2.
  EXPECT_NEAR(highest, 2.0f, 0.05f);
  EXPECT_EQ(landings, 3);
  EXPECT_EQ(frog.transform().position(), (Vec3{6, 0, 0}));
}

TEST_F(TweenValues, ShakeReturnsToRestAndRepeatsWithTheSameSeed) {
  // Each call shakes a new object from the same rest position for the same number of frames, so
  // two traces can differ only through the seed.
  auto trace = [&](uint32_t seed) {
    GameObject& object = Make("shaken", {1, 2, 3});
    tweens.ShakePosition(object.transform(), 0.5f, Vec3{0.5f, 0.5f, 0.0f}, ShakeSettings{.seed = seed});
    std::vector<Vec3> path;
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      path.push_back(object.transform().position());
    }
    return path;
  };
  std::vector<Vec3> first = trace(7), again = trace(7), other = trace(8);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  float farthest = 0.0f;
  for (const Vec3& p : first) {
    EXPECT_EQ(p.z, 3.0f);  // no strength on z
    // The strength limits the offset on each axis, here 0.5 either side of the rest value of 1.
    EXPECT_LE(std::fabs(p.x - 1.0f), 0.5f + 1e-4f);
    farthest = std::max(farthest, Distance(p, {1, 2, 3}));
  }
  // Guards against a shake that never moves, which would satisfy the limits above.
  EXPECT_GT(farthest, 0.1f);
  EXPECT_EQ(first.back(), (Vec3{1, 2, 3}));
}

TEST_F(TweenValues, RotationShakeSettlesBack) {
  GameObject& object = Make("bell");
  // The rest pose is deliberately not the identity, so settling to zero rotation would fail the
  // last check.
  const Quat rest = Quat::Euler(0, 0, -15);
  object.transform().SetLocalRotation(rest);
  tweens.ShakeRotation(object.transform(), 0.4f, 20.0f);
  Run(0.2);
  // Half way through, the bell must be visibly off its rest pose, or the final check would prove
  // nothing.
  EXPECT_GT(AngleBetween(object.transform().localRotation(), rest), 0.5f);
  Run(0.3);
  EXPECT_TRUE(ApproxEqual(object.transform().localRotation(), rest));
}

}  // namespace engine
