// The chores' arming, what runs beside their sequences and where their items end.

#include <optional>

#include "engine/physics/collider.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/particle_effect.h"
#include "game/core/task_assets.h"
#include "game/household/interactable_dining_table.h"
#include "game/household/interactable_fire.h"
#include "game/household/interactable_floor.h"
#include "engine/input/screen.h"
#include "game/household/interactable_iron_table.h"
#include "game/household/interactable_plant_field.h"
#include "game/player/pickable_changeables.h"
#include "game/player/pickable_generic.h"
#include "station_scene.h"

namespace Game::test {
namespace {

// Builds a task led by the given character. std::nullopt leaves taskCharacters empty, so a
// listener that looks at the first character is also tried on a task that has none.
Task WithFirstCharacter(std::optional<TaskCharacter> character) {
  Task task;
  if (character) task.taskCharacters.push_back(TaskAi{*character});
  return task;
}

// Flames and trigger both start off, so finding them on after the third raise shows that the Fire
// task did it. The spraying part then follows two separate ends: the flames go out at 1.5 s, while
// the use is reported later, when the arm has finished.
TEST_F(StationScene, OnlyAFireTaskLightsTheFireAndItsFlamesGoOutWhileTheArmStillSprays) {
  auto& fire = Station<InteractableFire>("Fire", InteractionTarget::TableOnFire, {ItemType::Extinguisher});
  fire.isInteractionEndPoint = false;
  engine::GameObject& flames = Object("Flames", {}, &fire.transform());
  flames.SetActive(false);
  fire.fire = &flames;
  auto* trigger = fire.gameObject().GetComponent<engine::Collider>();
  trigger->SetEnabled(false);
  fire.trigger = trigger;
  auto& extinguisher = Item<GenericBasePickable>("Extinguisher", ItemType::Extinguisher);
  // Gives the station's components two frames to start up before the first task is raised.
  engine.RunFrames(2, kDt);

  // The two tasks that must do nothing come first, while the flames are still dark. After the Fire
  // task the flames are lit, and a wrong reaction to either would no longer show.
  EventManager::Tasks::OnTaskActivated.Raise(WithFirstCharacter(std::nullopt));
  EventManager::Tasks::OnTaskActivated.Raise(WithFirstCharacter(TaskCharacter::Dad));
  EXPECT_FALSE(flames.activeSelf()) << "a task without characters, or led by another, leaves it dark";
  EventManager::Tasks::OnTaskActivated.Raise(WithFirstCharacter(TaskCharacter::Fire));
  ASSERT_TRUE(flames.activeSelf());
  ASSERT_TRUE(trigger->enabled());

  HoldAndUse(extinguisher);
  EXPECT_FALSE(trigger->enabled()) << "off as the spraying starts";
  // The two samples lie on either side of the 1.5 s mark: 1.45 s with the flames still burning,
  // then 1.45 + 0.1 = 1.55 s with them out.
  RunFor(1.45);
  EXPECT_TRUE(flames.activeSelf());
  RunFor(0.1);
  EXPECT_FALSE(flames.activeSelf()) << "out 1.5 s in";
  EXPECT_TRUE(bus.Of("use").empty()) << "while the arm sprays on";
  // Brings the total to 1.55 + 2.5 = 4.05 s, so the single use report has to arrive between those
  // two times.
  RunFor(2.5);
  EXPECT_EQ(bus.Of("use").size(), 1u);
  EXPECT_EQ(handler->heldObject(), static_cast<IPickable*>(&extinguisher)) << "the extinguisher stays in the hand";
}

// Samples at running totals of 1.1, 9.9, 10.1 and 25.1 s, close around the moments where the
// dishes' state changes: hidden at 10 s, back at 10 + 15 = 25 s.
TEST_F(StationScene, TheCleanDishesLieOnTheTableTenSecondsAndComeHomeFifteenLater) {
  auto& table = Station<InteractableDiningTable>("Table", InteractionTarget::DiningTable, {ItemType::CleanDishes});
  table.isInteractionEndPoint = false;
  engine::GameObject& spot = Object("DishesSpot", {0.2f, 1.0f, 1.4f});
  table._cleanDishesPosition = &spot;
  auto& dishes = Item<GenericBasePickable>("Dishes", ItemType::CleanDishes);
  // Copied before HoldAndUse moves the dishes. Read any later, it would no longer be the place
  // they have to return to.
  const engine::Vec3 home = dishes.transform().position();
  HoldAndUse(dishes);
  ASSERT_EQ(bus.Of("use").size(), 1u) << "reported at once";
  RunFor(1.1);
  EXPECT_LT((dishes.transform().position() - spot.transform().position()).Length(), 0.01f);
  RunFor(8.8);
  EXPECT_TRUE(dishes.gameObject().activeSelf()) << "still on the table before 10 s";
  RunFor(0.2);
  EXPECT_FALSE(dishes.gameObject().activeSelf()) << "parked at 10 s";
  RunFor(15.0);
  EXPECT_TRUE(dishes.gameObject().activeSelf()) << "home 25 s after the use";
  EXPECT_LT((dishes.transform().position() - home).Length(), 0.01f);
}

// The floor's layer is what tells whether it is armed: 8 can be aimed at, 2 cannot. The test walks
// it from 2 to 8 with the right task and back to 2 once the mop has been used.
TEST_F(StationScene, TheFloorArmsOnlyForItsOwnFirstToolAndIsCleanedOncePerArming) {
  physics.layers().SetLayerName(8, "Interactable");
  physics.layers().SetLayerName(2, "IgnoreRaycast");
  auto& floor = Station<InteractableFloor>("Floor", InteractionTarget::WetSpot1, {ItemType::Mop});
  floor.isInteractionEndPoint = false;
  floor.gameObject().SetLayer(2);
  floor.cleaningPos = &Object("CleaningPos", {0, 0.3f, 1.0f});
  auto& dirt = Object("Dirt", {}, &floor.transform()).AddComponent<engine::MeshRenderer>();
  // The dirt starts fully transparent, so an alpha of 1 after the arming must come from the floor
  // itself.
  dirt.material().color = engine::Color{1, 1, 1, 0};
  floor.dirt = &dirt;
  auto& mop = Item<GenericBasePickable>("Mop", ItemType::Mop);
  engine.RunFrames(2, kDt);

  // Task::taskData holds pointers, so these steps are locals of the test and stay alive through
  // the raises and all the frames run after them.
  TaskData vacuum, mopStep;
  vacuum.interactionItem = ItemType::VaccumCleaner;
  mopStep.interactionItem = ItemType::Mop;
  Task vacuumFirst, mopFirst;
  // The mop is in this task too, but as the second step. A floor that searched every step for its
  // tool would arm here; one that looks at the first step stays on layer 2.
  vacuumFirst.taskData = {&vacuum, &mopStep};
  mopFirst.taskData = {&mopStep};
  EventManager::Tasks::OnTaskActivated.Raise(vacuumFirst);
  // Waits as long as after the mop's own task below, so an arming that needed a few frames would
  // have shown by now.
  RunFor(0.3);
  EXPECT_EQ(floor.gameObject().layer(), 2) << "a task starting with the vacuum cleaner leaves the mop's floor";
  EventManager::Tasks::OnTaskActivated.Raise(mopFirst);
  RunFor(0.3);
  EXPECT_EQ(floor.gameObject().layer(), 8);
  EXPECT_EQ(dirt.drawnMaterial().color.a, 1.0f) << "the dirt shows";

  HoldAndUse(mop);
  // Position and rotation are copied as the use begins. The cleaning moves the mop, and the copies
  // are what its pose is measured against afterwards.
  const engine::Vec3 heldAt = mop.transform().position();
  const engine::Quat heldTurn = mop.transform().localRotation();
  RunFor(2.4);
  EXPECT_EQ(bus.Of("use").size(), 1u);
  EXPECT_EQ(floor.gameObject().layer(), 2) << "out of the aim until the next arming";
  EXPECT_EQ(dirt.drawnMaterial().color.a, 0.0f);
  EXPECT_LT((mop.transform().position() - heldAt).Length(), 0.001f) << "the mop back in its exact pose";
  EXPECT_LT(engine::AngleBetween(mop.transform().localRotation(), heldTurn), 0.01f);
}

// The path runs from x = -1.5 to 1.5 and takes 4 s a pass, so three passes last 12 s. The progress
// display must still be asked for 3 s, which shows that its duration is not worked out from the
// path.
TEST_F(StationScene, TheIronTableShowsThreeSecondsOfProgressWhateverThePathsLength) {
  // Declared before the connection, whose lambda refers to it. Locals are destroyed in reverse
  // order, so the vector outlives the connection object.
  std::vector<float> shown;
  engine::Connection bar = EventManager::UI::ShowProcessUI.Connect([&](engine::Vec3, float s) { shown.push_back(s); });
  auto& table = Station<InteractableIronTable>("IronTable", InteractionTarget::IronTable, {ItemType::WrinkledTShirt});
  table.isInteractionEndPoint = false;
  table._iron = &Object("Iron", {0.5f, 1.5f, 1.2f});
  table._ironDefaultPoint = &Object("IronHome", {0.5f, 1.5f, 1.2f});
  table._ironingPath = {&Object("Path0", {-1.5f, 1.5f, 1.2f}), &Object("Path1", {0, 1.5f, 1.2f}),
                        &Object("Path2", {1.5f, 1.5f, 1.2f})};  // 3 units: 4 s a pass
  auto& shirt = Item<PickableWrinkledShirt>("Shirt", ItemType::WrinkledTShirt);
  HoldAndUse(shirt);
  RunFor(1.4);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], 3.0f);
  // The clock is now at 1.4 + 12.05 = 13.45 s, just past the report expected at 1.35 + 12 = 13.35
  // s. That leaves the shirt still wrinkled here; it is pressed by 14.95 s.
  RunFor(12.05);
  ASSERT_EQ(bus.Of("use").size(), 1u);
  EXPECT_NEAR(bus.Of("use")[0].at, 1.35 + 12.0, 0.08) << "three passes of 4 s";
  EXPECT_EQ(bus.Of("use")[0].item, ItemType::WrinkledTShirt);
  EXPECT_EQ(shirt.GetItemType(), ItemType::WrinkledTShirt) << "reported before the shirt changes";
  RunFor(1.5);
  EXPECT_EQ(shirt.GetItemType(), ItemType::PressedTShirt);
}

}  // namespace
}  // namespace Game::test

namespace Game::test {
namespace {

// One AddCash raise as the listener received it, with the bus time at which it came. The target
// transform may be null.
struct Cash {
  int amount;
  engine::Vec3 from;
  engine::Transform* to;
  CanvasType canvas;
  double at;
};

// The bed from bare to finished: each step in its order, the cash 2.5 s after the
// watering's report, from the screen's centre in whole pixels.
TEST_F(StationScene, ABedDugSownAndWateredPaysFiveCashAndIgnoresEveryItemAfterwards) {
  // The odd width is deliberate: 1081 / 2 = 540.5, and the expected x of 540 shows that the half
  // pixel is dropped. The height gives 1920 / 2 = 960.
  engine::Screen::Of(engine).SetSize({1081, 1920});
  std::vector<Cash> paid;
  engine::Connection cash = EventManager::Economy::AddCash.Connect(
      [&](int n, engine::Vec3 from, engine::Transform* to, CanvasType c) { paid.push_back({n, from, to, c, bus.now()}); });
  auto& field = Station<InteractablePlantField>("Field", InteractionTarget::PlantField,
                                                {ItemType::Shovel, ItemType::Seeds, ItemType::WaterCan});
  field.isInteractionEndPoint = false;
  auto& shovel = Item<GenericBasePickable>("Shovel", ItemType::Shovel);
  auto& seeds = Item<GenericBasePickable>("Seeds", ItemType::Seeds);
  auto& can = Item<GenericBasePickable>("Can", ItemType::WaterCan);

  // Each tool opens the next step: the shovel sets canPlantSeed, the seeds set canWater, and only
  // then can the can finish the bed. Using them in another order would not reach the payment.
  HoldAndUse(shovel);
  RunFor(2.5);
  EXPECT_TRUE(field.canPlantSeed);
  handler->Drop();
  HoldAndUse(seeds);
  RunFor(2.0);
  EXPECT_TRUE(field.canWater);
  HoldAndUse(can);
  RunFor(3.0);
  ASSERT_EQ(bus.Of("use").size(), 1u);
  // Times count from the use of the can, although 2.5 + 2.0 = 4.5 s of digging and sowing were run
  // before it. Report at 1.0 s plus 2.5 s gives the cash at 3.5 s, between the samples at 3.0 and
  // 3.6 s.
  EXPECT_NEAR(bus.Of("use")[0].at, 1.0, 0.08);
  EXPECT_TRUE(paid.empty());
  RunFor(0.6);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_NEAR(paid[0].at, 3.5, 0.08) << "2.5 s after the report";
  EXPECT_EQ(paid[0].amount, 5);
  EXPECT_EQ(paid[0].from, (engine::Vec3{540, 960, 0}));
  EXPECT_EQ(paid[0].to, nullptr) << "nobody answers the cash transform here: the cash still comes";
  EXPECT_EQ(paid[0].canvas, CanvasType::Overlay);

  // Drops the earlier reports, so the empty list below speaks for the second attempt alone. The 4
  // s wait is longer than the 3.5 s the first payment took, so a second payment would have
  // arrived; paid is not cleared and must stay at one.
  bus.raises.clear();
  handler->Interaction(true);
  RunFor(4.0);
  EXPECT_TRUE(bus.Of("use").empty()) << "a finished bed ignores the can";
  EXPECT_EQ(paid.size(), 1u);
}

// Both tasks hold the same two steps and differ only in their order, so the last step's target
// alone decides. canShovel starts false, and the task that must leave it so is raised first.
TEST_F(StationScene, OnlyATaskEndingAtTheFieldMakesTheBedBare) {
  auto& field = Station<InteractablePlantField>("Field", InteractionTarget::PlantField, {ItemType::Shovel});
  field.canShovel = false;
  engine.RunFrames(2, kDt);
  TaskData atField, atPlant;
  atField.interactionTarget = InteractionTarget::PlantField;
  atPlant.interactionTarget = InteractionTarget::Plant;
  Task endsElsewhere, endsAtField;
  endsElsewhere.taskData = {&atField, &atPlant};
  endsAtField.taskData = {&atPlant, &atField};
  EventManager::Tasks::OnTaskActivated.Raise(endsElsewhere);
  EXPECT_FALSE(field.canShovel) << "an earlier step at the field is not enough";
  EventManager::Tasks::OnTaskActivated.Raise(endsAtField);
  EXPECT_TRUE(field.canShovel);
}

}  // namespace
}  // namespace Game::test
