/*
 * Checks the delivery rules of signals, both for plain connections and for components that listen.
 * Raise calls the live handlers in the order they were connected, while Ask takes its answer from
 * the last live one. A handler stays connected as long as its Connection is held and its owner
 * lives. Much of the code changes the signal from inside a handler, because disconnecting,
 * connecting, raising again or destroying the signal must all work in the middle of a raise. The
 * later tests share two global signals, which have to be empty again after each test.
 */
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/signal.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

constexpr float kFrame = 1 / 60.0f;

// Static signals are constant-initialized: no start-up order can find one unready.
constinit Signal<void(int)> staticSignal;
constinit Signal<int()> staticQuery;

TEST(Signal, RaisesInOrderOverASnapshotOfItsConnections) {
  Signal<void(int)> signal;
  Journal calls;
  // Declared before the handlers, which capture them by reference and change them during the
  // raise.
  Connection self, later, added;
  self = signal.Connect([&](int v) {
    calls.push_back("self " + std::to_string(v));
    // The handler goes on using its captures after disconnecting itself, so they have to stay
    // valid until it returns.
    self.Reset();
    later.Reset();
    added = signal.Connect([&](int) { calls.push_back("added"); });
  });
  Connection second = signal.Connect([&](int v) { calls.push_back("second " + std::to_string(v)); });
  later = signal.Connect([&](int) { calls.push_back("disconnected before its turn"); });
  signal.Raise(1);
  signal.Raise(2);
  // In the first raise, later is disconnected before its turn and added is too new to be called.
  // The second raise finds second and added, which are also the two that size counts.
  EXPECT_THAT(calls, ElementsAre("self 1", "second 1", "second 2", "added"));
  EXPECT_EQ(signal.size(), 2u);
}

TEST(Signal, ARaiseInsideARaiseSeesTheChangesOfItsOuterHandlers) {
  Signal<void()> signal;
  Journal calls;
  Connection a, b;
  a = signal.Connect([&] {
    calls.push_back("a");
    // Without this the inner raise would call this handler again without end. As it is, the inner
    // raise reaches b, and then the outer one does too.
    a.Reset();
    signal.Raise();
  });
  b = signal.Connect([&] { calls.push_back("b"); });
  signal.Raise();
  EXPECT_THAT(calls, ElementsAre("a", "b", "b"));
}

TEST(Signal, AHandlerMayDestroyTheSignalItRunsFrom) {
  auto signal = std::make_unique<Signal<void()>>();
  int calls = 0;
  Connection first = signal->Connect([&] {
    ++calls;
    // Frees the signal while its Raise is still on the stack, so Raise may not touch the signal
    // once the handler has returned.
    signal.reset();
  });
  Connection second = signal->Connect([&] { ++calls; });
  signal->Raise();
  EXPECT_EQ(calls, 1) << "the second handler's signal is gone";
  EXPECT_FALSE(first.connected());
}

// A lone handler takes the short way through a raise; the same rules hold there, also for a
// question, and for a handler that goes from inside a raise nested in its own.
TEST(Signal, ALoneHandlerMayDestroyItsSignalDisconnectOrRaiseAgain) {
  auto signal = std::make_unique<Signal<void()>>();
  Connection only = signal->Connect([&] { signal.reset(); });
  signal->Raise();
  EXPECT_FALSE(signal);
  EXPECT_FALSE(only.connected());

  auto question = std::make_unique<Signal<int()>>();
  Connection answer = question->Connect([&] {
    question.reset();
    return 4;
  });
  // The answer has to reach the caller although the question object was destroyed before the
  // handler returned it.
  EXPECT_EQ(question->Ask(), std::optional<int>(4));
  EXPECT_FALSE(question);

  Signal<void()> nested;
  int depth = 0;
  Connection self;
  self = nested.Connect([&] {
    if (++depth == 1) nested.Raise();  // the inner raise disconnects the handler the outer one runs
    else self.Reset();
  });
  nested.Raise();
  // The outer call makes depth 1 and raises again; the inner call makes it 2 and disconnects the
  // handler while both calls are still running.
  EXPECT_EQ(depth, 2);
  nested.Raise();
  EXPECT_EQ(depth, 2) << "disconnected";
}

TEST(Signal, AConnectionMayOutliveItsSignalAndMovesWithItsOwner) {
  Connection kept;
  int calls = 0;
  {
    Signal<void()> signal;
    Connection made = signal.Connect([&] { ++calls; });
    kept = std::move(made);
    EXPECT_FALSE(made.connected());
    signal.Raise();
    EXPECT_TRUE(kept.connected());

    Connection scoped = signal.Connect([&] { calls += 10; });
  }  // `scoped` went first and took its handler along; then the signal
  // The only raise came before scoped was connected, so its 10 was not added.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(kept.connected());
  kept.Reset();  // harmless
}

TEST(Signal, AQueryIsAnsweredByTheLastLiveConnection) {
  Engine engine;
  GameObject& owner = engine.CreateObject("owner");
  Signal<int(int)> query;
  EXPECT_EQ(query.Ask(1), std::nullopt);
  int asked = 0;
  Connection first = query.Connect([&](int v) { ++asked; return v + 1; });
  Connection second = query.Connect(owner, [&](int v) { ++asked; return v + 2; });
  // The second connection answers 1 + 2 = 3. Once its owner is dead, the first takes over with 1 +
  // 1 = 2.
  EXPECT_EQ(query.Ask(1), 3);
  EXPECT_EQ(asked, 1) << "the others are not asked";
  engine.DestroyImmediate(owner);
  EXPECT_EQ(query.Ask(1), 2) << "a dead owner does not answer";
  first.Reset();
  EXPECT_EQ(query.Ask(1), std::nullopt);
}

TEST(Signal, AHandlerOfADeadOwnerIsSkippedAndDropped) {
  Engine engine;
  GameObject& owner = engine.CreateObject("owner");
  Signal<void()> signal;
  int calls = 0;
  Connection c = signal.Connect(owner, [&] { ++calls; });
  signal.Raise();
  engine.Destroy(owner);
  // Unlike DestroyImmediate, Destroy is followed by a frame here, so that the owner is gone before
  // the next raise.
  engine.Frame(kFrame);
  signal.Raise();
  EXPECT_EQ(calls, 1);
  // The Connection c is still held, yet the signal has let the dead owner's handler go.
  EXPECT_TRUE(signal.empty());
}

// Handlers of any size: small ones are kept inline, large ones on the heap, and both are let
// go with their connection; an empty std::function connects nothing.
TEST(Signal, HandlersOfAnySizeAreCalledAndLetGoAndAnEmptyOneIsNotConnected) {
  Signal<void(int)> signal;
  auto token = std::make_shared<int>(0);
  // Sixteen ints captured by value make the second handler a large one.
  std::array<int, 16> big{};
  big[15] = 2;
  int total = 0;
  {
    Connection small = signal.Connect([token, &total](int v) { total += v; });
    Connection large = signal.Connect([token, big, &total](int v) { total += v * big[15]; });
    // The local token and one copy in each handler.
    EXPECT_EQ(token.use_count(), 3);
    signal.Raise(5);
    // The small handler adds 5 and the large one 5 * 2.
    EXPECT_EQ(total, 15);
  }
  EXPECT_EQ(token.use_count(), 1) << "both handlers let go";
  Connection none = signal.Connect(std::function<void(int)>{});
  EXPECT_FALSE(none.connected());
  EXPECT_TRUE(signal.empty());
}

TEST(Signal, StaticSignalsWorkLikeAnyOther) {
  int heard = 0;
  Connection c = staticSignal.Connect([&](int v) { heard = v; });
  Connection q = staticQuery.Connect([] { return 7; });
  staticSignal.Raise(5);
  EXPECT_EQ(heard, 5);
  EXPECT_EQ(staticQuery.Ask(), 7);
}

// ---- components hold their connections ----

Signal<void()> dayStarted;
// Both signals outlive the tests, so a connection left behind by one test would still be there in
// the next.
Signal<int()> dayNumber;

class IDayListener {
 public:
  virtual ~IDayListener() = default;
  virtual void OnDayStarted() = 0;
};

class Listener : public Component, public IDayListener {
 public:
  Listener(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void OnDayStarted() override { journal_.push_back(tag_); }
  int Number() const { return number; }

  int number = 0;
  std::function<void()> during;  // extra work while handling the day

 protected:
  void OnEnable() override {
    Listen(dayStarted, &IDayListener::OnDayStarted);
    // Reads during at the time of the call, so a test can set it after the component was enabled.
    // It is connected second and so runs after the journal entry.
    Listen(dayStarted, [this] {
      if (during) during();
    });
    Listen(dayNumber, &Listener::Number);
  }

 private:
  Journal& journal_;
  std::string tag_;
};

// TearDown runs while the engine member still exists, so a test has to destroy or disable its
// listeners itself before it ends. The journal is declared before the engine and so outlives the
// components that write to it.
class SignalOwners : public ::testing::Test {
 protected:
  Listener& Make(const std::string& tag) { return engine.CreateObject(tag).AddComponent<Listener>(journal, tag); }
  void TearDown() override {
    EXPECT_TRUE(dayStarted.empty()) << "every connection goes with its component";
    EXPECT_TRUE(dayNumber.empty());
  }
  Journal journal;
  Engine engine;
};

TEST_F(SignalOwners, AComponentListensWhileEnabledAndAgainWhenReEnabled) {
  Listener& a = Make("a");
  dayStarted.Raise();
  a.SetEnabled(false);
  EXPECT_TRUE(dayStarted.empty());
  dayStarted.Raise();
  a.SetEnabled(true);
  dayStarted.Raise();
  a.gameObject().SetActive(false);
  dayStarted.Raise();
  // Of the four raises, the second meets a disabled component and the fourth an inactive object.
  EXPECT_THAT(journal, ElementsAre("a", "a"));
  // Connects the component again, so that the destruction below has live connections to remove.
  a.gameObject().SetActive(true);
  engine.DestroyImmediate(a.gameObject());
}

TEST_F(SignalOwners, AComponentDisabledDuringARaiseIsNotCalled) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  // a was enabled first and is called first, so b is switched off after the raise began but before
  // its turn.
  a.during = [&] { b.SetEnabled(false); };
  dayStarted.Raise();
  EXPECT_THAT(journal, ElementsAre("a"));
  engine.Destroy(a.gameObject());
  engine.Destroy(b.gameObject());
  engine.Frame(kFrame);
}

TEST_F(SignalOwners, AQueryIsAnsweredByTheLastEnabledComponent) {
  Listener& first = Make("first");
  Listener& second = Make("second");
  first.number = 3;
  second.number = 4;
  EXPECT_EQ(dayNumber.Ask(), 4);
  second.SetEnabled(false);
  EXPECT_EQ(dayNumber.Ask(), 3);
  engine.Destroy(first.gameObject());
  engine.Frame(kFrame);
  // second still exists but is disabled, so with first gone there is nobody to answer.
  EXPECT_EQ(dayNumber.Ask(), std::nullopt);
  engine.DestroyImmediate(second.gameObject());
}

// Connected in Awake, heard while disabled, gone with the component; a
// subscription made twice with ListenOnce is held once.
class Watcher : public Component {
 public:
  int heard = 0;
  void OnDay() { ++heard; }
  void Subscribe() { ListenOnce(dayStarted, &Watcher::OnDay); }

 protected:
  void Awake() override { ListenWhileAlive(dayStarted, [this] { heard += 10; }); }
};

TEST_F(SignalOwners, ListenWhileAliveHearsWhileDisabledAndListenOnceHoldsOne) {
  auto& watcher = engine.CreateObject("w").AddComponent<Watcher>();
  watcher.Subscribe();
  watcher.Subscribe();
  dayStarted.Raise();
  // 10 from the handler made in Awake and 1 from OnDay, which was subscribed twice but is called
  // once.
  EXPECT_EQ(watcher.heard, 11);
  watcher.SetEnabled(false);
  dayStarted.Raise();
  // Disabling removed the OnDay subscription, so this raise adds only the 10.
  EXPECT_EQ(watcher.heard, 21);
  engine.DestroyImmediate(watcher.gameObject());
}

}  // namespace
}  // namespace engine
