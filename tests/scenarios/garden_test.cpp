// Day 7's garden played through real input: the automatic player takes the shovel, the seeds and the
// watering can and plants one of the backyard's flower beds; the can reports when it is fully tilted and
// the bed pays its 5 cash 2.5 s later. Then the player walks to the swing and boards it with E, and leaves
// it with E on the plate ahead of the rider's eyes, standing where it boarded, with no experience paid.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/interactable_plant_field.h"
#include "game/household/interactable_rides.h"
#include "game/player/base_pickable_object.h"
#include "game/player/movement_controller.h"
#include "game/player/player_interaction_handler.h"
#include "game/ui/ui_hud.h"
#include "tests/support/auto_player.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using Game::InteractionTarget;
using Game::ItemType;

// One item-use report with the simulated time it came, so that the garden's delays can be checked
// by subtraction.
struct Use {
  ItemType item;
  InteractionTarget target;
  double at;
};

// One cash request as it was raised, plus its time and what the hand held. The hand is sampled in
// the handler because it may hold something else by the time the test looks.
struct Cash {
  int amount;
  engine::Vec3 from;
  engine::Transform* target;
  Game::CanvasType canvas;
  double at;
  std::optional<ItemType> held;  // in the hand as the cash comes
};

// A bed is finished when none of its three steps is open any more. An untouched bed still has
// canShovel set, so it does not count as finished.
bool Finished(const Game::InteractablePlantField& bed) {
  return !bed.canShovel && !bed.canPlantSeed && !bed.canWater;
}

TEST(Garden, ThePlayerPlantsAFlowerBedAndRidesTheSwingByRealInput) {
  TempDir profile{"house-profile"};
  const int day7 = DayIndex("day7");
  ASSERT_GE(day7, 0);
  // The day's position in the list is also the number of days before it, so the run opens on that
  // day. The profile has to be written before the GameRun is made on it.
  StartAfterDays(profile.path(), day7);
  GameRun run(profile.path());
  ASSERT_TRUE(run.ok());
  auto& autoPlayer = run.engine().AddSystem<autoplay::AutoPlayer>(run.engine());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::Engine& e = run.engine();

  // The handlers below write into these by reference, so they are declared before the connections
  // and outlive them.
  std::vector<Use> uses;
  std::vector<Cash> cash;
  std::vector<std::string> completed;
  engine::Connection onUse = Game::EventManager::Interactions::ItemUseEvent.Connect(
      [&](ItemType item, InteractionTarget target) { uses.push_back({item, target, run.now()}); });
  engine::GameObject* body = e.FindWithTag("Player");
  ASSERT_NE(body, nullptr);
  const auto* hand = body->GetComponent<Game::PlayerInteractionHandler>();
  ASSERT_NE(hand, nullptr);
  engine::Connection onCash = Game::EventManager::Economy::AddCash.Connect(
      [&](int amount, engine::Vec3 from, engine::Transform* target, Game::CanvasType canvas) {
        // An empty hand gives null here and is stored as nullopt, which keeps it distinct from
        // every item type.
        const Game::BasePickableObject* held = hand->HeldObject();
        cash.push_back({amount, from, target, canvas, run.now(),
                        held ? std::optional(held->GetItemType()) : std::nullopt});
      });
  engine::Connection onTask = Game::EventManager::Tasks::OnTaskCompleted.Connect(
      [&](const Game::Task& task) { completed.push_back(task.id()); });

  const std::vector<Game::InteractablePlantField*> beds = e.FindObjectsOfType<Game::InteractablePlantField>();
  ASSERT_EQ(beds.size(), 2u) << "the backyard's two flower beds";
  for (const Game::InteractablePlantField* bed : beds) EXPECT_TRUE(bed->canShovel) << "reset by the day's task";

  // Watering starts when a bed's flowers show; its report and its cash are timed from there.
  std::optional<double> wateringFrom;
  // Besides answering whether to stop, this check notes the time at which flowers first show on a
  // bed that still needs water. It runs again and again while the run advances, and the
  // empty-optional test keeps the first time from being overwritten.
  const auto planted = [&] {
    for (const Game::InteractablePlantField* bed : beds)
      if (!wateringFrom && bed->canWater && bed->flowers && bed->flowers->activeSelf()) wateringFrom = run.now();
    return autoPlayer.failed() || std::ranges::find(completed, "flowerBed") != completed.end();
  };
  ASSERT_TRUE(run.RunUntil(planted, 400.0)) << "the flower bed was not planted";
  // A failed player also ends the wait above, so the failure is asserted separately and reports
  // the player's own reason instead of a timeout.
  ASSERT_FALSE(autoPlayer.failed()) << autoPlayer.failure();
  engine::GameObject* swingObject = e.Find("GardenSwing");
  ASSERT_NE(swingObject, nullptr);
  autoPlayer.Visit(*swingObject);  // before the fire's task: the rest of the day waits

  // Counts the reports of both beds together, so 3 also means that the second bed was not worked
  // on.
  const auto onBed = [](const Use& use) { return use.target == InteractionTarget::PlantField; };
  EXPECT_EQ(std::ranges::count_if(uses, onBed), 3) << "dug, sown and watered, each reported once";
  const auto watered = std::ranges::find_if(
      uses, [](const Use& use) { return use.item == ItemType::WaterCan && use.target == InteractionTarget::PlantField; });
  ASSERT_NE(watered, uses.end());
  ASSERT_TRUE(wateringFrom);
  // The report time is compared with the moment the flowers showed: flowers at 100.0 s allow a
  // report from 99.95 + 1 to 100.05 + 1 s, and the cash then follows 2.5 s after the report
  // itself.
  EXPECT_NEAR(watered->at - *wateringFrom, 1.0, 0.05) << "reported once the can is fully tilted";

  ASSERT_TRUE(run.RunUntil([&] { return !cash.empty(); }, 4.0)) << "no cash for the bed";
  EXPECT_NEAR(cash[0].at - watered->at, 2.5, 0.05);
  EXPECT_EQ(cash[0].amount, 5);
  EXPECT_EQ(cash[0].from, (engine::Vec3{270, 480, 0})) << "the centre of the 540x960 screen";
  // An unanswered query becomes null. The null check comes first because two null pointers would
  // satisfy the comparison after it.
  engine::Transform* cashIcon = Game::EventManager::UI::GetCashTransform.Ask().value_or(nullptr);
  EXPECT_NE(cashIcon, nullptr) << "the HUD answers";
  EXPECT_EQ(cash[0].target, cashIcon);
  EXPECT_EQ(cash[0].canvas, Game::CanvasType::Overlay);
  EXPECT_EQ(cash[0].held, ItemType::WaterCan) << "the can stays in the hand";
  EXPECT_EQ(cash.size(), 1u);

  const auto finished = std::ranges::count_if(beds, [](const auto* bed) { return Finished(*bed); });
  EXPECT_EQ(finished, 1) << "one bed planted, the other left bare";
  for (const Game::InteractablePlantField* bed : beds) {
    SCOPED_TRACE(bed->gameObject().name());
    ASSERT_TRUE(bed->flowers && bed->dirtHole && bed->sprite);
    // The same checks serve both beds: the finished one must show flowers and no hint icon, the
    // bare one the reverse.
    const bool done = Finished(*bed);
    EXPECT_EQ(bed->flowers->activeSelf(), done);
    EXPECT_FALSE(bed->dirtHole->activeSelf()) << "filled in by the flowers, or never dug";
    EXPECT_EQ(bed->sprite->gameObject().activeSelf(), !done) << "the hint icon goes once the bed is finished";
    if (done) EXPECT_NEAR(bed->flowers->transform().localScale().x, 0.5f, 1e-3f);
    else EXPECT_TRUE(bed->canShovel);
  }

  // The swing, used empty-handed: the errand drops the can first.
  auto* swing = swingObject->GetComponent<Game::InteractableSwing>();
  ASSERT_TRUE(swing && swing->seat && swing->leaveTrigger && swing->solidCollider);
  // Taken before boarding, which moves the player under the seat; leaving must restore exactly
  // this parent.
  engine::Transform* formerParent = body->transform().parent();
  const int xpBefore = Game::EventManager::Experience::GetTotalXP.Ask().value_or(-1);
  const size_t usesBefore = uses.size();
  engine::Vec3 stoodAt = body->transform().position();
  // While nobody rides, each check refreshes stoodAt, so once boarding is seen it holds the last
  // place the player stood. Reading the position after boarding would give the seat's place
  // instead.
  const auto boarded = [&] {
    if (!swing->player) stoodAt = body->transform().position();
    return autoPlayer.failed() || bool(swing->player);
  };
  ASSERT_TRUE(run.RunUntil(boarded, 120.0)) << "never boarded the swing";
  ASSERT_FALSE(autoPlayer.failed()) << autoPlayer.failure();
  EXPECT_LT(engine::Distance(swing->interactionPos, stoodAt), 0.05f) << "the boarding point is where it stood";
  EXPECT_EQ(body->transform().parent(), &swing->seat->transform());
  // A local position near zero means the player sits at the seat's origin and is carried along by
  // its motion.
  EXPECT_LT(body->transform().localPosition().Length(), 1e-3f);
  EXPECT_TRUE(swing->leaveTrigger->enabled());
  EXPECT_FALSE(swing->solidCollider->enabled());
  const auto* movement = body->GetComponent<Game::MovementController>();
  ASSERT_NE(movement, nullptr);
  EXPECT_FALSE(movement->inputAllowed()) << "no walking while riding";
  const auto* hud = e.FindObjectOfType<Game::UI_HUD>();
  ASSERT_TRUE(hud && hud->bottomOverlay);
  EXPECT_EQ(hud->bottomOverlay->alpha, 0.0f) << "the bottom buttons are hidden";

  run.RunSeconds(1.0);
  EXPECT_GT(engine::AngleBetween(swingObject->transform().localRotation(), engine::Quat::Identity()), 1.0f)
      << "it swings";

  autoPlayer.Visit(*swingObject);  // the rider looks straight ahead at the leave plate and taps E
  // The swing clears its player when the rider gets off, so the same field that signalled boarding
  // signals leaving.
  ASSERT_TRUE(run.RunUntil([&] { return autoPlayer.failed() || !swing->player; }, 10.0)) << "never left the swing";
  ASSERT_FALSE(autoPlayer.failed()) << autoPlayer.failure();
  EXPECT_EQ(body->transform().parent(), formerParent);
  EXPECT_LT(engine::Distance(body->transform().position(), stoodAt), 0.05f) << "back where it boarded";
  EXPECT_FALSE(swing->leaveTrigger->enabled());
  EXPECT_TRUE(swing->solidCollider->enabled());
  EXPECT_TRUE(movement->inputAllowed());
  EXPECT_EQ(hud->bottomOverlay->alpha, 1.0f);
  // The swing gets 0.3 s to settle before its angle is measured, while the player's place and
  // controls are checked at once.
  run.RunSeconds(0.3);
  EXPECT_LT(engine::AngleBetween(swingObject->transform().localRotation(), engine::Quat::Identity()), 0.5f)
      << "back at rest";
  EXPECT_EQ(Game::EventManager::Experience::GetTotalXP.Ask().value_or(-1), xpBefore) << "rides pay nothing";
  // The list still holds the flower bed's reports, so the ride is judged by the size not growing.
  EXPECT_EQ(uses.size(), usesBefore) << "rides report nothing";
  autoPlayer.Resume();
}

}  // namespace
}  // namespace scenarios
