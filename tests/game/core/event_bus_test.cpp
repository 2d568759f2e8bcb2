#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/event_manager.h"

namespace Game {
namespace {

using Journal = std::vector<std::string>;

// A component that notes which of its handlers ran.
class Listener : public engine::Component {
 public:
  Listener(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  void OnStartDay() { Note("start"); }
  void OnOtherStartDay() { Note("other"); }
  void OnItemUse(ItemType item, InteractionTarget target) {
    Note(fmt::format("use {} on {}", item, target));
  }
  int DayNumber() const { return answer; }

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
  void OnEnable() override { EventManager::Day::StartDay.Attach(this, &Listener::OnStartDay); }
  void OnDisable() override { EventManager::Day::StartDay.Detach(this, &Listener::OnStartDay); }
};

int Seven() { return 7; }

// Each test runs in its own engine and must leave the static bus empty.
class EventBus : public ::testing::Test {
 protected:
  Listener& Make(const std::string& tag) {
    return engine_->CreateObject(tag).AddComponent<Listener>(journal_, tag);
  }
  void TearDown() override {
    engine_.reset();
    EXPECT_EQ(EventManager::SlotsWithHandlers(), std::vector<std::string>{});
  }
  Journal journal_;
  std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
};

TEST_F(EventBus, RaiseOnAnEmptySlotDoesNothing) {
  EventManager::Day::StartDay.Raise();
  EXPECT_FALSE(EventManager::Day::StartDay.HasHandlers());
  EXPECT_EQ(EventManager::Day::GetDayNum.Ask(), std::nullopt);
}

TEST_F(EventBus, HandlersRunInAttachOrderWithTheirArguments) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  auto& slot = EventManager::Interactions::ItemUseEvent;
  slot.Attach(&b, &Listener::OnItemUse);
  slot.Attach(&a, &Listener::OnItemUse);
  slot.Raise(ItemType::Sponge, InteractionTarget::BathTub);
  EXPECT_EQ(journal_, (Journal{"b:use Sponge on BathTub", "a:use Sponge on BathTub"}));
  slot.Detach(&a, &Listener::OnItemUse);
  slot.Detach(&b, &Listener::OnItemUse);
}

TEST_F(EventBus, DetachRemovesOnlyTheEqualPair) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  auto& slot = EventManager::Day::StartDay;
  slot.Attach(&a, &Listener::OnStartDay);
  slot.Attach(&a, &Listener::OnOtherStartDay);
  slot.Attach(&b, &Listener::OnStartDay);

  slot.Detach(&b, &Listener::OnOtherStartDay);  // never attached: nothing changes
  EXPECT_EQ(slot.HandlerCount(), 3u);
  slot.Detach(&a, &Listener::OnStartDay);       // same method, other component stays
  slot.Raise();
  EXPECT_EQ(journal_, (Journal{"a:other", "b:start"}));

  slot.Detach(&a, &Listener::OnOtherStartDay);
  slot.Detach(&b, &Listener::OnStartDay);
  EXPECT_EQ(slot.HandlerCount(), 0u);
}

TEST_F(EventBus, DuplicateAttachmentsRunTwiceAndDetachOneAtATime) {
  Listener& a = Make("a");
  auto& slot = EventManager::Day::StartDay;
  slot.Attach(&a, &Listener::OnStartDay);
  slot.Attach(&a, &Listener::OnStartDay);
  slot.Raise();
  EXPECT_EQ(journal_, (Journal{"a:start", "a:start"}));

  journal_.clear();
  slot.Detach(&a, &Listener::OnStartDay);
  slot.Raise();
  EXPECT_EQ(journal_, (Journal{"a:start"}));
  slot.Detach(&a, &Listener::OnStartDay);
  slot.Detach(&a, &Listener::OnStartDay);  // one more than attached: harmless
  EXPECT_EQ(slot.HandlerCount(), 0u);
}

TEST_F(EventBus, AHandlerMayDetachItselfAndOthersWhileTheRaiseRuns) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  auto& slot = EventManager::Day::StartDay;
  a.during = [&](Listener& self) {
    slot.Detach(&self, &Listener::OnStartDayWithWork);
    slot.Detach(&b, &Listener::OnStartDay);
    slot.Attach(&c, &Listener::OnStartDay);
  };
  slot.Attach(&a, &Listener::OnStartDayWithWork);
  slot.Attach(&b, &Listener::OnStartDay);

  slot.Raise();  // the raise goes through the list it started with
  EXPECT_EQ(journal_, (Journal{"a:work", "b:start"}));
  journal_.clear();
  slot.Raise();  // the changes show from the next raise on
  EXPECT_EQ(journal_, (Journal{"c:start"}));
  slot.Detach(&c, &Listener::OnStartDay);
}

TEST_F(EventBus, ARaiseInsideARaiseSeesTheChangesOfItsOuterHandlers) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  auto& slot = EventManager::Day::StartDay;
  bool nested = false;
  a.during = [&](Listener& self) {
    if (nested) return;
    nested = true;
    slot.Detach(&self, &Listener::OnStartDayWithWork);
    slot.Raise();
  };
  slot.Attach(&a, &Listener::OnStartDayWithWork);
  slot.Attach(&b, &Listener::OnStartDay);
  slot.Raise();
  EXPECT_EQ(journal_, (Journal{"a:work", "b:start", "b:start"}));
  slot.Detach(&b, &Listener::OnStartDay);
}

TEST_F(EventBus, AQueryIsAnsweredByTheLastLiveOwner) {
  auto& query = EventManager::Day::GetDayNum;
  EXPECT_EQ(query.Ask(), std::nullopt);

  Listener& first = Make("first");
  Listener& second = Make("second");
  first.answer = 3;
  second.answer = 4;
  query.Attach(&first, &Listener::DayNumber);
  EXPECT_EQ(query.Ask(), 3);
  query.Attach(&second, &Listener::DayNumber);
  EXPECT_EQ(query.Ask(), 4);
  query.Detach(&second, &Listener::DayNumber);
  EXPECT_EQ(query.Ask(), 3);
  query.Detach(&first, &Listener::DayNumber);
  EXPECT_EQ(query.Ask(), std::nullopt);
}

TEST_F(EventBus, AQueryCanBeAnsweredByAStaticFunctionThatLivesWithItsComponent) {
  Listener& owner = Make("owner");
  auto& query = EventManager::Day::GetDayNum;
  query.Attach(&owner, &Seven);
  EXPECT_EQ(query.Ask(), 7);
  query.Detach(&owner, &Seven);
  EXPECT_EQ(query.Ask(), std::nullopt);
}

TEST_F(EventBus, HandlersOfADisabledComponentAreNoLongerCalled) {
  auto& listener = engine_->CreateObject("l").AddComponent<EnabledListener>(journal_, "l");
  EventManager::Day::StartDay.Raise();
  listener.SetEnabled(false);
  EventManager::Day::StartDay.Raise();
  listener.SetEnabled(true);
  listener.gameObject().SetActive(false);
  EventManager::Day::StartDay.Raise();
  EXPECT_EQ(journal_, (Journal{"l:start"}));
  EXPECT_EQ(EventManager::Day::StartDay.HandlerCount(), 0u);
}

TEST_F(EventBus, AComponentDestroyedWithoutDetachingIsSkippedAndReported) {
  auto sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink capture(sink);
  Listener& a = Make("a");
  Listener& b = Make("b");
  b.answer = 9;
  EventManager::Day::StartDay.Attach(&a, &Listener::OnStartDay);
  EventManager::Day::GetDayNum.Attach(&b, &Listener::DayNumber);
  engine_->DestroyImmediate(a.gameObject());
  engine_->DestroyImmediate(b.gameObject());

  EXPECT_EQ(EventManager::SlotsWithHandlers(), (std::vector<std::string>{"Day.GetDayNum: 1", "Day.StartDay: 1"}));
  EventManager::Day::StartDay.Raise();  // skips the dead handler and drops it
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(EventManager::SlotsWithHandlers(), (std::vector<std::string>{"Day.GetDayNum: 1"}));
  EXPECT_EQ(EventManager::Day::GetDayNum.Ask(), std::nullopt);  // skips it; dropped at the next change

  Listener& c = Make("c");
  c.answer = 5;
  EventManager::Day::GetDayNum.Attach(&c, &Listener::DayNumber);
  EXPECT_EQ(EventManager::Day::GetDayNum.Ask(), 5);
  EXPECT_EQ(EventManager::Day::GetDayNum.HandlerCount(), 1u);
  EXPECT_EQ(sink->Count("never detached"), 2u);
  EventManager::Day::GetDayNum.Detach(&c, &Listener::DayNumber);
}

TEST_F(EventBus, AComponentThatDetachesOnDisableLeavesNothingBehindItsScene) {
  for (int i = 0; i < 3; ++i) engine_->CreateObject("l").AddComponent<EnabledListener>(journal_, "l");
  EXPECT_EQ(EventManager::Day::StartDay.HandlerCount(), 3u);
  // TearDown destroys the engine and checks the bus is empty.
}

TEST(EventBusSlots, EverySlotKnowsItsGroupAndName) {
  EXPECT_EQ(EventManager::Powerups::OnPowerupEnd.fullName(), "Powerups.OnPowerupEnd");
  EXPECT_EQ(EventManager::Customization::SaveItemEvent.fullName(), "Customization.SaveItemEvent");
  EXPECT_EQ(EventManager::Game::ResumeTimeScaleForceFully.fullName(), "Game.ResumeTimeScaleForceFully");
}

}  // namespace
}  // namespace Game
