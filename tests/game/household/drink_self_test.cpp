// The mother's own coffee and snack: a Self task arms the component, taking the
// item into the hand plays the drink or the bites and completes the task at
// once; a task completed another way or a pick-up with no task does nothing.

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/world/particle_effect.h"
#include "game/core/task_assets.h"
#include "game/household/interactable_drink_self.h"
#include "game/player/pickable_generic.h"
#include "game/player/pickable_simple.h"
#include "station_scene.h"

namespace Game::test {
namespace {

// Sends task events to one InteractableDrinkSelf and watches its canEat and canDrink flags, the
// raises on the bus and the tasks it forces to complete. Activate builds a task and arms the
// component; Take then puts an item in the hand and restarts the recorder's clock, so expected
// times count from the pick-up. The tests create their items and run two frames before taking
// them. The fixture owns the steps and tasks, since lists and listeners refer to them only by
// address.
constexpr double kSlack = 0.08;

class DrinkSelf : public StationScene {
 public:
  InteractableDrinkSelf& self = engine.CreateObject("SelfCare").AddComponent<InteractableDrinkSelf>();
  // Each step and task has its own heap block, so the raw pointers in taskData and forced stay
  // valid when these vectors grow.
  std::vector<std::unique_ptr<TaskData>> steps;
  std::vector<std::unique_ptr<Task>> tasks;
  std::vector<const Task*> forced;
  // Declared after the vector its handler fills, so it is destroyed first.
  engine::Connection forcedConnection = EventManager::Tasks::CompleteTaskForcefully.Connect(
      [this](const Task& task) { forced.push_back(&task); });

  DrinkSelf() {
    self.ikTarget = &Object("MugAtMouth", {0.05f, 1.45f, 0.25f}, &body.transform());
    self.coffeeParticle = &Object("Steam", {}, &body.transform()).AddComponent<engine::ParticleEffect>();
  }
  // A task of Self steps, activated now.
  const Task& Activate(std::vector<ItemType> items, TaskType type = TaskType::Self) {
    tasks.push_back(std::make_unique<Task>());
    for (ItemType item : items) {
      steps.push_back(std::make_unique<TaskData>());
      steps.back()->taskType = type;
      steps.back()->interactionItem = item;
      steps.back()->interactionTarget = InteractionTarget::Self;
      tasks.back()->taskData.push_back(steps.back().get());
    }
    // Raised last: the steps are scanned during this call, so the list must already be complete.
    EventManager::Tasks::OnTaskActivated.Raise(*tasks.back());
    return *tasks.back();
  }
  // Into the hand: the pick-up is announced a frame later; the recorder's clock starts then.
  void Take(BasePickableObject& item) {
    // Cleared before the pick-up rather than after it, so an "input off" raised in the pick-up
    // frame stays on record for the test that expects none.
    bus.raises.clear();
    handler->PickItem(item, item.gameObject());
    engine.Frame(kDt);
    bus.origin = engine.time().time;
  }
  EdibleCookie& Cookie(int bites) {
    auto& cookie = Item<EdibleCookie>("Cookie", ItemType::Cookie);
    for (int i = 0; i < bites; ++i) cookie.bites.push_back(&Object("Bite" + std::to_string(i), {}, &cookie.transform()));
    return cookie;
  }
};

TEST_F(DrinkSelf, ACookieOfFourBitesTakes4sTheFirstAfterHalfASecond) {
  EdibleCookie& cookie = Cookie(4);
  engine.RunFrames(2, kDt);
  const Task& task = Activate({ItemType::Cookie});
  EXPECT_TRUE(self.canEat);
  Take(cookie);
  std::vector<double> bites;
  // Notes at most one bite a frame, at the time bitesCount() is first seen to exceed the list.
  // Four bites land at 0.5, 1.5, 2.5 and 3.5 s; running on to 5 s would also catch a fifth.
  while (bus.now() < 5.0) {
    engine.Frame(kDt);
    if (static_cast<int>(bites.size()) < cookie.bitesCount()) bites.push_back(bus.now());
  }
  ASSERT_EQ(bites.size(), 4u);
  for (size_t i = 0; i < bites.size(); ++i) EXPECT_NEAR(bites[i], 0.5 + double(i), kSlack) << "bite " << i;
  ASSERT_EQ(bus.Of("input on").size(), 1u);
  EXPECT_NEAR(bus.Of("input on")[0].at, 4.0, kSlack);
  ASSERT_EQ(forced.size(), 1u);
  EXPECT_EQ(forced[0], &task);
  EXPECT_FALSE(cookie.gameObject().activeSelf()) << "eaten";
  EXPECT_EQ(handler->heldObject(), nullptr);
  EXPECT_FALSE(self.canEat);
  EXPECT_EQ(self._task, nullptr) << "nothing left to serve";
  // Outlasts the roughly 15 s after which the parked pliers return in the microwave test.
  RunFor(20);
  EXPECT_FALSE(cookie.gameObject().activeSelf()) << "hidden, not parked: no reset sends it home";
}

TEST_F(DrinkSelf, TheCoffeeIsDrunkWithTheHandAndTheTaskCompletesAtTheEnd) {
  auto& mug = Item<GenericBasePickable>("Coffee", ItemType::FilledMug);
  engine.RunFrames(2, kDt);
  const Task& task = Activate({ItemType::FilledMug});
  Take(mug);
  // Just past the 1 s raise and inside the 2 s of drinking, so the hand must be fully up and the
  // sound already heard.
  RunFor(1.1);
  EXPECT_TRUE(rig->enabled()) << "the mug at the mouth";
  EXPECT_NEAR(ik->weight, 1.0f, 0.01f);
  ASSERT_EQ(bus.Of("sound Drink").size(), 1u);
  EXPECT_NEAR(bus.Of("sound Drink")[0].at, 1.0, kSlack);
  RunFor(3.0);
  ASSERT_EQ(bus.Of("input on").size(), 1u);
  EXPECT_NEAR(bus.Of("input on")[0].at, 3.5, kSlack) << "1 s up, 2 s of drinking, 0.5 s down";
  ASSERT_EQ(forced.size(), 1u);
  EXPECT_EQ(forced[0], &task);
  EXPECT_FALSE(mug.gameObject().activeSelf());
  EXPECT_FALSE(rig->enabled());
  EXPECT_FALSE(self.canDrink);
}

// A stale flag would let a later mug or cookie meant for another task play, vanish and stall that task.
TEST_F(DrinkSelf, ATaskDoneAnotherWayOrNoTaskLeavesLaterPickUpsAlone) {
  auto& mug = Item<GenericBasePickable>("Coffee", ItemType::FilledMug);
  EdibleCookie& cookie = Cookie(2);
  engine.RunFrames(2, kDt);
  Take(mug);
  EXPECT_TRUE(bus.Of("input off").empty()) << "no task: the mug is an ordinary item";
  handler->DropCurrentInHandItem();

  // The cookie has to come first: the scan ends at a drink step, so the reverse order would leave
  // canEat false.
  const Task& both = Activate({ItemType::Cookie, ItemType::FilledMug});
  EXPECT_TRUE(self.canEat && self.canDrink);
  EventManager::Tasks::OnTaskCompleted.Raise(both);
  EXPECT_FALSE(self.canEat || self.canDrink);
  Take(mug);
  handler->DropCurrentInHandItem();
  Take(cookie);
  RunFor(3);
  // Take(cookie) cleared the recorder, so this covers the cookie alone; the mug's pick-up is
  // covered by the two checks below.
  EXPECT_TRUE(bus.Of("input off").empty());
  EXPECT_TRUE(forced.empty());
  EXPECT_TRUE(mug.gameObject().activeSelf() && cookie.gameObject().activeSelf());
}

TEST_F(DrinkSelf, OnlySelfStepsForItsTargetArmItAndTheDrinkStepEndsTheScan) {
  Activate({ItemType::Cookie}, TaskType::Interact);
  EXPECT_FALSE(self.canEat) << "not a Self step";
  const Task& drinkFirst = Activate({ItemType::FilledMug, ItemType::Cookie});
  EXPECT_TRUE(self.canDrink);
  EXPECT_FALSE(self.canEat) << "the scan stopped at the drink";
  EventManager::Tasks::OnTaskCompleted.Raise(drinkFirst);

  // Both armed: the first item taken completes the whole task; the other is then ordinary.
  EdibleCookie& cookie = Cookie(1);
  auto& mug = Item<GenericBasePickable>("Coffee", ItemType::FilledMug);
  engine.RunFrames(2, kDt);
  // A Burger step arms canEat just as a Cookie step does, and it precedes the mug so that both
  // flags are set.
  Activate({ItemType::Burger, ItemType::FilledMug});
  ASSERT_TRUE(self.canEat && self.canDrink);
  Take(mug);
  RunFor(4);
  EXPECT_EQ(forced.size(), 1u);
  Take(cookie);
  // Twice the time a single bite would need, so a cookie still armed would be gone by now.
  RunFor(2);
  EXPECT_EQ(forced.size(), 1u);
  EXPECT_TRUE(cookie.gameObject().activeSelf());
}

TEST_F(DrinkSelf, TwoSelfTasksStartedWithin2sPlayOneVoiceLine) {
  engine::AudioSystem::Of(engine);
  self.taskClips = {"mom_a", "mom_b"};
  RunFor(3);
  bus.raises.clear();
  bus.origin = engine.time().time;
  Activate({ItemType::Cookie});
  RunFor(1.0);
  Activate({ItemType::FilledMug});
  RunFor(1.5);
  // The line comes 2 s after its activation. The second task, started at 1.0 s, would be due at
  // 3.0 s, only 1 s after the first line, so it is dropped; the clock stands at 2.5 s here and at
  // 5.5 s for the next check.
  ASSERT_EQ(bus.Of("clip").size(), 1u);
  EXPECT_NEAR(bus.Of("clip")[0].at, 2.0, kSlack);
  RunFor(3.0);
  EXPECT_EQ(bus.Of("clip").size(), 1u) << "the second call found the first too recent";
  Activate({ItemType::Cookie}, TaskType::Interact);
  RunFor(3.0);
  EXPECT_EQ(bus.Of("clip").size(), 1u) << "no Self step, no line";
}

}  // namespace
}  // namespace Game::test
