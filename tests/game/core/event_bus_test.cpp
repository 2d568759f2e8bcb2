/*
 * Tests the rules of the static event bus: the order of handlers, changes made while a raise runs,
 * questions with one answer, and clean-up when components go. Listener components connect their
 * methods to real EventManager slots and write a line to a shared journal when called, and the
 * tests compare that journal. The slots outlive each engine, so a handler left behind would reach
 * into the next test; the fixture therefore destroys the engine and checks that no slot still has
 * handlers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/miss_recorder.h"
#include "game/core/service_links.h"
#include "game/core/event_manager.h"

namespace Game {
namespace {

using Journal = std::vector<std::string>;

// A component that notes which of its handlers ran.
class Listener : public engine::Component {
 public:
  // The journal is held by reference and must outlive the component. The fixture owns it and
  // destroys the engine first.
  Listener(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  void OnStartDay() { Note("start"); }
  void OnOtherStartDay() { Note("other"); }
  void OnItemUse(ItemType item, InteractionTarget target) {
    Note(fmt::format("use {} on {}", item, target));
  }
  int DayNumber() const { return answer; }

  // Runs after the note is written and gets the listener itself, so a test can change connections
  // in the middle of a raise.
  std::function<void(Listener&)> during;  // extra work while handling OnStartDayWithWork
  void OnStartDayWithWork() {
    Note("work");
    if (during) during(*this);
  }

  int answer = 0;

 private:
  void Note(const std::string& what) { journal_.push_back(tag_ + ":" + what); }
  Journal& journal_;
  std::string tag_;
};

// The usual pattern: attached while enabled.
class EnabledListener : public Listener {
 public:
  using Listener::Listener;

 protected:
  // Runs at each enable. Disabling drops the connection, so enabling again leaves one and not two.
  void OnEnable() override { Listen(EventManager::Day::StartDay, &Listener::OnStartDay); }
};

int Seven() { return 7; }

// Each test runs in its own engine and must leave the static bus empty.
class EventBus : public ::testing::Test {
 protected:
  Listener& Make(const std::string& tag) {
    return engine_->CreateObject(tag).AddComponent<Listener>(journal_, tag);
  }
  // The engine goes first because its components hold their connections until they are destroyed.
  // Checking before that would report handlers that are still in use.
  void TearDown() override {
    engine_.reset();
    EXPECT_EQ(EventManager::SlotsWithHandlers(), std::vector<std::string>{});
  }
  Journal journal_;
  std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
};

TEST_F(EventBus, RaiseOnAnEmptySlotDoesNothing) {
  // A raise without handlers is a quiet no-op, while an unanswered question returns nullopt, so a
  // caller can tell it from an answer of 0.
  EventManager::Day::StartDay.Raise();
  EXPECT_FALSE(EventManager::Day::StartDay.HasHandlers());
  EXPECT_EQ(EventManager::Day::GetDayNum.Ask(), std::nullopt);
}

TEST_F(EventBus, HandlersRunInConnectionOrderWithTheirArguments) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  auto& slot = EventManager::Interactions::ItemUseEvent;
  // b connects first although a was created first, so the journal shows that connection order
  // decides.
  b.Listen(slot, &Listener::OnItemUse);
  a.Listen(slot, &Listener::OnItemUse);
  slot.Raise(ItemType::Sponge, InteractionTarget::BathTub);
  EXPECT_EQ(journal_, (Journal{"b:use Sponge on BathTub", "a:use Sponge on BathTub"}));
}

TEST_F(EventBus, DisablingAComponentDropsOnlyItsOwnHandlers) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  auto& slot = EventManager::Day::StartDay;
  a.Listen(slot, &Listener::OnStartDay);
  a.Listen(slot, &Listener::OnOtherStartDay);
  b.Listen(slot, &Listener::OnStartDay);
  EXPECT_EQ(slot.HandlerCount(), 3u);
  // Disabling a removes both of its connections, taking the count from 3 to 1, and leaves b's
  // alone.
  a.SetEnabled(false);
  slot.Raise();
  EXPECT_EQ(journal_, (Journal{"b:start"}));
  EXPECT_EQ(slot.HandlerCount(), 1u);
}

TEST_F(EventBus, DuplicateConnectionsRunTwice) {
  Listener& a = Make("a");
  auto& slot = EventManager::Day::StartDay;
  // The bus does not merge equal connections. Code that connects twice without being disabled in
  // between is called twice.
  a.Listen(slot, &Listener::OnStartDay);
  a.Listen(slot, &Listener::OnStartDay);
  slot.Raise();
  EXPECT_EQ(journal_, (Journal{"a:start", "a:start"}));
}

TEST_F(EventBus, AHandlerMayDisableItselfAndOthersWhileTheRaiseRuns) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  auto& slot = EventManager::Day::StartDay;
  // a disables itself while its own handler is still running, so the rest of this function must
  // still be able to run. It also removes b, which is waiting for its turn, and adds c to the slot
  // being raised.
  a.during = [&](Listener& self) {
    self.SetEnabled(false);
    b.SetEnabled(false);
    c.Listen(slot, &Listener::OnStartDay);
  };
  a.Listen(slot, &Listener::OnStartDayWithWork);
  b.Listen(slot, &Listener::OnStartDay);

  slot.Raise();  // b was dropped before its turn; c waits for the next raise
  EXPECT_EQ(journal_, (Journal{"a:work"}));
  journal_.clear();
  // a is gone by now, so its extra work does not run again and c is connected just once.
  slot.Raise();
  EXPECT_EQ(journal_, (Journal{"c:start"}));
}

TEST_F(EventBus, ARaiseInsideARaiseSeesTheChangesOfItsOuterHandlers) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  auto& slot = EventManager::Day::StartDay;
  bool nested = false;
  a.during = [&](Listener& self) {
    // Stops the recursion if a were ever called by the inner raise.
    if (nested) return;
    nested = true;
    self.SetEnabled(false);
    slot.Raise();
  };
  a.Listen(slot, &Listener::OnStartDayWithWork);
  b.Listen(slot, &Listener::OnStartDay);
  // a notes its work, disables itself and raises again. The inner raise finds only b, then the
  // outer one goes on to b as well, which gives two b entries.
  slot.Raise();
  EXPECT_EQ(journal_, (Journal{"a:work", "b:start", "b:start"}));
}

TEST_F(EventBus, AQueryIsAnsweredByTheLastLiveOwner) {
  auto& query = EventManager::Day::GetDayNum;
  EXPECT_EQ(query.Ask(), std::nullopt);

  Listener& first = Make("first");
  Listener& second = Make("second");
  first.answer = 3;
  second.answer = 4;
  first.Listen(query, &Listener::DayNumber);
  EXPECT_EQ(query.Ask(), 3);
  // The newest connection answers, and the older one stays underneath. When second is disabled the
  // answer falls back from 4 to 3.
  second.Listen(query, &Listener::DayNumber);
  EXPECT_EQ(query.Ask(), 4);
  second.SetEnabled(false);
  EXPECT_EQ(query.Ask(), 3);
  // Destroying the object must drop the connection just as disabling does.
  engine_->DestroyImmediate(first.gameObject());
  EXPECT_EQ(query.Ask(), std::nullopt);
}

TEST_F(EventBus, AQueryCanBeAnsweredByAStaticFunctionThatLivesWithItsComponent) {
  Listener& owner = Make("owner");
  auto& query = EventManager::Day::GetDayNum;
  // A free function has no owner of its own, so the connection takes the lifetime of the component
  // that made it.
  owner.Listen(query, &Seven);
  EXPECT_EQ(query.Ask(), 7);
  owner.SetEnabled(false);
  EXPECT_EQ(query.Ask(), std::nullopt);
}

TEST_F(EventBus, HandlersOfADisabledComponentAreNoLongerCalled) {
  auto& listener = engine_->CreateObject("l").AddComponent<EnabledListener>(journal_, "l");
  // Only this raise is heard. The next one finds the component disabled, and the last finds it
  // enabled but on an inactive object, which counts as disabled too.
  EventManager::Day::StartDay.Raise();
  listener.SetEnabled(false);
  EventManager::Day::StartDay.Raise();
  listener.SetEnabled(true);
  listener.gameObject().SetActive(false);
  EventManager::Day::StartDay.Raise();
  EXPECT_EQ(journal_, (Journal{"l:start"}));
  EXPECT_EQ(EventManager::Day::StartDay.HandlerCount(), 0u);
}

TEST_F(EventBus, AConnectionOfADestroyedOwnerIsSkippedAndNotCounted) {
  Listener& a = Make("a");
  // Connect is used directly and the returned handle is kept, so the connection object outlives
  // its owner. The slot has to notice that the owner is gone, both when raising and when counting.
  engine::Connection kept = EventManager::Day::StartDay.Connect(a, [this] { journal_.push_back("dead"); });
  EXPECT_EQ(EventManager::SlotsWithHandlers(), (std::vector<std::string>{"Day.StartDay: 1"}));
  engine_->DestroyImmediate(a.gameObject());
  EXPECT_EQ(EventManager::SlotsWithHandlers(), std::vector<std::string>{});
  EventManager::Day::StartDay.Raise();
  EXPECT_TRUE(journal_.empty());
}

TEST_F(EventBus, AComponentLeavesNothingBehindItsScene) {
  // Three objects with the same name give three separate connections; names play no part in the
  // count.
  for (int i = 0; i < 3; ++i) engine_->CreateObject("l").AddComponent<EnabledListener>(journal_, "l");
  EXPECT_EQ(EventManager::Day::StartDay.HandlerCount(), 3u);
  // TearDown destroys the engine and checks the bus is empty.
}

TEST(EventBusSlots, EverySlotKnowsItsGroupAndName) {
  // The full name is the group, a dot and the slot name. The miss counts are looked up by the same
  // form.
  EXPECT_EQ(EventManager::Powerups::OnPowerupEnd.fullName(), "Powerups.OnPowerupEnd");
  EXPECT_EQ(EventManager::Customization::SaveItemEvent.fullName(), "Customization.SaveItemEvent");
  EXPECT_EQ(EventManager::Game::ResumeTimeScaleForceFully.fullName(), "Game.ResumeTimeScaleForceFully");
}

// Slots of one owner (questions and calls) that nobody takes are misses of the running engine; a
// broadcast that nobody hears is not.
TEST_F(EventBus, ASlotOfOneOwnerThatNobodyTakesIsRecordedAsAMiss) {
  // The recorder belongs to this test's engine, so misses from other tests are not in its counts.
  engine::MissRecorder& misses = engine::MissRecorder::Of(*engine_);
  EventManager::Day::StartDay.Raise();                  // a broadcast
  EXPECT_EQ(EventManager::Day::GetDayNum.Ask(), std::nullopt);
  ServiceLinks::HideWaypointIndicators.Raise();         // a call to one owner
  ServiceLinks::HideWaypointIndicators.Raise();
  EXPECT_EQ(misses.Count("Day.GetDayNum"), 1u);
  EXPECT_EQ(misses.Count("ServiceLinks.HideWaypointIndicators"), 2u);
  EXPECT_EQ(misses.Count("Day.StartDay"), 0u) << "nobody listening to a broadcast is normal";

  // Once an owner is connected, asking and raising leave the counts at 1 and 2.
  Listener& owner = Make("owner");
  owner.Listen(EventManager::Day::GetDayNum, &Seven);
  owner.Listen(ServiceLinks::HideWaypointIndicators, [] {});
  EXPECT_EQ(EventManager::Day::GetDayNum.Ask(), 7);
  ServiceLinks::HideWaypointIndicators.Raise();
  EXPECT_EQ(misses.Count("Day.GetDayNum"), 1u) << "answered";
  EXPECT_EQ(misses.Count("ServiceLinks.HideWaypointIndicators"), 2u) << "taken";

  // Disabling the owner makes the slot unowned again, so the next call is counted and the total
  // goes from 2 to 3.
  owner.SetEnabled(false);  // its owner gone again
  ServiceLinks::HideWaypointIndicators.Raise();
  EXPECT_EQ(misses.Count("ServiceLinks.HideWaypointIndicators"), 3u);
}

}  // namespace
}  // namespace Game
