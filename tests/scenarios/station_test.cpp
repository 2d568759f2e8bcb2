// Day 4's kitchen stations in the shipped house, played through scripted keys and drags: the water tap
// with the walk to it (kitchen_tap.txt), then every station along the counter (kitchen_stations.txt).

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/household/interactable_kettle.h"
#include "game/household/interactable_milk_machine.h"
#include "game/household/interactable_oven.h"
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

// Day 4's other stations through real presses: the feeder bottle filled at the kettle, the water bottle at
// the tap, milk poured into the glass, an apple pressed in the juicer and the sparking microwave mended with
// the pliers. The steps along the counter are left out: the test stands the player before each item and
// station (kitchen_stations.txt presses and looks).
TEST(Station, DayFoursStationsAreEachUsedThroughRealPresses) {
  TempDir profile{"house-profile"};
  StartAfterDays(profile.path(), 3);  // three days done: day 4
  GameRun run(profile.path(), {}, Script("kitchen_stations.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::GameObject* player = run.engine().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  struct Stand {
    double at;
    float x, z;
  };
  // Facing east along the counter: items stand at its front edge, stations deeper in (the player's capsule
  // stops about 0.35 m short of the counter).
  const Stand stands[] = {{15.5, 9.3f, 1.93f}, {19.0, 9.55f, 2.1f},  {24.5, 9.3f, 3.1f}, {25.5, 9.55f, 2.8f},
                          {34.5, 9.55f, 3.7f},  {35.5, 9.3f, 3.45f}, {42.0, 9.3f, 4.0f}, {43.0, 9.55f, 4.2f},
                          {56.0, 9.43f, 4.95f}, {57.0, 9.55f, 4.75f}};
  for (const Stand& stand : stands) {
    ASSERT_TRUE(run.RunUntil([&] { return run.now() >= stand.at; }, 20.0));
    player->transform().SetPositionAndRotation({stand.x, 0.0f, stand.z}, engine::Quat::Euler({0, 90, 0}));
  }
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 63.0; }, 10.0));
  for (const char* line : {"Used WashedFeeder on Kettle", "Used WaterBottle on WaterTap", "on MilkGlass",
                           "Used Apple on Juicer", "Used Pliers on Microwave"})
    EXPECT_TRUE(run.log().Contains(line)) << line;
  const std::vector<std::string> events = DesignEvents(profile.path());
  int last = -1;
  for (int task = 1; task <= 5; ++task) {
    const std::string done = "Gameplay:Day4:Task" + std::to_string(task) + ":Complete";
    EXPECT_GT(IndexOf(events, done), last) << done << ", after the task before it";
    last = IndexOf(events, done);
  }
  auto* microwave = run.engine().FindObjectOfType<Game::InteractableOven>();
  ASSERT_NE(microwave, nullptr);
  EXPECT_FALSE(microwave->isFaulty) << "mended";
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
