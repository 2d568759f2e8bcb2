// A filling station in the shipped house, played through the scripted keys and
// drags of kitchen_tap.txt on day 4: the player picks up the water bottle,
// fills it at the tap and gets it back filled, which completes the task's step.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/household/interactable_kettle.h"
#include "game/household/interactable_milk_machine.h"
#include "game/household/interactable_sink.h"
#include "game/player/base_interactable.h"
#include "game/player/base_pickable_object.h"
#include "game/player/pickable_baby.h"
#include "game/player/player_interaction_handler.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

TEST(Station, TheWaterTapFillsTheBottleAndCompletesItsStep) {
  TempDir profile{"house-profile"};
  StartAfterDays(profile.path(), 3);  // three days done: day 4
  GameRun run(profile.path(), {}, Script("kitchen_tap.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::GameObject* bottle = run.engine().Find("WaterBottle");
  engine::GameObject* player = run.engine().Find("Player");
  ASSERT_NE(bottle, nullptr);
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 22.5; }));
  ASSERT_NE(bottle->transform().parent(), nullptr);
  EXPECT_EQ(bottle->transform().parent()->gameObject().name(), "DropPos") << "the bottle stands under the tap";
  EXPECT_FALSE(player->GetComponent<Game::PlayerInteractionHandler>()->interactionAllowed()) << "while it fills";
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 26.0; }));
  EXPECT_TRUE(run.log().Contains("Picked up WaterBottle (WaterBottle)"));
  EXPECT_TRUE(run.log().Contains("Used WaterBottle on WaterTap (WaterTap)"));
  auto* item = bottle->GetComponent<Game::BasePickableObject>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemType(), Game::ItemType::FilledWaterBottle);
  ASSERT_NE(bottle->transform().parent(), nullptr);
  EXPECT_EQ(bottle->transform().parent()->gameObject().name(), "HandPropHolder") << "given back into the hand";
  EXPECT_TRUE(player->GetComponent<Game::PlayerInteractionHandler>()->interactionAllowed());
  const std::vector<std::string> events = DesignEvents(profile.path());
  const int picked = IndexOf(events, "Gameplay:Day4:Task1:Step1:Complete");
  const int filled = IndexOf(events, "Gameplay:Day4:Task1:Step2:Complete");
  EXPECT_GE(picked, 0);
  EXPECT_GT(filled, picked) << "the fill completes the task's step";
  EXPECT_GT(IndexOf(events, "Gameplay:Day4:Task1:Complete"), filled);
}

// The handler lets go of the held item after every use of an interaction end point; an object that
// gives the item back to the hand must not be one, or the player holds a bottle the hand no longer knows.
TEST(Station, ObjectsThatHandTheItemBackAreNoEndPointsAndTheBabyIsABabyTarget) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());
  GameRun run(profile.path());
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  run.RunSeconds(1.0);
  int handsBack = 0;
  for (Game::BaseInteractable* object : run.engine().FindObjectsOfType<Game::BaseInteractable>(true)) {
    const bool givesBack = dynamic_cast<Game::InteractableKettle*>(object) ||
                           dynamic_cast<Game::InteractableSink*>(object) ||
                           dynamic_cast<Game::InteractableMilkMachine*>(object);
    if (givesBack) {
      ++handsBack;
      EXPECT_FALSE(object->isInteractionEndPoint) << object->gameObject().name();
    }
    if (object->gameObject().GetComponent<Game::PickableBaby>()) {
      EXPECT_EQ(object->interactableType, Game::InteractionTarget::Baby) << object->gameObject().name();
    }
  }
  EXPECT_GE(handsBack, 1) << "the shipped house has the kettle";
}

}  // namespace
}  // namespace scenarios
