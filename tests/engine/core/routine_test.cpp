/*
 * Checks work that a component spreads over time: coroutines, delayed calls and scene loads. Tests
 * start the work on a fresh Engine, then step it with RunSeconds or RunFrames and read counters,
 * so time stands still between those calls. Game time follows the time scale and real time does
 * not, which is why some tests set the scale to zero. Work belongs to the component that started
 * it and ends when that component's object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class Ticker : public Component {
 public:
  int gameTicks = 0, realTicks = 0, frames = 0;
  bool nestedDone = false;
  Routine GameTicks() {
    for (;;) {
      // The loop has no exit of its own: the wait hands control back to the engine, and the
      // routine ends when it is stopped or its owner goes.
      co_await Wait(1.0);
      ++gameTicks;
    }
  }
  Routine RealTicks() {
    for (;;) {
      co_await WaitRealtime(1.0);
      ++realTicks;
    }
  }
  Routine Frames() {
    for (;;) {
      // Counts before waiting, so the first count comes from StartRoutine itself, before a frame
      // has run.
      ++frames;
      co_await NextFrame();
    }
  }
  // The coroutine keeps a reference to the log and not a copy, so the vector must live until the
  // routine has ended.
  Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await Wait(0.5);
    log.push_back("inner end");
  }
  Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    co_await Inner(log);
    log.push_back("outer after inner");
    nestedDone = true;
  }
};

TEST(Routines, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeRuns) {
  Engine engine;
  Ticker& t = engine.CreateObject("t").AddComponent<Ticker>();
  t.StartRoutine(t.GameTicks());
  t.StartRoutine(t.RealTicks());
  engine.RunSeconds(2.0, kDt);
  EXPECT_EQ(t.gameTicks, 2);
  EXPECT_EQ(t.realTicks, 2);
  engine.SetTimeScale(0.0f);
  engine.RunSeconds(3.0, kDt);
  EXPECT_EQ(t.gameTicks, 2) << "game time stands still";
  // Two ticks before the pause and three during it.
  EXPECT_EQ(t.realTicks, 5) << "real time runs through the pause";
  engine.SetTimeScale(1.0f);
  engine.RunSeconds(1.0, kDt);
  EXPECT_EQ(t.gameTicks, 3);
}

TEST(Routines, RunAtOnceThenEachFrameAndStopWhenDisabled) {
  Engine engine;
  Ticker& t = engine.CreateObject("t").AddComponent<Ticker>();
  t.StartRoutine(t.Frames());
  EXPECT_EQ(t.frames, 1) << "a routine runs at once up to its first wait";
  engine.RunFrames(3, kDt);
  // One count at the start and one for each of the 3 frames.
  EXPECT_EQ(t.frames, 4);
  t.SetEnabled(false);
  engine.RunFrames(3, kDt);
  EXPECT_EQ(t.frames, 4);
  t.SetEnabled(true);
  engine.RunFrames(3, kDt);
  EXPECT_EQ(t.frames, 4) << "disabling stopped the routine for good";
  // An empty Routine has nothing to run, and the handle returned for it tests false.
  EXPECT_FALSE(t.StartRoutine(Routine{}));
}

TEST(Routines, StopByHandleAndDieWithOwner) {
  Engine engine;
  Ticker& t = engine.CreateObject("t").AddComponent<Ticker>();
  RoutineHandle frames = t.StartRoutine(t.Frames());
  t.StartRoutine(t.GameTicks());
  engine.RunFrames(2, kDt);
  t.StopRoutine(frames);
  engine.RunFrames(2, kDt);
  // One count at the start and two from the frames before the stop; the two frames after it add
  // none.
  EXPECT_EQ(t.frames, 3);
  // GameTicks is still waiting here, so its owner goes with a routine pending. The reference t
  // must not be used after this.
  engine.Destroy(t.gameObject());
  engine.RunSeconds(2.0, kDt);  // ASan: nothing resumes into the freed component
}

TEST(Routines, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  Engine engine;
  std::vector<std::string> log;
  Ticker& t = engine.CreateObject("t").AddComponent<Ticker>();
  t.StartRoutine(t.Outer(log));
  // No frame has run yet: the start goes through Outer and into Inner up to its first wait.
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  engine.RunSeconds(0.6, kDt);
  EXPECT_TRUE(t.nestedDone);
  EXPECT_EQ(log.back(), "outer after inner");
}

TEST(Routines, WaitUntilResumesWhenThePredicateHolds) {
  Engine engine;
  bool ready = false, resumed = false;
  Ticker& t = engine.CreateObject("t").AddComponent<Ticker>();
  // The lambda captures nothing and takes its data as parameters. Captures would live in the
  // lambda object, a temporary that is gone when the statement ends, while parameters are kept in
  // the coroutine's own frame.
  t.StartRoutine([](bool& r, bool& out) -> Routine {
    co_await WaitUntil([&r] { return r; });
    out = true;
  }(ready, resumed));
  engine.RunFrames(5, kDt);
  EXPECT_FALSE(resumed);
  ready = true;
  engine.RunFrames(1, kDt);
  EXPECT_TRUE(resumed);
}

TEST(TimedCalls, NamedCallsAreCancelledByNameOnly) {
  Engine engine;
  Ticker& t = engine.CreateObject("t").AddComponent<Ticker>();
  int a = 0, b = 0, repeat = 0;
  t.Invoke("a", 1.0, [&] { ++a; });
  t.Invoke("a", 1.5, [&] { ++a; });  // a second call under one name does not replace the first
  t.Invoke("b", 1.0, [&] { ++b; });
  t.InvokeRepeating("r", 0.5, 0.5, [&] { ++repeat; });
  EXPECT_TRUE(t.IsInvoking("a"));
  // Passes both calls due at 1.0 but not the "a" due at 1.5, which is the one left to cancel.
  engine.RunSeconds(1.2, kDt);
  EXPECT_EQ(a, 1);
  t.CancelInvoke("a");
  EXPECT_FALSE(t.IsInvoking("a"));
  EXPECT_TRUE(t.IsInvoking("b") == false) << "b already ran";
  engine.RunSeconds(1.0, kDt);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // Due at 0.5, 1.0, 1.5 and 2.0 within 2.2 seconds of game time.
  EXPECT_EQ(repeat, 4);
  engine.SetTimeScale(0.0f);
  engine.RunSeconds(2.0, kDt);
  EXPECT_EQ(repeat, 4) << "named calls run in game time";
  t.CancelInvoke("r");
}

TEST(TimedCalls, RealTimeCallsRunThroughPausesAndCanBeKilled) {
  Engine engine;
  Ticker& t = engine.CreateObject("t").AddComponent<Ticker>();
  engine.SetTimeScale(0.0f);
  int ran = 0, killed = 0, orphan = 0;
  t.DelayRealtime(1.0, [&] { ++ran; });
  DelayedCallHandle k = t.DelayRealtime(1.0, [&] { ++killed; });
  // Due at 2.0, but the owner is destroyed after 1.1 seconds, and the run then goes on past the
  // due time.
  t.DelayRealtime(2.0, [&] { ++orphan; });
  engine.Kill(k);
  engine.RunSeconds(1.1, kDt);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(killed, 0);
  engine.Destroy(t.gameObject());
  engine.RunSeconds(2.0, kDt);
  EXPECT_EQ(orphan, 0) << "calls die with their owner";
}

// A persistent object survives a scene load; the old scene's objects go with their hooks.
class Counter : public Component {
 public:
  explicit Counter(int& destroyed) : destroyed_(destroyed) {}
  void OnDestroy() override { ++destroyed_; }

 private:
  int& destroyed_;
};

TEST(Scenes, PersistentObjectsSurviveAsyncLoadWhileTheRestGo) {
  // Declared before the engine and so destroyed after it: the Counters hold a reference to this
  // and may still write to it while the engine goes.
  int destroyed = 0;
  Engine engine;
  GameObject& keeper = engine.CreateObject("keeper");
  keeper.AddComponent<Counter>(destroyed);
  engine.DontDestroyOnLoad(keeper);
  GameObject& temp = engine.CreateObject("temp");
  temp.AddComponent<Counter>(destroyed);
  Ref<GameObject> tempRef(&temp), keeperRef(&keeper);
  engine.SetSceneSource([&](int index) -> SceneBuilder {
    // An empty builder says that there is no such scene; the load of index 7 below fails this way.
    if (index != 2) return {};
    return [&destroyed](Scene& scene) {
      scene.CreateDormant("menu").AddComponent<Counter>(destroyed);
      return true;
    };
  });
  auto load = engine.LoadSceneAsync(2);
  // Holds the load at 0.9 with the old scene still alive, until the flag is set again and one more
  // frame runs.
  load->allowSceneActivation = false;
  engine.RunFrames(3, kDt);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_TRUE(tempRef);
  load->allowSceneActivation = true;
  engine.RunFrames(1, kDt);
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_FALSE(tempRef);
  EXPECT_TRUE(keeperRef);
  // Only the Counter on temp has gone: keeper was made persistent and menu belongs to the new
  // scene.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(engine.activeScene().buildIndex(), 2);
  EXPECT_NE(engine.Find("menu"), nullptr);
  EXPECT_EQ(engine.Find("keeper"), keeperRef.get());

  auto missing = engine.LoadSceneAsync(7);
  engine.RunFrames(2, kDt);
  EXPECT_TRUE(missing->failed());
  EXPECT_EQ(engine.activeScene().buildIndex(), 2) << "a failed load keeps the current scene";
}

}  // namespace
}  // namespace engine
