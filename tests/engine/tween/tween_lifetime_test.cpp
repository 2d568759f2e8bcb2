// Tweens and the objects they move: killing by target, dying with the target,
// and handles outliving their runner. Run under ASan, a touch of a destroyed
// object fails these tests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tween_fixture.h"

namespace engine {

namespace {

// A component whose field a setter tween writes.
class Gauge : public Component {
 public:
  float fill = 0.0f;
};

}  // namespace

using TweenLifetime = TweenTest;

// Tweens are matched by what they are bound to. The move and the scale belong to the transform,
// while the fill belongs to the Gauge on the same object, so killing by transform returns 2 and
// leaves the fill running.
TEST_F(TweenLifetime, KillTweensOfEndsEveryTweenOnThatTarget) {
  GameObject& target = Make("target");
  GameObject& other = Make("other");
  Gauge& gauge = target.AddComponent<Gauge>();
  int kills = 0;
  TweenHandle move = tweens.Move(target.transform(), {1, 0, 0}, 1.0f).OnKill([&] { ++kills; });
  TweenHandle scale = tweens.Scale(target.transform(), 2.0f, 1.0f).OnKill([&] { ++kills; });
  TweenHandle fill = tweens.FromTo(0.0f, 1.0f, 1.0f, [&](float f) { gauge.fill = f; }).SetTarget(gauge);
  TweenHandle elsewhere = tweens.Move(other.transform(), {1, 0, 0}, 1.0f);
  Run(0.2);
  // Asking by game object also finds tweens bound to its transform.
  EXPECT_TRUE(tweens.IsTweening(target));
  EXPECT_EQ(tweens.KillTweensOf(target.transform()), 2);
  EXPECT_EQ(kills, 2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(tweens.IsTweening(target));
  EXPECT_TRUE(fill.IsActive());
  // The true argument finishes the tween before ending it. Only about 0.2 of its 1 s has played,
  // so a fill of exactly 1 must come from that completion.
  EXPECT_EQ(tweens.KillTweensOf(gauge, true), 1);
  EXPECT_EQ(gauge.fill, 1.0f);
  EXPECT_TRUE(elsewhere.IsActive());
  Vec3 stopped = target.transform().position();
  Run(0.3);
  EXPECT_EQ(target.transform().position(), stopped);
  EXPECT_GT(other.transform().position().x, 0.0f);
}

// Death with the target is silent: neither OnComplete nor OnKill runs. Both would raise the same
// counter as OnUpdate, so one total covers the three callbacks.
TEST_F(TweenLifetime, TweenDiesWithItsDestroyedObject) {
  GameObject& doomed = Make("doomed");
  GameObject& survivor = Make("survivor");
  int callbacks = 0;
  TweenHandle tween = tweens.Move(doomed.transform(), {5, 0, 0}, 1.0f)
                          .SetLoops(3)
                          .OnUpdate([&] { ++callbacks; })
                          .OnComplete([&] { ++callbacks; })
                          .OnKill([&] { ++callbacks; });
  tweens.Move(survivor.transform(), {5, 0, 0}, 1.0f);
  Run(0.2);
  int before = callbacks;
  engine.Destroy(doomed);  // gone at the end of this frame
  Frames(1);
  EXPECT_FALSE(tween.IsActive());
  // Three loops of 1 s would have ended within this run, so a tween that was still alive would
  // have shown up in the counter.
  Run(3.0);
  EXPECT_EQ(callbacks, before + 1);  // the update of the frame it was destroyed in, nothing after
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(survivor.transform().position(), (Vec3{5, 0, 0}));
}

TEST_F(TweenLifetime, ObjectDestroyedByACallbackMidFrameIsNotTouched) {
  GameObject& victim = Make("victim");
  GameObject* victimPointer = &victim;
  float value = 0.0f;
  // The first tween's update destroys the object right away; the second, later in the
  // same frame, must notice before writing.
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnUpdate([&] {
    // The callback runs on each update, so the pointer doubles as a "not yet destroyed" flag and
    // prevents a second destroy through a dead object. The time check lets the move play a few
    // loops first.
    if (victimPointer && engine.time().time > 0.1) {
      engine.DestroyImmediate(*victimPointer);
      victimPointer = nullptr;
    }
  });
  int steps = 0;
  TweenHandle move = tweens.Move(victim.transform(), {1, 0, 0}, 0.05f).SetLoops(kEndlessLoops).OnStepComplete([&] {
    ++steps;
  });
  Run(0.5);
  EXPECT_EQ(victimPointer, nullptr);
  EXPECT_FALSE(move.IsActive());
  // A 0.05 s loop is three frames long, so loops end around frames 3 and 6 before the object goes
  // at just past 0.1 s. The limit of 3 leaves room for rounding, while a tween that kept running
  // for 0.5 s would count about ten.
  EXPECT_LE(steps, 3);
}

// The target must be checked again between loop ends inside a single update. One frame of 1/60 s
// spans about 16 loops of 0.001 s, yet the step callback may run just once because its first call
// destroys the object.
TEST_F(TweenLifetime, StepCallbackDestroyingItsOwnTargetEndsTheTween) {
  GameObject& object = Make("object");
  GameObject* pointer = &object;
  int steps = 0;
  bool killed = false;
  // Short loops and a long frame: several loop ends fall in one update.
  tweens.Move(object.transform(), {1, 0, 0}, 0.001f)
      .SetLoops(100)
      .OnStepComplete([&] {
        ++steps;
        if (pointer) engine.DestroyImmediate(*pointer);
        pointer = nullptr;
      })
      .OnKill([&] { killed = true; });
  Frames(1);
  EXPECT_EQ(steps, 1);
  // Losing the target is not a kill, so OnKill stays quiet even though the tween is gone.
  EXPECT_FALSE(killed);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenLifetime, SetterTweenBoundToADestroyedComponentStops) {
  GameObject& holder = Make("holder");
  Gauge& gauge = holder.AddComponent<Gauge>();
  Gauge* raw = &gauge;
  bool completed = false;
  // The lambdas hold a bare pointer the runner knows nothing about. SetTarget ties the tween to
  // the component's life; without it the setter would go on writing through the pointer after the
  // component is destroyed.
  TweenHandle fill = tweens.To([raw] { return raw->fill; }, [raw](float f) { raw->fill = f; }, 1.0f, 1.0f)
                         .SetTarget(gauge)
                         .OnComplete([&] { completed = true; });
  Run(0.2);
  // Just the component is destroyed here; its holder lives on, so the tween has to follow the
  // component and not the object.
  engine.Destroy(gauge);
  Run(1.0);
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(completed);
}

// One loop lasts 1.5 s: both first moves share 0 to 0.5, the callback sits at 0.5, and the two
// later moves follow one after the other. The 3.2 s run in total covers both loops, with the
// doomed object lost at 0.2 s of the first.
TEST_F(TweenLifetime, SequenceGoesOnWhenOneChildsTargetDies) {
  GameObject& doomed = Make("doomed");
  GameObject& kept = Make("kept");
  int callbacks = 0;
  SequenceHandle sequence = tweens.CreateSequence();
  sequence.Append(tweens.Move(doomed.transform(), {1, 0, 0}, 0.5f).OnComplete([&] { ++callbacks; }))
      .Join(tweens.Move(kept.transform(), {1, 0, 0}, 0.5f))
      .AppendCallback([&] { ++callbacks; })
      .Append(tweens.Move(doomed.transform(), {2, 0, 0}, 0.5f))
      .Append(tweens.Move(kept.transform(), {2, 0, 0}, 0.5f))
      .SetLoops(2);
  Run(0.2);
  engine.Destroy(doomed);
  Run(3.0);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(kept.transform().position(), (Vec3{2, 0, 0}));
  EXPECT_EQ(callbacks, 2);  // the sequence's own callback, both loops; none of the dead child's
}

// A nested tween is not ended on its own, so the call returns 0, but it stops writing to its
// target. Its joined neighbour still reaches the end.
TEST_F(TweenLifetime, KillTweensOfSilencesTweensInsideSequences) {
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  SequenceHandle sequence = tweens.CreateSequence();
  sequence.Append(tweens.Move(a.transform(), {1, 0, 0}, 1.0f)).Join(tweens.Move(b.transform(), {1, 0, 0}, 1.0f));
  Run(0.3);
  EXPECT_EQ(tweens.KillTweensOf(a), 0);  // only top-level tweens end; this one goes quiet
  Vec3 held = a.transform().position();
  Run(1.0);
  EXPECT_EQ(a.transform().position(), held);
  EXPECT_EQ(b.transform().position(), (Vec3{1, 0, 0}));
}

// The binding is on the sequence as a whole, so losing the panel stops the icon's move halfway
// although the icon itself still exists.
TEST_F(TweenLifetime, SequenceBoundToATargetDiesWithIt) {
  GameObject& panel = Make("panel");
  GameObject& icon = Make("icon");
  int callbacks = 0;
  SequenceHandle sequence = tweens.CreateSequence();
  sequence.Append(tweens.Move(icon.transform(), {1, 0, 0}, 1.0f))
      .AppendCallback([&] { ++callbacks; })
      .SetTarget(panel);
  Run(0.2);
  engine.Destroy(panel);
  Run(1.5);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(callbacks, 0);
  EXPECT_LT(icon.transform().position().x, 1.0f);
}

TEST_F(TweenLifetime, KillAllEndsEverything) {
  GameObject& object = Make("object");
  tweens.Move(object.transform(), {1, 0, 0}, 1.0f);
  SequenceHandle sequence = tweens.CreateSequence();
  sequence.Append(tweens.Scale(object.transform(), 2.0f, 1.0f));
  // The scale inside the sequence is not counted separately: the move and the sequence make 2.
  EXPECT_EQ(tweens.ActiveCount(), 2);
  // No frame has run yet, so completing must both start the tweens and write their end values
  // within this call.
  tweens.KillAll(true);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(object.transform().position(), (Vec3{1, 0, 0}));
  EXPECT_EQ(object.transform().localScale(), (Vec3{2, 2, 2}));
}

// The handles are declared outside the engine's scope so that they outlast it. Afterwards they
// report inactive, accept further calls without effect, and give a duration of 0.
TEST(TweenRunnerLifetime, HandlesOutliveTheEngine) {
  TweenHandle handle;
  SequenceHandle sequence;
  {
    Engine engine;
    GameObject& object = engine.CreateObject("object");
    handle = TweenRunner::Of(engine).Move(object.transform(), {1, 0, 0}, 1.0f);
    sequence = TweenRunner::Of(engine).CreateSequence();
    // Repeated lookups return the same runner, the one the engine holds as a system.
    EXPECT_EQ(&TweenRunner::Of(engine), engine.GetSystem<TweenRunner>());
    EXPECT_TRUE(handle.IsActive());
    engine.Frame(kFrame);
  }
  EXPECT_FALSE(handle.IsActive());
  handle.Kill();
  handle.SetEase(Ease::Linear).OnComplete([] {});
  sequence.AppendInterval(1.0f);
  EXPECT_EQ(sequence.Duration(), 0.0f);
}

TEST(TweenRunnerLifetime, ComponentKillingItsTweensOnDestroy) {
  // A component that owns a looping tween and kills it when destroyed, also at engine teardown.
  class Pulser : public Component {
   public:
    void Start() override {
      pulse = TweenRunner::Of(engine()).Scale(transform(), 1.2f, 0.2f).SetLoops(kEndlessLoops, LoopType::Yoyo);
    }
    // This also runs while the engine is being torn down, so Kill on the handle has to work at
    // that point too.
    void OnDestroy() override { pulse.Kill(); }
    TweenHandle pulse;
  };
  auto engine = std::make_unique<Engine>();
  GameObject& object = engine->CreateObject("pulser");
  Pulser& pulser = object.AddComponent<Pulser>();
  // Ten frames are about 0.167 s, still inside the first 0.2 s loop, and give Start time to create
  // the tween.
  engine->RunFrames(10, kFrame);
  EXPECT_TRUE(pulser.pulse.IsPlaying());
  // There is nothing to assert afterwards: the test passes if teardown, with OnDestroy killing a
  // live endless tween, finishes cleanly.
  engine.reset();
}

}  // namespace engine
