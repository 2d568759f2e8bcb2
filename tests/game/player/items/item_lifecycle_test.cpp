// The items with a life of their own: the baby set down on the ground, the
// paper plane's flight, the water feeder that follows the task list, and the
// out-of-bounds volume that brings fallen items back.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/core/task_assets.h"
#include "game/player/character_links.h"
#include "game/player/item_manager.h"
#include "game/player/pickable_baby.h"
#include "game/player/pickable_delivery_box.h"
#include "game/player/pickable_out_of_bounds.h"
#include "game/player/pickable_paper_plane.h"
#include "game/player/pickable_simple.h"
#include "game/player/pickable_water_feeder.h"
#include "items_test_scene.h"

namespace Game::test {
namespace {

// Steps frames and raises events, then reads back where an item is, how its body is set and which
// type it has. The fixtures extend ItemScene and hold their item as a member, so it exists before
// the test body; a pick-up usually follows, and then a drop, a contact, a task event or a trigger
// call starts the behaviour. Waits are counted as seconds times 60 frames, with a few frames to
// spare. Where two fallbacks end in the same place, the captured log tells which one was taken.
bool Logged(const engine::CaptureSink& log, std::string_view text) { return log.Contains(text); }

// --- Baby

class FakeWalking : public engine::Component, public IBabyWalking {
 public:
  // Starts as walking, so a false value after the pick-up proves that the baby was stopped.
  bool walking = true;
  void DisableAI() override { walking = false; }
  void EnableAI() override { walking = true; }
};

class BabyScene : public ItemScene {
 public:
  // Declared before the walking component, which is added to the baby's own object.
  PickableBaby& baby = Item<PickableBaby>("Baby", ItemType::Baby);
  FakeWalking& walking = baby.gameObject().AddComponent<FakeWalking>();
};

TEST_F(BabyScene, CarryingStopsTheWalkingAndTellsTheContainerOnce) {
  int told = 0;
  baby.SetOnContainedPickUp([&] { ++told; });
  PickAimed();
  EXPECT_EQ(handler.HeldObject(), &baby);
  EXPECT_FALSE(walking.walking);
  EXPECT_EQ(told, 1);
  // The callback is used up by the first pick-up, in contrast to the sushi, which keeps its own. A
  // container that takes the baby again has to set a new one.
  EXPECT_FALSE(baby.OnContainedPickUp());
  EXPECT_EQ(baby.gameObject().GetComponent<IThrowable>(), nullptr);  // never thrown
}

TEST_F(BabyScene, WithoutWalkableGroundTheBabySitsAtThePlayersFeet) {
  PickAimed();
  ASSERT_EQ(handler.HeldObject(), &baby);
  // Moved sideways to x = 1, so that the player's feet cannot be mistaken for the baby's home at x
  // = 0.
  player.transform().SetPosition({1, 0.05f, 0});
  handler.Drop();
  EXPECT_TRUE(Logged(*log, "No NavMesh found near drop point."));
  const engine::Vec3 p = baby.transform().position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  EXPECT_EQ(baby.transform().parent(), nullptr);
  // Kinematic with the collider on: the baby does not slide or fall, yet can still be aimed at and
  // hit.
  EXPECT_TRUE(baby.rigidbody()->isKinematic());
  EXPECT_TRUE(baby.collider()->enabled());
  EXPECT_NEAR(baby.transform().localScale().x, 2.2f, 1e-4f);
  EXPECT_TRUE(walking.walking);
  // Seated for good: no home reset comes.
  engine.RunFrames(int(BasePickableObject::kResetWaitTime * 60) + 5, kDt);
  EXPECT_NEAR(baby.transform().position().x, 1.0f, 1e-4f);
}

TEST_F(BabyScene, WithNoFloorBelowTheDropPointTheBabySitsAtThePlayersFeet) {
  PickAimed();
  ASSERT_EQ(handler.HeldObject(), &baby);
  player.transform().SetPosition({0, 30.0f, 0});  // far above the floor
  handler.Drop();
  // The other message from the test before: here the search for ground already fails, so the
  // question of walkable ground does not come up. The height of 30 shows that the baby stays with
  // the player and is not put on the distant floor.
  EXPECT_TRUE(Logged(*log, "No ground detected below hand."));
  EXPECT_NEAR(baby.transform().position().y, 30.0f, 1e-4f);
}

TEST_F(BabyScene, DuringTheOnboardingTheBabyCannotBeSetDown) {
  // Lets the baby start up before the tutorial event, which it has to hear for CanDrop to change.
  engine.Frame(kDt);
  EventManager::TutorialOnboarding::StartOnboardingTutorial.Raise();
  EXPECT_FALSE(baby.CanDrop());
  EventManager::TutorialOnboarding::CompleteOnboardingTutorial.Raise();
  EXPECT_TRUE(baby.CanDrop());
}

// --- Paper plane

TEST_F(ItemScene, APaperPlaneFliesFiftyPushesThenGoesHomeFifteenSecondsLater) {
  PaperPlane& plane = Item<PaperPlane>("Plane", ItemType::Flyer);
  engine::GameObject& trails = Child(plane.gameObject(), "Trails");
  plane.trails = &trails;
  PickAimed();
  EXPECT_FALSE(trails.activeSelf());
  ASSERT_EQ(handler.HeldObject(), &plane);

  // Called on the plane directly and not through the handler's drop, so emptying the hand is the
  // plane's own doing.
  plane.OnDrop();
  EXPECT_EQ(bus.emptyHands, 1);
  EXPECT_EQ(handler.heldObject(), nullptr);
  EXPECT_TRUE(bus.drops.empty());  // the release is no drop
  EXPECT_TRUE(plane.isFlying());
  EXPECT_TRUE(trails.activeSelf());
  EXPECT_FALSE(plane.rigidbody()->isKinematic());

  plane.rigidbody()->SetIsKinematic(true);  // keep it clear of the floor: this counts time only
  // The flight time is pushes times interval. The cast cuts off a fraction of a frame, and three
  // more frames make sure the last push is over.
  engine.RunFrames(int(PaperPlane::kPushes * PaperPlane::kPushInterval * 60) + 3, kDt);
  EXPECT_FALSE(plane.isFlying());
  EXPECT_EQ(plane.pushes(), PaperPlane::kPushes);
  // The wait for home begins once the pushes end, so flight and wait add up.
  EXPECT_TRUE(plane.isHomeResetPending());
  engine.RunFrames(int(PaperPlane::kHomeWait * 60) + 3, kDt);
  EXPECT_FALSE(plane.isHomeResetPending());
  EXPECT_NEAR(plane.transform().position().z, 2.0f, 1e-4f);
  EXPECT_FALSE(trails.activeSelf());
}

TEST_F(ItemScene, EveryContactOfAFlyingPlaneStopsThePushesAndRestartsTheHomeTimer) {
  PaperPlane& plane = Item<PaperPlane>("Plane", ItemType::Flyer);
  PickAimed();
  plane.OnDrop();
  plane.rigidbody()->SetIsKinematic(true);
  engine.RunFrames(60, kDt);
  // An empty collision is passed, so the handler may not depend on details of the contact.
  plane.OnCollisionEnter(engine::Collision{});
  EXPECT_FALSE(plane.isFlying());
  // Gravity comes on with the contact, so the plane falls instead of gliding on.
  EXPECT_TRUE(plane.rigidbody()->useGravity());
  engine.RunFrames(int(10 * 60), kDt);
  plane.OnCollisionEnter(engine::Collision{});  // 10 s later: the 15 s count anew
  // Now 20 s after the first contact but 10 s after the second. With a wait of 15 s from the
  // first, the plane would be home already; still pending proves the restart. Six more seconds
  // make 16 and end it.
  engine.RunFrames(int(10 * 60), kDt);
  EXPECT_TRUE(plane.isHomeResetPending());
  engine.RunFrames(int(6 * 60), kDt);
  EXPECT_FALSE(plane.isHomeResetPending());
  EXPECT_NEAR(plane.transform().position().z, 2.0f, 1e-4f);
}

// --- Water feeder

struct FeederTask {
  // The task points at this member, so a FeederTask must not be copied: the copy's task would
  // still refer to the first object's step.
  TaskData step;
  Task task;
  explicit FeederTask(ItemType item) {
    step.interactionItem = item;
    task.taskData = {&step};
  }
};

class FeederScene : public ItemScene {
 public:
  engine::Material clean{"clean"}, dirt{"dirt"};
  PickableWaterFeeder& feeder = Item<PickableWaterFeeder>("Feeder", ItemType::WashedFeeder);
  engine::GameObject& mesh = Child(feeder.gameObject(), "Mesh");
  // Dereferenced without a check, so the scene's Item helper has to give the object a mesh
  // renderer.
  engine::MeshRenderer& render = *feeder.gameObject().GetComponent<engine::MeshRenderer>();
  FeederScene() {
    feeder.mesh = &mesh;
    feeder.render = &render;
    feeder.cleanMat = &clean;
    feeder.dirtMat = &dirt;
  }
};

TEST_F(FeederScene, ComesOutDirtyForItsTaskAndIsPutAwayWhenTheTaskIsDone) {
  engine.Frame(kDt);
  FeederTask other(ItemType::Pizza), own(ItemType::DirtyFeeder);
  // The feeder looks at the items in the task. A task about pizza must leave it washed and out of
  // sight of the task list.
  EventManager::Tasks::OnTaskActivated.Raise(other.task);
  EXPECT_EQ(feeder.GetItemType(), ItemType::WashedFeeder);

  EventManager::Tasks::OnTaskActivated.Raise(own.task);
  EXPECT_EQ(feeder.GetItemType(), ItemType::DirtyFeeder);
  // Becoming dirty is silent, otherwise a task could take the change for a pick-up by the player.
  EXPECT_TRUE(bus.pickUps.empty());
  EXPECT_FALSE(feeder.rigidbody()->isKinematic());
  EXPECT_TRUE(feeder.collider()->enabled());
  EXPECT_TRUE(render.enabled());
  EXPECT_EQ(render.materialAsset, &dirt);

  feeder.ChangeItemType(ItemType::WashedFeeder);  // washed at the sink
  EXPECT_EQ(render.materialAsset, &clean);

  EventManager::Tasks::OnTaskCompleted.Raise(own.task);
  // Put away by switching off its parts: the body is frozen, the collider and renderer are
  // disabled and the mesh is hidden.
  EXPECT_TRUE(feeder.rigidbody()->isKinematic());
  EXPECT_FALSE(feeder.collider()->enabled());
  EXPECT_FALSE(render.enabled());
  EXPECT_FALSE(mesh.activeSelf());
}

// Task handlers attach once however often the feeder is enabled, and none
// survives the feeder.
TEST_F(FeederScene, TaskHandlersAttachOnceAndLeaveWithTheFeeder) {
  auto& activated = EventManager::Tasks::OnTaskActivated;
  auto& completed = EventManager::Tasks::OnTaskCompleted;
  const size_t baseActivated = activated.HandlerCount();  // the interaction handler listens too
  const size_t baseCompleted = completed.HandlerCount();
  engine.Frame(kDt);
  // Unchanged by the frame, so the feeder was attached before its start-up and the start-up adds
  // no second handler.
  EXPECT_EQ(activated.HandlerCount(), baseActivated);
  for (int i = 0; i < 3; ++i) {
    feeder.SetEnabled(false);
    // Exactly one handler leaves. A drop of two would mean that an earlier pass had attached the
    // feeder twice.
    EXPECT_EQ(activated.HandlerCount(), baseActivated - 1);
    feeder.SetEnabled(true);
    feeder.gameObject().SetActive(false);
    feeder.gameObject().SetActive(true);
  }
  EXPECT_EQ(activated.HandlerCount(), baseActivated);
  EXPECT_EQ(completed.HandlerCount(), baseCompleted);

  engine.Destroy(feeder.gameObject());
  // The counts are read after a frame, which gives the destruction time to finish and the handlers
  // to detach.
  engine.Frame(kDt);
  EXPECT_EQ(activated.HandlerCount(), baseActivated - 1);
  EXPECT_EQ(completed.HandlerCount(), baseCompleted - 1);
  FeederTask own(ItemType::DirtyFeeder);
  activated.Raise(own.task);
  EXPECT_FALSE(Logged(*log, "OnTaskActivated"));  // no dead handler was found
}

// --- Out of bounds

class OutOfBoundsScene : public ItemScene {
 public:
  ItemManager& registry = [this]() -> ItemManager& {
    auto& r = engine.CreateObject("Items").AddComponent<ItemManager>();
    // Both types used in these tests must be listed here, since untracked types are not kept by
    // the registry.
    r.trackedTypes = {ItemType::MilkBox, ItemType::DeliveryBox};
    return r;
  }();
  OutOfBounds& volume = [this]() -> OutOfBounds& {
    auto& v = engine.CreateObject("OutOfBounds").AddComponent<OutOfBounds>();
    v.itemLayer = "Default";
    return v;
  }();

  // Hands the collider straight to the trigger handler, so the test needs no real fall through the
  // volume and no frame comes between the move and the answer.
  void Fall(BasePickableObject& item) {
    item.transform().SetPosition({0, -20, 0});
    volume.OnTriggerEnter(*item.collider());
  }
};

TEST_F(OutOfBoundsScene, AFallenItemComesHomeButTheOneInTheHandStaysThere) {
  BoxPickable& held = Item<BoxPickable>("HeldMilk", ItemType::MilkBox);
  BoxPickable& fallen = Item<BoxPickable>("FallenMilk", ItemType::MilkBox, {5, 1, 5});
  PickAimed();
  ASSERT_EQ(handler.HeldObject(), &held);
  // Both boxes have the same type, and the held one was created first. The volume therefore has to
  // bring back the one that fell, not the first the registry lists for that type.
  ASSERT_EQ(registry.ItemsOf(ItemType::MilkBox).size(), 2u);

  Fall(fallen);
  EXPECT_TRUE(fallen.gameObject().activeSelf());
  EXPECT_NEAR(fallen.transform().position().x, 5.0f, 1e-4f);
  EXPECT_EQ(held.transform().parent(), &holder.transform());
  EXPECT_EQ(handler.HeldObject(), &held);
}

TEST_F(OutOfBoundsScene, AnythingOffTheItemLayerIsIgnored) {
  BoxPickable& milk = Item<BoxPickable>("Milk", ItemType::MilkBox, {5, 1, 5});
  engine.Frame(kDt);
  // The volume watches the layer named Default. Once the box is on layer 8 it stays at y = -20,
  // although its type is tracked.
  milk.gameObject().SetLayer(8);
  Fall(milk);
  EXPECT_NEAR(milk.transform().position().y, -20.0f, 1e-4f);
}

TEST_F(OutOfBoundsScene, AnActiveDeliveryBoxComesBackWithItsGoodsAndItsTask) {
  DeliveryBox& box = Item<DeliveryBox>("Box", ItemType::EmptyBox, {5, 1, 5});
  engine::GameObject& honey = Child(box.gameObject(), "Honey");
  honey.SetActive(false);
  box.allItems = {{Shopitem::Honey, engine::Ref<engine::GameObject>(&honey)}};
  engine.Frame(kDt);
  const std::vector<Shopitem> bought{Shopitem::Honey};
  box.SetItems(bought);

  // A plain reset leaves a box with an open delivery where it is, as the flag guards it. The
  // volume must still bring it home, and without emptying it, or the player would lose the goods
  // and the task could not be finished.
  Fall(box);
  EXPECT_TRUE(box.gameObject().activeSelf());
  EXPECT_NEAR(box.transform().position().x, 5.0f, 1e-4f);
  EXPECT_TRUE(honey.activeSelf());
  EXPECT_TRUE(box.isTaskActive);
  EXPECT_EQ(box.GetItemType(), ItemType::DeliveryBox);
}

}  // namespace
}  // namespace Game::test
