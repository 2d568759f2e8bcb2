// The usable-object base (item use, idle use, the use report) and the item and
// interactable registries, with the interaction handler on top for the hand.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/player/base_interactable.h"
#include "game/player/base_pickable_object.h"
#include "game/player/interactable_manager.h"
#include "game/player/item_manager.h"
#include "game/player/player_interaction_handler.h"

namespace Game::test {
namespace {

// Builds a live engine with both registries and a recorder, adds objects in the test body, steps a
// frame, then raises events or calls a use and reads back what changed. The recorder listens to
// the same EventManager events that the registries and the usable base raise, so a test sees their
// output without touching their internals. InteractUses calls the usable object directly with a
// table of held items. HandScene goes through the player's handler instead, so what it uses must
// stand in front of the eye.
constexpr float kDt = 1.0f / 60.0f;

// Counts the idle uses next to the base behaviour.
class CountingInteractable : public BaseInteractable {
 public:
  int idleUses = 0;
  IPickable* idleItem = nullptr;

 protected:
  // Counts first and then passes on to the base, so the normal idle behaviour still runs. The item
  // may be null for empty hands, which means a null idleItem does not tell whether an idle use
  // happened; read idleUses for that.
  void IdleInteraction(IPickable* pickable) override {
    ++idleUses;
    idleItem = pickable;
    BaseInteractable::IdleInteraction(pickable);
  }
};

// Records use reports and hint targets.
class UseRecorder : public engine::Component {
 public:
  // Kept in the order raised, so a size check of one also proves that a single use was not
  // reported twice.
  std::vector<std::pair<ItemType, InteractionTarget>> uses;
  std::vector<engine::Transform*> hintTargets;
  void OnItemUse(ItemType item, InteractionTarget target) { uses.emplace_back(item, target); }
  void OnHintTarget(engine::Transform* target) { hintTargets.push_back(target); }

 protected:
  // Listening begins with the enable, so events raised before it are not recorded.
  void OnEnable() override {
    Listen(EventManager::Interactions::ItemUseEvent, &UseRecorder::OnItemUse);
    Listen(EventManager::Hints::AssignHintTarget, &UseRecorder::OnHintTarget);
  }
};

class InteractionScene : public ::testing::Test {
 protected:
  // Members are built in declaration order. The engine has to stay first, because the registries,
  // the recorder and the objects of derived fixtures are created in it.
  engine::Engine engine;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine);
  InteractableManager& interactables = engine.CreateObject("Interactables").AddComponent<InteractableManager>();
  // The lambda runs at once, so the tracked types are set before any frame passes. Pizza is left
  // out on purpose: the test for untracked types depends on that.
  ItemManager& items = [this]() -> ItemManager& {
    auto& m = engine.CreateObject("Items").AddComponent<ItemManager>();
    m.trackedTypes = {ItemType::EmptyMug, ItemType::Cookie};
    return m;
  }();
  UseRecorder& recorder = engine.CreateObject("Recorder").AddComponent<UseRecorder>();
  // Items keep the address of this record, so all mugs made from it share the one type and pose
  // data.
  PickableItemData mugData{{}, {}, engine::Vec3::One(), ItemType::EmptyMug};
  PickableItemData cookieData{{}, {}, engine::Vec3::One(), ItemType::Cookie};

  // The required item is fixed to the empty mug, which makes a cookie the wrong item in the tests
  // below. The marker is an object of its own and starts hidden, so that a waypoint event has
  // something visible to change.
  CountingInteractable& Usable(const std::string& name, InteractionTarget target, engine::Vec3 at = {}) {
    engine::GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    auto& usable = o.AddComponent<CountingInteractable>();
    usable.interactableType = target;
    usable.requiredItems = {ItemType::EmptyMug};
    usable.waypointIndicator = &engine.CreateObject(name + "Marker");
    usable.waypointIndicator->SetActive(false);
    return usable;
  }

  // Gravity is off so that an item stays where it was placed while frames run; the position checks
  // rely on it. The default place at z = -10 keeps it away from usable objects at the origin. Pass
  // data that outlives the item, as its address is stored.
  BasePickableObject& Item(const std::string& name, const PickableItemData& data, engine::Vec3 at = {0, 0, -10}) {
    engine::GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& item = o.AddComponent<BasePickableObject>();
    item.pickableData = &data;
    return item;
  }
};

// --- Interactable registry

TEST_F(InteractionScene, TheFirstObjectRegisteredForATargetKeepsItsWaypointAndHint) {
  CountingInteractable& first = Usable("Sink", InteractionTarget::DogBowl);
  CountingInteractable& second = Usable("OtherSink", InteractionTarget::DogBowl);
  // The frame gives both components their start-up before the registry is asked. Creation order
  // then decides the winner for the shared target.
  engine.Frame(kDt);

  EXPECT_EQ(interactables.Get(InteractionTarget::DogBowl), &first);
  EventManager::Waypoints::ShowInteractionTargetWaypoint.Raise(InteractionTarget::DogBowl);
  EXPECT_TRUE(first.waypointIndicator->activeSelf());
  EXPECT_FALSE(second.waypointIndicator->activeSelf());
  // Exactly one hint target: the second object with the same target must add neither a marker nor
  // a hint.
  ASSERT_EQ(recorder.hintTargets.size(), 1u);
  EXPECT_EQ(recorder.hintTargets[0], &first.transform());

  EventManager::Waypoints::HideInteractionTargetWaypoint.Raise(InteractionTarget::DogBowl);
  EXPECT_FALSE(first.waypointIndicator->activeSelf());
}

TEST_F(InteractionScene, AWaypointForAnUnregisteredTargetDoesNothing) {
  Usable("Sink", InteractionTarget::DogBowl);
  engine.Frame(kDt);
  // Nothing was registered for this target, so the lookup behind the event comes back empty and
  // must end there without announcing a hint.
  EventManager::Waypoints::ShowInteractionTargetWaypoint.Raise(InteractionTarget::Fridge);
  EXPECT_TRUE(recorder.hintTargets.empty());
}

// --- Item registry

TEST_F(InteractionScene, ALookupTakesTheFirstActiveItemOfTheType) {
  BasePickableObject& hidden = Item("Mug1", mugData);
  BasePickableObject& second = Item("Mug2", mugData);
  Item("Mug3", mugData);
  engine.Frame(kDt);
  ASSERT_EQ(items.ItemsOf(ItemType::EmptyMug).size(), 3u);

  EXPECT_EQ(items.GetItem(ItemType::EmptyMug), &hidden);
  // Hiding the first mug makes the lookup pass over it. Of the two that are left, Mug2 was
  // registered before Mug3 and is the answer.
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(items.GetItem(ItemType::EmptyMug), &second);
  EXPECT_EQ(items.GetItemTransform(ItemType::EmptyMug), &second.transform());

  engine::GameObject& marker = engine.CreateObject("Mug2Waypoint");
  marker.SetActive(false);
  // The marker is attached after registration, so the registry has to read it from the item when
  // the event comes, not when the item registers.
  second.waypointIndicator = &marker;
  EventManager::Waypoints::ShowPickUpWaypoint.Raise(ItemType::EmptyMug);
  ASSERT_EQ(recorder.hintTargets.size(), 1u);
  EXPECT_EQ(recorder.hintTargets[0], &second.transform());
  EXPECT_TRUE(marker.activeSelf()) << "the item's own waypoint marker shows";
  EventManager::Waypoints::HidePickUpWaypoint.Raise(ItemType::EmptyMug);
  EXPECT_FALSE(marker.activeSelf());
}

TEST_F(InteractionScene, ATaskActivationBringsBackOnlyTheHiddenItemsItsPickUpsNeed) {
  BasePickableObject& usedMug = Item("UsedMug", mugData, {1, 0, 0});
  BasePickableObject& movedMug = Item("MovedMug", mugData, {2, 0, 0});
  BasePickableObject& usedCookie = Item("UsedCookie", cookieData, {3, 0, 0});
  engine.Frame(kDt);
  usedMug.gameObject().SetActive(false);  // parked by an earlier use
  // Moved while hidden, so that coming back shows in two ways: the item is active again, and it
  // stands at {1, 0, 0} instead of {9, 9, 9}.
  usedMug.transform().SetPosition({9, 9, 9});
  // Same type as the pick-up needs, but still active. This separates an item that is hidden from
  // one that merely lies somewhere else.
  movedMug.transform().SetPosition({5, 0, 5});
  usedCookie.gameObject().SetActive(false);

  TaskData pickMug;
  pickMug.taskType = TaskType::PickUp;
  pickMug.interactionItem = ItemType::EmptyMug;
  TaskData useCookie;  // not a pick-up: its item stays hidden
  useCookie.taskType = TaskType::Interact;
  useCookie.interactionItem = ItemType::Cookie;
  Task task;
  // The task holds pointers to these two locals, so they must stay alive until the event has been
  // raised.
  task.taskData = {&pickMug, &useCookie};
  EventManager::Tasks::OnTaskActivated.Raise(task);

  EXPECT_TRUE(usedMug.gameObject().activeSelf());
  // Home is the place the item had when its first frame ran, not the place where it was hidden.
  EXPECT_LT(engine::Distance(usedMug.transform().position(), {1, 0, 0}), 1e-4f);
  EXPECT_LT(engine::Distance(movedMug.transform().position(), {5, 0, 5}), 1e-4f) << "an item in play stays";
  EXPECT_FALSE(usedCookie.gameObject().activeSelf());
}

TEST_F(InteractionScene, NoActiveItemOrAnUntrackedTypeFindsNothing) {
  BasePickableObject& mug = Item("Mug", mugData);
  PickableItemData pizzaData{{}, {}, engine::Vec3::One(), ItemType::Pizza};
  Item("Pizza", pizzaData);
  engine.Frame(kDt);
  mug.gameObject().SetActive(false);

  // The mug is registered but inactive. The lookup answers null rather than falling back to an
  // inactive item, so callers have to check the result.
  EXPECT_EQ(items.GetItem(ItemType::EmptyMug), nullptr);
  EXPECT_TRUE(items.ItemsOf(ItemType::Pizza).empty());
  // Two different ways to find nothing, an inactive item and a type without a list, end alike: no
  // hint target is sent.
  EventManager::Waypoints::ShowPickUpWaypoint.Raise(ItemType::EmptyMug);
  EventManager::Waypoints::ShowPickUpWaypoint.Raise(ItemType::Pizza);
  EXPECT_TRUE(recorder.hintTargets.empty());
}

TEST_F(InteractionScene, UnregisteringAnItemListedTwiceRemovesOnlyItsFirstEntry) {
  BasePickableObject& a = Item("CookieA", cookieData);
  BasePickableObject& b = Item("CookieB", cookieData);
  engine.Frame(kDt);
  items.RegisterItem(ItemType::Cookie, a);  // a, b, a

  items.UnRegisterItem(ItemType::Cookie, a);
  // Removing the first match turns a, b, a into b, a. Removing all matches would leave one entry,
  // and removing the last would leave a, b, so size and order together tell the three apart.
  const std::vector<BasePickableObject*> left = items.ItemsOf(ItemType::Cookie);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0], &b);
  EXPECT_EQ(left[1], &a);
}

// --- Uses of the base

struct UseCase {
  const char* name;
  // When false, null is passed as the item and the held type is not looked at.
  bool withItem;
  ItemType held;
  bool hasIdleAction;
  // True when either path is open: a required item in the hand, or an idle action on the object.
  bool canInteract;
  bool itemUseRan;   // Interact's answer and an ItemUseEvent
  int idleUses;
};

// Each row runs in a fresh scene, so uses recorded by one case do not reach the next.
class InteractUses : public InteractionScene, public ::testing::WithParamInterface<UseCase> {};

TEST_P(InteractUses, InteractTakesTheItemPathOnlyForARequiredItem) {
  const UseCase& c = GetParam();
  CountingInteractable& sink = Usable("Sink", InteractionTarget::DogBowl);
  sink.hasIdleAction = c.hasIdleAction;
  BasePickableObject& mug = Item("Mug", mugData);
  BasePickableObject& cookie = Item("Cookie", cookieData);
  engine.Frame(kDt);
  IPickable* held = !c.withItem ? nullptr : c.held == ItemType::EmptyMug ? static_cast<IPickable*>(&mug) : &cookie;

  // Asked before the use, and it must not run one itself: the idle count below covers both calls.
  // OtherItemWithIdle shows the difference in meaning: CanInteract is true, Interact is false, and
  // one idle use has run.
  EXPECT_EQ(sink.CanInteract(held), c.canInteract);
  EXPECT_EQ(sink.Interact(held), c.itemUseRan);
  EXPECT_EQ(sink.idleUses, c.idleUses);
  if (c.itemUseRan) {
    ASSERT_EQ(recorder.uses.size(), 1u);
    EXPECT_EQ(recorder.uses[0].first, c.held);
    EXPECT_EQ(recorder.uses[0].second, InteractionTarget::DogBowl);
  } else {
    EXPECT_TRUE(recorder.uses.empty());
  }
  // For empty hands this compares null with null and proves little alone; the count above shows
  // that the idle path ran.
  if (c.idleUses > 0) {
    EXPECT_EQ(sink.idleItem, held);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InteractUses,
    ::testing::Values(UseCase{"RequiredItem", true, ItemType::EmptyMug, false, true, true, 0},
                      UseCase{"RequiredItemBeatsIdle", true, ItemType::EmptyMug, true, true, true, 0},
                      UseCase{"OtherItemWithIdle", true, ItemType::Cookie, true, true, false, 1},
                      UseCase{"OtherItemNoIdle", true, ItemType::Cookie, false, false, false, 0},
                      UseCase{"EmptyHandsWithIdle", false, ItemType::None, true, true, false, 1},
                      UseCase{"EmptyHandsNoIdle", false, ItemType::None, false, false, false, 0}),
    [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.name); });

// --- The hand after a use of an end point

class HandScene : public InteractionScene {
 protected:
  engine::GameObject& player = engine.CreateObject("Player");
  // The holder hangs below the eye and the eye below the player, so an item parented to the holder
  // follows both body and view.
  engine::GameObject& eye = engine.CreateObject("Eye", &player.transform());
  engine::GameObject& holder = engine.CreateObject("HandPropHolder", &eye.transform());
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  PlayerInteractionHandler& handler = player.AddComponent<PlayerInteractionHandler>();

  HandScene() {
    // Eye height matches the height of 1.6 used in HoldAndFace, which puts the targets straight
    // ahead without turning the camera.
    eye.transform().SetLocalPosition({0, 1.6f, 0});
    handler.camera = &camera;
    handler.handPropHolder = &holder;
  }

  // Picks the item up from straight ahead, then puts the end point there.
  CountingInteractable& HoldAndFace(BasePickableObject& item) {
    item.transform().SetPosition({0, 1.6f, 2});
    engine.Frame(kDt);
    handler.Interaction(true);
    engine.RunFrames(2, kDt);
    // Created only after the pick-up, so the first press has just the item in front of it. Both
    // kinds of use are then possible here: a mug takes the item path and any other item the idle
    // path.
    CountingInteractable& sink = Usable("Sink", InteractionTarget::DogBowl, {0, 1.6f, 2.5f});
    sink.hasIdleAction = true;
    sink.isInteractionEndPoint = true;
    engine.Frame(kDt);
    return sink;
  }
};

TEST_F(HandScene, AnIdleUseOfAnEndPointKeepsTheHeldItem) {
  BasePickableObject& cookie = Item("Cookie", cookieData);
  CountingInteractable& sink = HoldAndFace(cookie);
  ASSERT_EQ(handler.HeldObject(), &cookie);

  // The cookie is not a required item, so this press ends in an idle use, and the end point flag
  // does not cost the player the cookie.
  handler.Interaction(true);
  EXPECT_EQ(sink.idleUses, 1);
  EXPECT_EQ(handler.HeldObject(), &cookie);
}

TEST_F(HandScene, AnItemUseOfAnEndPointEmptiesTheHand) {
  BasePickableObject& mug = Item("Mug", mugData);
  CountingInteractable& sink = HoldAndFace(mug);
  ASSERT_EQ(handler.HeldObject(), &mug);

  handler.Interaction(true);
  // The idle action is set here too, so a count of zero shows that the required mug took
  // precedence before the hand was emptied.
  EXPECT_EQ(sink.idleUses, 0);
  ASSERT_EQ(recorder.uses.size(), 1u);
  EXPECT_EQ(handler.HeldObject(), nullptr);
}

}  // namespace
}  // namespace Game::test
