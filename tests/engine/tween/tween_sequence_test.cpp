// Sequences: timeline layout, order of callbacks, loops, nesting.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tween_fixture.h"

namespace engine {

// Callbacks made by Note append to one shared log, so ExpectLog checks their order across tweens
// and sequences as well as their times.
class TweenSequence : public TweenTest {
 protected:
  // Notes what happened and when (game seconds).
  std::function<void()> Note(std::string what) {
    return [this, what] { log.emplace_back(what, engine.time().time); };
  }
  void ExpectLog(const std::vector<std::pair<std::string, double>>& expected) {
    // Stops this helper on a length mismatch, which keeps the indexing below within both lists. A
    // fatal failure here returns from the helper but not from the calling test.
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(log[i].first, expected[i].first) << "entry " << i;
      // Each happens in the first frame that reaches its time.
      EXPECT_GE(log[i].second, expected[i].second - 1e-6) << log[i].first;
      // An event due at 0.25 s may be logged from 0.25 up to one frame later, about 0.267; the
      // tiny margin absorbs rounding of the clock.
      EXPECT_LT(log[i].second, expected[i].second + kFrame + 1e-6) << log[i].first;
    }
  }
  std::vector<std::pair<std::string, double>> log;
};

// Append places an entry at the end of the timeline, Join starts it together with the previous
// one, and Insert uses an absolute time. Here a's first move takes 0 to 0.5 and b's 0 to 0.25, the
// gap ends at 0.75, a's second move ends at 1.25, and c's runs from 0.1 to 0.3 without lengthening
// the sequence.
TEST_F(TweenSequence, AppendJoinInsertAndCallbacksKeepTheirTimes) {
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  GameObject& c = Make("c");
  SequenceHandle sequence = tweens.CreateSequence();
  sequence.Append(tweens.Move(a.transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("a1 done")))
      .Join(tweens.Move(b.transform(), {1, 0, 0}, 0.25f).SetEase(Ease::Linear).OnComplete(Note("b done")))
      .AppendInterval(0.25f)
      .Append(tweens.Move(a.transform(), {2, 0, 0}, 0.5f)
                  .SetEase(Ease::Linear)
                  .OnStart(Note("a2 start"))
                  .OnComplete(Note("a2 done")))
      .Insert(0.1f, tweens.Move(c.transform(), {1, 0, 0}, 0.2f).OnStart(Note("c start")).OnComplete(Note("c done")))
      .InsertCallback(0.6f, Note("at 0.6"))
      .AppendCallback(Note("end"))
      .OnComplete(Note("sequence done"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);

  Run(0.2);
  // With linear easing the position is the share of time played: 0.2 / 0.5 = 0.4 for a and 0.2 /
  // 0.25 = 0.8 for b.
  EXPECT_NEAR(a.transform().position().x, 0.4f, 1e-3f);
  EXPECT_NEAR(b.transform().position().x, 0.8f, 1e-3f);
  EXPECT_GT(c.transform().position().x, 0.0f);
  Run(0.7);  // 0.9 s
  EXPECT_EQ(b.transform().position().x, 1.0f);
  EXPECT_EQ(c.transform().position().x, 1.0f);
  // At 0.9 s the second move is 0.15 s in, so x = 1 + 0.15 / 0.5 = 1.3. Had it started from 0, x
  // would be 0.6.
  EXPECT_NEAR(a.transform().position().x, 1.3f, 1e-3f);  // the second move started from where the first ended
  Run(0.5);
  EXPECT_EQ(a.transform().position().x, 2.0f);
  EXPECT_FALSE(sequence.IsActive());
  // Three entries share 1.25 s, so their order is part of the contract: the child's completion,
  // then the appended callback, then the sequence's own completion.
  ExpectLog({{"c start", 0.1},
             {"b done", 0.25},
             {"c done", 0.3},
             {"a1 done", 0.5},
             {"at 0.6", 0.6},
             {"a2 start", 0.75},
             {"a2 done", 1.25},
             {"end", 1.25},
             {"sequence done", 1.25}});
}

TEST_F(TweenSequence, CallbackAtZeroRunsOnTheFirstUpdate) {
  SequenceHandle sequence = tweens.CreateSequence();
  sequence.AppendCallback(Note("first")).AppendInterval(0.5f).AppendCallback(Note("last"));
  Frames(1);
  ExpectLog({{"first", kFrame}});
  Run(0.6);
  // The whole log is compared again, so this also proves that the callback at zero did not run a
  // second time.
  ExpectLog({{"first", kFrame}, {"last", 0.5}});
}

// Both tweens are created while the scale is still 1, so the second must read its start value when
// its turn comes, not when it is made, to shrink from 1.2. The run ends at 0.65 s, just past the
// total of 0.6 s.
TEST_F(TweenSequence, ChainedTweensOnOneTargetStartFromWhereTheLastEnded) {
  GameObject& icon = Make("icon");
  SequenceHandle bump = tweens.CreateSequence();
  bump.Append(tweens.Scale(icon.transform(), 1.2f, 0.3f)).Append(tweens.Scale(icon.transform(), 1.0f, 0.3f));
  Run(0.3);
  EXPECT_NEAR(icon.transform().localScale().x, 1.2f, 1e-4f);
  Run(0.35);
  EXPECT_EQ(icon.transform().localScale(), Vec3::One());
}

// A loop lasts 1 s. At 0.25 s the linear move is half done, x = 4 * 0.5 = 2, and at 1.25 s it must
// be there again, although the first loop left the object at (4, 4, 0). Callbacks of the sequence
// and of its children repeat in each loop.
TEST_F(TweenSequence, RestartLoopsReplayFromTheStart) {
  GameObject& object = Make("object");
  int steps = 0, callbacks = 0, childCompletes = 0;
  SequenceHandle sequence = tweens.CreateSequence();
  sequence.Append(tweens.Move(object.transform(), {4, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            ++childCompletes;
          }))
      .AppendCallback([&] { ++callbacks; })
      .Append(tweens.Move(object.transform(), {4, 4, 0}, 0.5f).SetEase(Ease::Linear))
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; });
  Run(0.25);
  const Vec3 early = object.transform().position();
  EXPECT_NEAR(early.x, 2.0f, 1e-3f);
  Run(1.0);  // 0.25 s into the second loop
  EXPECT_TRUE(ApproxEqual(object.transform().position(), early, 1e-3f));
  Run(2.0);
  EXPECT_EQ(object.transform().position(), (Vec3{4, 4, 0}));
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(childCompletes, 3);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequence, YoyoLoopsEndAtTheStart) {
  // A start away from the origin tells a true return to the start apart from a reset to zero.
  GameObject& object = Make("object", {1, 1, 1});
  SequenceHandle sequence = tweens.CreateSequence();
  sequence.Append(tweens.Move(object.transform(), {5, 1, 1}, 0.3f))
      .Append(tweens.Move(object.transform(), {5, 5, 1}, 0.3f))
      .SetLoops(2, LoopType::Yoyo);
  Run(0.6);
  EXPECT_TRUE(ApproxEqual(object.transform().position(), {5, 5, 1}, 1e-3f));
  Run(0.3);  // backwards through the second move
  EXPECT_TRUE(ApproxEqual(object.transform().position(), {5, 1, 1}, 1e-3f));
  // This brings the clock to 1.3 s, past the two passes of 0.6 s each. A yoyo with an even number
  // of loops finishes where it began.
  Run(0.4);
  EXPECT_EQ(object.transform().position(), (Vec3{1, 1, 1}));
}

TEST_F(TweenSequence, NestedSequencesAndChildLoops) {
  GameObject& object = Make("object");
  SequenceHandle inner = tweens.CreateSequence();
  inner.Append(tweens.Move(object.transform(), {1, 0, 0}, 0.2f).SetLoops(2, LoopType::Incremental));
  SequenceHandle outer = tweens.CreateSequence();
  outer.Append(inner).Append(tweens.Move(object.transform(), {0, 0, 0}, 0.2f).SetDelay(0.1f));
  // A child's loops and delay count towards the length: the inner sequence is 2 * 0.2 = 0.4 s, and
  // the outer adds 0.1 s of delay and 0.2 s of movement to make 0.7 s.
  EXPECT_FLOAT_EQ(inner.Duration(), 0.4f);
  EXPECT_FLOAT_EQ(outer.Duration(), 0.7f);
  // Once appended, the inner sequence is played by the outer one and no longer counts as active by
  // itself.
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Run(0.45);
  EXPECT_EQ(object.transform().position(), (Vec3{2, 0, 0}));  // incremental: twice the change; in the delay
  Run(0.35);
  EXPECT_EQ(object.transform().position(), Vec3::Zero());
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequence, HintShakeLoopCycle) {
  // The HUD's attention loop: its cycle is 28.7 s and the icon comes back to rest.
  GameObject& icon = Make("hintIcon");
  Color tint = Color::White();
  // The resting tilt is not the identity, so the rotation has to return to the value it read at
  // its start.
  const Quat rest = Quat::Euler(0, 0, -15);
  icon.transform().SetLocalRotation(rest);
  int sparkles = 0;
  std::vector<double> sparkleTimes;
  auto sparkle = [&] {
    ++sparkles;
    sparkleTimes.push_back(engine.time().time);
  };
  // One shake lasts 0.3 + 6 * 0.15 + 0.1 + 0.3 = 1.6 s. Six yoyo passes are an even number, so
  // rotation and tint end each shake back where they started. Everything is captured by reference,
  // so the locals must outlive the frames run below.
  auto shake = [&](SequenceHandle s) {
    s.Append(tweens.Scale(icon.transform(), 1.2f, 0.3f))
        .AppendCallback(sparkle)
        .Append(tweens.Rotate(icon.transform(), Vec3{0, 0, 7}, 0.15f, TweenSpace::Local).SetLoops(6, LoopType::Yoyo))
        .Join(tweens.To([&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 0, 0, 1}, 0.15f)
                  .SetLoops(6, LoopType::Yoyo)
                  .SetTarget(icon))
        .AppendInterval(0.1f)
        .Append(tweens.Scale(icon.transform(), 1.0f, 0.3f));
  };
  SequenceHandle loop = tweens.CreateSequence();
  loop.AppendInterval(15.0f);
  shake(loop);
  loop.AppendInterval(0.5f);
  shake(loop);
  loop.AppendInterval(10.0f).SetLoops(kEndlessLoops).SetTarget(icon);
  // 15 + 1.6 + 0.5 + 1.6 + 10 = 28.7 s.
  EXPECT_NEAR(loop.Duration(), 28.7f, 1e-4f);

  Run(15.5);
  EXPECT_EQ(sparkles, 1);
  // The callback follows the 15 s wait and the 0.3 s growth.
  EXPECT_NEAR(sparkleTimes[0], 15.3, kFrame + 1e-4);
  // Stops 0.2 s into the second cycle, inside its opening wait, where the icon should be at rest.
  Run(28.7 - 15.5 + 0.2);
  EXPECT_EQ(sparkles, 2);
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_TRUE(ApproxEqual(icon.transform().localScale(), Vec3::One()));
  EXPECT_TRUE(ApproxEqual(icon.transform().localRotation(), rest));
  EXPECT_EQ(tint, Color::White());
  Run(15.3);
  // The clock is now at 44.2 s, and the third sparkle was due at 28.7 + 15.3 = 44.0 s.
  EXPECT_EQ(sparkles, 3);  // the next cycle
  // The result is 1 for the sequence itself; the scale, rotation and tint tweens nested in it are
  // not counted.
  EXPECT_EQ(tweens.KillTweensOf(icon), 1);
  EXPECT_FALSE(loop.IsActive());
}

TEST_F(TweenSequence, AnEndlessLoopWaitingAfterItsEntriesReplaysThemEachLoop) {
  // Most of a blink's loop is the wait after its last entry, where only the clock moves: each loop
  // must still replay the move from its start, count its step and keep a pause.
  GameObject& lid = Make("lid");
  int ends = 0;
  SequenceHandle blink = tweens.CreateSequence();
  blink.Append(tweens.Move(lid.transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(1.5f)
      .SetLoops(kEndlessLoops)
      .SetTarget(lid)
      .OnStepComplete([&] { ++ends; });
  for (int loop = 0; loop < 3; ++loop) {
    Run(0.25);
    // A frame moves x by about 0.033, so a tolerance of 0.02 catches a clock that is off by a
    // single frame.
    EXPECT_NEAR(lid.transform().position().x, 0.5f, 0.02f) << "loop " << loop;
    Run(1.0);
    EXPECT_EQ(lid.transform().position().x, 1.0f) << "loop " << loop;
    // This point is 1.25 s into a 2 s loop, so the current loop must not have been counted yet.
    EXPECT_EQ(ends, loop) << "loop " << loop;
    Run(0.75);
  }
  EXPECT_EQ(blink.CompletedLoops(), 3);
  Run(1.0);  // into the wait of the fourth loop
  blink.Pause();
  Run(5.0);
  EXPECT_EQ(ends, 3);
  blink.Play();
  // The pause came 1 s into the loop, so 1 s of it is left, and another 0.25 s puts the next move
  // at its middle. If the 5 s pause had counted, more loops would have ended.
  Run(1.0 + 0.25);
  EXPECT_EQ(ends, 4);
  EXPECT_NEAR(lid.transform().position().x, 0.5f, 0.02f);
}

TEST_F(TweenSequence, ChangesMadeDuringTheWaitTakeEffectOnTheNextFrame) {
  // In the wait only the clock moves, until something that could be due changes.
  GameObject& eased = Make("eased");
  GameObject& updated = Make("updated");
  GameObject& shortened = Make("shortened");
  auto blink = [&](GameObject& lid) {
    SequenceHandle s = tweens.CreateSequence();
    s.Append(tweens.Move(lid.transform(), {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(1.0f)
        .SetLoops(kEndlessLoops);
    return s;
  };
  SequenceHandle a = blink(eased), b = blink(updated), c = blink(shortened);
  int updates = 0;
  bool completed = false;
  Run(1.5);  // 0.3 s into the second loop's wait
  ASSERT_EQ(eased.transform().position().x, 1.0f);
  // The loop is 1.2 s long. One frame later its clock is at about 0.317 s, a share of 0.264;
  // squared, that puts the playhead near 0.084 s, or x of about 0.42 in the 0.2 s move.
  a.SetEase(Ease::InQuad);  // bends the playhead back into the move
  b.OnUpdate([&] { ++updates; });
  c.SetLoops(1).OnComplete([&] { completed = true; });  // already past its only loop
  Frames(1);
  EXPECT_LT(eased.transform().position().x, 0.9f);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(c.IsActive());
  Run(0.8);
  EXPECT_TRUE(b.IsPlaying());
  // One update from the single frame above plus 48 from the 0.8 s run.
  EXPECT_EQ(updates, 49);
}

TEST_F(TweenSequence, AWaitingBlinkPlaysExactlyLikeOneThatNeverWaits) {
  // An OnUpdate keeps a blink out of its wait: both must write the same values on every frame,
  // through delays, loop ends and time scale changes made while one of them waits.
  struct Blink {
    GameObject* lid;
    SequenceHandle sequence;
  };
  // Each call builds its own lid, so the two halves of a pair share settings but no state. A loop
  // lasts 0.3 + 0.25 + 1.05 = 1.6 s after a delay of 0.35 s.
  auto blink = [&](bool realtime, bool neverWaits) {
    GameObject& lid = Make("lid");
    SequenceHandle s = tweens.CreateSequence();
    s.Append(tweens.Move(lid.transform(), {1, 0, 0}, 0.3f).SetEase(Ease::InOutSine))
        .Append(tweens.Move(lid.transform(), {0, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(1.05f)
        .SetLoops(kEndlessLoops)
        .SetDelay(0.35f)
        .SetUpdate(realtime);
    if (neverWaits) s.OnUpdate([] {});
    return Blink{&lid, s};
  };
  const Blink scaled[2] = {blink(false, false), blink(false, true)};
  // A pass run from inside a callback, between the two pairs' turns, moves every clock once more.
  float unused = 0.0f;
  tweens.FromTo(0.0f, 1.0f, 1.5f, [&](float v) { unused = v; }).OnComplete([&] { tweens.AfterUpdate(engine); });
  const Blink realtime[2] = {blink(true, false), blink(true, true)};
  const Blink* pairs[2] = {scaled, realtime};
  // Frame numbers with the time scale to apply from there, in rising order, because the loop below
  // looks at just the next entry.
  const std::vector<std::pair<int, float>> scaleAt = {{50, 0.5f}, {130, 0.0f}, {170, 1.7f}, {260, 1.0f}};
  size_t next = 0;
  for (int frame = 0; frame < 400; ++frame) {
    if (next < scaleAt.size() && scaleAt[next].first == frame) engine.SetTimeScale(scaleAt[next++].second);
    Frames(1);
    for (const Blink* pair : pairs) {
      // Exact equality is intended: a clock that adds up its time differently while waiting would
      // drift by rounding and fail here.
      ASSERT_EQ(pair[0].lid->transform().position().x, pair[1].lid->transform().position().x) << "frame " << frame;
      ASSERT_EQ(pair[0].sequence.CompletedLoops(), pair[1].sequence.CompletedLoops()) << "frame " << frame;
    }
  }
  // At scales 1, 0.5, 0, 1.7 and 1 the 400 frames amount to 50 + 40 + 0 + 153 + 140 = 383 frames,
  // or about 6.38 s. Less the delay that is 3.77 loops, so three are complete.
  EXPECT_EQ(pairs[0][0].sequence.CompletedLoops(), 3);
  // On unscaled time 400 frames are about 6.67 s, or 3.95 loops after the delay.
  EXPECT_EQ(pairs[1][0].sequence.CompletedLoops(), 3);
}

// Each control acts on a sequence that has been idle in its wait, and has to work from the time
// that has really passed. The loop is 1 s long, with the move in its first 0.2 s.
TEST_F(TweenSequence, ControlsDuringTheWaitSeeTheClockSoFar) {
  auto blink = [&](GameObject& lid) {
    SequenceHandle s = tweens.CreateSequence();
    s.Append(tweens.Move(lid.transform(), {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(0.8f)
        .SetLoops(kEndlessLoops)
        .SetTarget(lid);
    return s;
  };
  GameObject& killed = Make("killed");
  GameObject& completed = Make("completed");
  GameObject& destroyed = Make("destroyed");
  GameObject& realtime = Make("realtime");
  int kills = 0, completes = 0, loopsAtEnd = 0;
  SequenceHandle a = blink(killed).OnKill([&] { ++kills; });
  SequenceHandle b = blink(completed);
  // Attached after b exists because the callback reads the handle, which must still be valid and
  // already include the loop being completed.
  b.OnComplete([&] {
    ++completes;
    loopsAtEnd = b.CompletedLoops();
  });
  SequenceHandle c = blink(destroyed);
  SequenceHandle d = blink(realtime);
  Run(2.5);  // halfway through the third loop's wait
  ASSERT_EQ(tweens.ActiveCount(), 4);
  a.Kill();
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(tweens.ActiveCount(), 3);
  b.Complete();  // ends the loop under way: the third
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(loopsAtEnd, 3);
  EXPECT_EQ(tweens.ActiveCount(), 2);
  engine.Destroy(destroyed);  // at the end of the next frame; the frame after ends its blink
  Frames(2);
  EXPECT_EQ(tweens.ActiveCount(), 1);
  EXPECT_FALSE(c.IsActive());
  engine.SetTimeScale(0.0f);
  d.SetUpdate(true);  // on unscaled time from here: the wait goes on through time scale 0
  Run(0.6);  // 0.133 s into the fourth loop's move
  EXPECT_EQ(d.CompletedLoops(), 3);
  // 2.5 s plus two frames plus 0.6 s is 3.133 s, so the fourth move is at 0.133 / 0.2 = 0.667.
  EXPECT_NEAR(realtime.transform().position().x, 0.667f, 0.01f);
  EXPECT_EQ(killed.transform().position().x, 1.0f);
  EXPECT_EQ(completed.transform().position().x, 1.0f);
}

// One pass is 0.4 s. The checks fall at 0.3, 0.7, 0.9 and 1.1 s, which put the inner playhead at
// 0.3, 0.1, 0.1 and 0.3 s. The repeated positions show that the third pass mirrors the second and
// retraces the first.
TEST_F(TweenSequence, NestedSequenceReplaysForwardsAfterAYoyoBack) {
  GameObject& object = Make("object");
  int passes = 0;
  SequenceHandle inner = tweens.CreateSequence();
  inner.Append(tweens.Move(object.transform(), {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++passes; })
      .Append(tweens.Move(object.transform(), {1, 1, 0}, 0.2f).SetEase(Ease::Linear));
  SequenceHandle outer = tweens.CreateSequence();
  outer.Append(inner).SetLoops(3, LoopType::Yoyo);
  Run(0.3);
  EXPECT_TRUE(ApproxEqual(object.transform().position(), {1, 0.5f, 0}, 1e-3f));
  Run(0.4);  // back through the second move and half the first
  EXPECT_TRUE(ApproxEqual(object.transform().position(), {0.5f, 0, 0}, 1e-3f));
  Run(0.2);  // forwards again
  EXPECT_TRUE(ApproxEqual(object.transform().position(), {0.5f, 0, 0}, 1e-3f));
  Run(0.2);
  EXPECT_TRUE(ApproxEqual(object.transform().position(), {1, 0.5f, 0}, 1e-3f));
  Run(0.2);
  EXPECT_EQ(object.transform().position(), (Vec3{1, 1, 0}));
  EXPECT_FALSE(outer.IsActive());
  EXPECT_EQ(passes, 2);  // forwards only
}

TEST_F(TweenSequence, EntriesAfterTheStartAreRefused) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink guard(capture);
  GameObject& object = Make("object");
  SequenceHandle sequence = tweens.CreateSequence();
  sequence.Append(tweens.Move(object.transform(), {1, 0, 0}, 1.0f));
  Frames(1);
  TweenHandle late = tweens.Move(object.transform(), {2, 0, 0}, 1.0f);
  sequence.Append(late);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "before it starts"));
  // The refused tween would have made it 2 s.
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
  late.Kill();
}

// A tween can enter a sequence only while it is unstarted and has no parent, and a sequence cannot
// enter itself. Each refusal has its own log text, so messages captured earlier cannot satisfy a
// later check.
TEST_F(TweenSequence, AStartedOrNestedTweenCannotBeAdded) {
  auto capture = std::make_shared<CaptureSink>();
  ScopedLogSink guard(capture);
  float value = 0.0f;
  TweenHandle running = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  Frames(1);
  SequenceHandle first = tweens.CreateSequence();
  first.Append(running);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "has started"));
  TweenHandle fresh = tweens.FromTo(0.0f, 1.0f, 1.0f, [](float) {});
  first.Append(fresh);
  SequenceHandle second = tweens.CreateSequence();
  second.Append(fresh);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "in a sequence already"));
  first.Append(first);
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "cannot contain itself"));
  // Tweens inside a sequence follow it.
  fresh.Kill();
  // Kill on a nested tween just warns and leaves it active; killing the sequence that owns it is
  // what ends it.
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "played by its sequence"));
  EXPECT_TRUE(fresh.IsActive());
  first.Kill();
  EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenSequence, PausedSequenceHoldsItsChildren) {
  GameObject& object = Make("object");
  SequenceHandle sequence = tweens.CreateSequence();
  sequence.Append(tweens.Move(object.transform(), {1, 0, 0}, 1.0f));
  Run(0.3);
  sequence.Pause();
  Vec3 held = object.transform().position();
  Run(0.5);
  EXPECT_EQ(object.transform().position(), held);
  sequence.Play();
  // 0.3 s before the pause and 0.8 s after it exceed the 1 s move, so it finishes without counting
  // the paused time.
  Run(0.8);
  EXPECT_EQ(object.transform().position(), (Vec3{1, 0, 0}));
}

}  // namespace engine
