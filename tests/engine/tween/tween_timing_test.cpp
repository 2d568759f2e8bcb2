// When tweens run: delays, loops, callbacks, time scale, pause and kill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace engine {

using TweenTiming = TweenTest;

// The delay ends at 0.5 s: the checks at 0.45 s and 0.55 s stand on either side of it. OnStart
// marks the end of the delay, not the moment the tween is made.
TEST_F(TweenTiming, DelayWaitsThenStartsFromTheCurrentValue) {
  GameObject& object = Make("object", {0, 0, 0});
  bool started = false;
  tweens.Move(object.transform(), {10, 0, 0}, 0.5f).SetDelay(0.5f).OnStart([&] { started = true; });
  Run(0.25);
  EXPECT_FALSE(started);
  object.transform().SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  Run(0.2);
  EXPECT_FALSE(started);
  EXPECT_EQ(object.transform().position(), (Vec3{4, 0, 0}));
  Run(0.1);
  EXPECT_TRUE(started);
  float x = object.transform().position().x;
  // About 0.05 s of the 0.5 s move has played. An OutQuad ease covers 19% of the way by then, so
  // from 4 the object is near 5.1. Had the start been read at creation it would be near 1.9, which
  // the lower bound rules out.
  EXPECT_GE(x, 4.0f);
  EXPECT_LT(x, 6.0f);
  Run(0.6);
  EXPECT_EQ(object.transform().position(), (Vec3{10, 0, 0}));
}

// The time already waited is kept when the delay changes. With 0.3 s waited and the delay cut from
// 1.0 to 0.5, the tween still waits at 0.45 s and has started at 0.55 s. Counting afresh from the
// change would start it at 0.8 s.
TEST_F(TweenTiming, ADelayChangedWhileWaitingCounts) {
  GameObject& object = Make("object");
  bool started = false;
  TweenHandle move = tweens.Move(object.transform(), {1, 0, 0}, 0.5f).SetDelay(1.0f).OnStart([&] { started = true; });
  Run(0.3);
  move.SetDelay(0.5f);
  Run(0.15);
  EXPECT_FALSE(started);
  Run(0.1);
  EXPECT_TRUE(started);
}

TEST_F(TweenTiming, ATweenInAFreedSlotPlaysInThatSlotsTurn) {
  // Tweens play in the order of their slots, whatever order they were made in, so the tween
  // writing last to a shared value is the same on every frame.
  std::vector<std::string> order;
  auto tween = [&](std::string name) {
    // The name is captured by value because the callback runs long after this lambda has returned,
    // while the log is shared by reference.
    return tweens.FromTo(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&order, name] { order.push_back(name); });
  };
  TweenHandle first = tween("first");
  TweenHandle second = tween("second");
  Frames(1);
  first.Kill();
  Frames(1);  // the killed slot is free again
  // This tween takes the slot that the first one gave back, which lies before the second tween's
  // slot, so it plays first although it was made last.
  TweenHandle third = tween("third");
  // Entries from the earlier frames are dropped, so the list holds just the two frames that
  // follow.
  order.clear();
  Frames(2);
  const std::vector<std::string> expected = {"third", "second", "third", "second"};
  EXPECT_EQ(order, expected);
}

TEST_F(TweenTiming, FirstValueIsWrittenOnTheFirstUpdate) {
  float value = 3.0f;
  int writes = 0;
  // Making the tween calls no setter. The first frame then writes once, and that write is already
  // past the start value of 3.
  tweens.To([&] { return value; }, [&](float v) { value = v; ++writes; }, 5.0f, 1.0f);
  EXPECT_EQ(writes, 0);
  Frames(1);
  EXPECT_EQ(writes, 1);
  EXPECT_GT(value, 3.0f);
}

// One row of the loop table. Each row tweens from 1 to 3, so expectedEnd follows from the loop
// type and count alone.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  // Yoyo ends at 1 after an even number of loops and at 3 after an odd one. Incremental adds the
  // distance of 2 on each loop: 1 to 3, 3 to 5, 5 to 7.
  float expectedEnd;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndValueAndStepCount) {
  const LoopCase& c = GetParam();
  float value = 1.0f;
  int steps = 0, completes = 0;
  std::vector<float> atSteps;
  TweenHandle tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 0.25f)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] {
                            ++steps;
                            // The value is recorded inside the callback, so the last entry proves
                            // that the end value is written before the step is reported.
                            atSteps.push_back(value);
                          })
                          .OnComplete([&] { ++completes; });
  // The extra 0.1 s keeps the frame step from deciding the outcome: three loops need 0.75 s and
  // get 0.85 s.
  Run(0.25 * c.loops + 0.1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(value, c.expectedEnd);
  // The final loop reports a step as well as the completion, so the steps equal the loops and are
  // not one fewer.
  EXPECT_EQ(steps, c.loops);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(atSteps.back(), c.expectedEnd);
}

// The last argument turns the case name into the test's suffix. GoogleTest needs those names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoops,
    ::testing::Values(LoopCase{"Once", LoopType::Restart, 1, 3.0f}, LoopCase{"Restart", LoopType::Restart, 3, 3.0f},
                      LoopCase{"YoyoTwice", LoopType::Yoyo, 2, 1.0f}, LoopCase{"YoyoThrice", LoopType::Yoyo, 3, 3.0f},
                      LoopCase{"Incremental", LoopType::Incremental, 3, 7.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTiming, RestartLoopsJumpBackToTheStart) {
  float value = 0.0f;
  // SetLoops without a type restarts. At 0.6 s the value is 0.2, whereas a yoyo would be on its
  // way back at 0.8.
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetLoops(2).SetEase(Ease::Linear);
  Run(0.4);
  EXPECT_NEAR(value, 0.8f, 1e-3f);
  Run(0.2);
  EXPECT_NEAR(value, 0.2f, 1e-3f);  // 0.1 s into the second loop
}

TEST_F(TweenTiming, EndlessLoopsRunUntilKilled) {
  GameObject& object = Make("pulse");
  int steps = 0;
  bool killed = false;
  TweenHandle pulse = tweens.Scale(object.transform(), 1.2f, 0.2f)
                          .SetLoops(kEndlessLoops, LoopType::Yoyo)
                          .OnStepComplete([&] { ++steps; })
                          .OnKill([&] { killed = true; });
  // 2.1 s holds ten and a half loops of 0.2 s, so the count of 10 is not taken at a loop boundary
  // where rounding could tip it.
  Run(2.1);
  EXPECT_TRUE(pulse.IsPlaying());
  EXPECT_EQ(steps, 10);
  pulse.Kill();
  // No frame runs between Kill and this check, so the kill callback must come from within the call
  // itself.
  EXPECT_TRUE(killed);
  EXPECT_FALSE(pulse.IsActive());
  // The scale is caught in the middle of a loop. Staying equal over the next 0.5 s shows that a
  // killed tween neither writes again nor springs back.
  Vec3 scale = object.transform().localScale();
  Run(0.5);
  EXPECT_EQ(object.transform().localScale(), scale);
}

TEST_F(TweenTiming, CallbacksComeInOrder) {
  std::vector<std::string> log;
  float value = 0.0f;
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.05f)
      .SetLoops(2)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] {
        // Updates come once a frame, so runs of them are folded into one entry. The expected list
        // then does not depend on how many frames fit in a loop.
        if (log.empty() || log.back() != "update") log.push_back("update");
      })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  Run(0.2);
  // Each loop's update precedes its step, the last step precedes the completion, and the kill
  // callback also closes a tween that ended by itself.
  const std::vector<std::string> expected = {"start", "update", "step", "update", "step", "complete", "kill"};
  EXPECT_EQ(log, expected);
}

TEST_F(TweenTiming, TimeScaleZeroFreezesScaledTweensOnly) {
  float scaled = 0.0f, realtime = 0.0f;
  tweens.To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
  TweenHandle real =
      tweens.To([&] { return realtime; }, [&](float v) { realtime = v; }, 1.0f, 1.0f).SetUpdate(true);
  Run(0.2);
  float frozen = scaled;
  EXPECT_GT(frozen, 0.0f);
  engine.SetTimeScale(0.0f);
  Run(1.0);
  // Exact equality is meant here: with a scale of zero not even a tiny step may be added.
  EXPECT_EQ(scaled, frozen);
  EXPECT_EQ(realtime, 1.0f);
  EXPECT_FALSE(real.IsActive());
  engine.SetTimeScale(1.0f);
  // The scaled tween takes up its remaining 0.8 s from where it froze.
  Run(1.0);
  EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTiming, TimeScaleSpeedsScaledTweens) {
  float value = 0.0f;
  TweenHandle tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  engine.SetTimeScale(2.0f);
  // At double speed 0.55 s of running counts as 1.1 s, enough for the one second tween.
  Run(0.55);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTiming, PauseAndPlay) {
  float value = 0.0f;
  TweenHandle tween =
      tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Run(0.3);
  tween.Pause();
  // A paused tween keeps its slot and its handle stays valid. Only IsPlaying tells it from a
  // running one.
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  float paused = value;
  Run(1.0);
  EXPECT_EQ(value, paused);
  tween.Play();
  Run(0.5);
  // Only playing time counts: 0.3 s before the pause and 0.5 s after it give 0.8, and the paused
  // second adds nothing.
  EXPECT_NEAR(value, 0.8f, 1e-3f);
}

TEST_F(TweenTiming, CompleteJumpsToTheEndWithCallbacks) {
  float value = 0.0f;
  int completes = 0, kills = 0, steps = 0;
  TweenHandle tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 1.0f)
                          .SetDelay(2.0f)
                          .SetLoops(3, LoopType::Incremental)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completes; })
                          .OnKill([&] { ++kills; });
  Frames(1);
  // The tween is one frame into its 2 s delay. Complete skips the rest of the delay and plays out
  // all three loops at once, each adding 5 and reporting its step, hence 15 and three steps.
  tween.Complete();
  EXPECT_EQ(value, 15.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tween.IsActive());
  tween.Complete();  // inactive: nothing
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, CompleteOnAnEndlessTweenEndsItsCurrentLoop) {
  float value = 0.0f;
  int completes = 0;
  TweenHandle tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                          .SetLoops(kEndlessLoops, LoopType::Yoyo)
                          .OnComplete([&] { ++completes; });
  Run(0.7);  // in the second, backwards loop
  tween.Complete();
  // With no last loop to jump to, Complete goes to the end of the running one. At 0.7 s that is
  // the second loop, going from 1 back to 0.
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, KillWithCompleteAndWithout) {
  float a = 0.0f, b = 0.0f;
  int completes = 0;
  TweenHandle ta = tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).OnComplete([&] { ++completes; });
  TweenHandle tb = tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).OnComplete([&] { ++completes; });
  Run(0.2);
  ta.Kill();
  // Passing true finishes the tween first, writing its end value and calling OnComplete. The plain
  // Kill above leaves the value where it was, so completes is 1.
  tb.Kill(true);
  EXPECT_LT(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(completes, 1);
  // Both slots are given up within the calls, with no further frame needed.
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTiming, HandlesAreInactiveAfterTheEndAndStayCheap) {
  float value = 0.0f;
  TweenHandle tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
  // A copied handle names the same tween, so both must turn inactive together.
  TweenHandle copy = tween;
  EXPECT_TRUE(copy.IsActive());
  Run(0.2);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(copy.IsActive());
  // The freed slot is reused; the old handle must not reach the new tween.
  float other = 0.0f;
  TweenHandle next = tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f);
  // The shared slot is what gives the next check its meaning: without reuse, a kill through the
  // old handle could not reach the new tween anyway.
  EXPECT_EQ(next.id().slot, tween.id().slot);
  tween.Kill();
  EXPECT_TRUE(next.IsActive());
  EXPECT_FALSE(TweenHandle().IsActive());
  TweenHandle().Kill();  // a default handle does nothing
}

TEST_F(TweenTiming, CallbacksMayStartAndKillTweens) {
  float a = 0.0f, b = 0.0f;
  std::vector<TweenHandle> made;
  // At 5 s the victim outlasts the run, so only the kill from the other tween's callback can end
  // it.
  TweenHandle victim = tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 5.0f);
  tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f)
      .OnUpdate([&] {
        // Many new tweens: the pool grows while this callback runs.
        for (int i = 0; i < 300; ++i) made.push_back(tweens.FromTo(0.0f, 1.0f, 0.1f, [](float) {}));
      })
      .OnComplete([&] { victim.Kill(); });
  // The tweens made in the last update need another 0.1 s, so the run goes well beyond the first
  // tween's own end.
  Run(0.5);
  EXPECT_EQ(a, 1.0f);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_LT(b, 1.0f);
  for (const TweenHandle& h : made) EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTiming, SettingsAfterTheStartAreRefused) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink guard(capture);
  float value = 0.0f;
  TweenHandle tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  Frames(1);
  // A refused setter still returns a usable handle, so the chain goes on and each call logs its
  // own warning.
  tween.SetDelay(5.0f).SetRelative();
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "SetDelay ignored"));
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "SetRelative ignored"));
  EXPECT_FLOAT_EQ(tween.Delay(), 0.0f);
}

}  // namespace engine
