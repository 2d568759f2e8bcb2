// The appliances of the kitchen island in the shipped house, played through the scripted keys and drags
// of kitchen_island.txt on day 6: the bread is toasted and left on the toaster, the egg fried in the pan,
// the water jug set on the dispenser, the baby's bottle warmed and given back, the dishes washed and given
// back, and each use completes its task's step; then the morning's delivery is unpacked onto the shopping
// shelf and the basketball thrown through the hoop.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/player/base_pickable_object.h"
#include "game/player/player_interaction_handler.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

Game::ItemType TypeOf(engine::GameObject* object) {
  auto* item = object ? object->GetComponent<Game::BasePickableObject>() : nullptr;
  return item ? item->GetItemType() : Game::ItemType::None;
}

std::string ParentName(engine::GameObject* object) {
  engine::Transform* parent = object ? object->transform().parent() : nullptr;
  return parent ? parent->gameObject().name() : "";
}

TEST(KitchenIsland, DaySixUsesEveryApplianceThroughRealInput) {
  TempDir profile{"house-profile"};
  StartAfterDays(profile.path(), 5);  // five days done: day 6
  GameRun run(profile.path(), {}, Script("kitchen_island.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::Engine& e = run.engine();
  engine::GameObject* bread = e.Find("ToasterBread");
  engine::GameObject* player = e.Find("Player");
  ASSERT_NE(player, nullptr);
  // The warmed bottle and the washed dishes come back into the hand (each is put down again afterwards).
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 54.3; }, 60.0));
  engine::GameObject* bottle = e.Find("MilkBottle");
  EXPECT_EQ(TypeOf(bottle), Game::ItemType::MilkFilledBottle);
  EXPECT_EQ(ParentName(bottle), "HandPropHolder");
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 65.0; }));
  engine::GameObject* dishes = e.Find("IslandDishes");
  EXPECT_EQ(TypeOf(dishes), Game::ItemType::CleanDishes);
  EXPECT_EQ(ParentName(dishes), "HandPropHolder");
  engine::GameObject* ball = e.Find("HoopBall");
  engine::GameObject* ring = e.Find("HoopRing");
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(ring, nullptr);
  float closest = 1e9f;
  ASSERT_TRUE(run.RunUntil([&] {
    closest = std::min(closest, (ball->transform().position() - ring->transform().position()).Length());
    return run.now() >= 95.0;
  }, 30.0));
  EXPECT_EQ(TypeOf(bread), Game::ItemType::Toast);
  EXPECT_EQ(ParentName(bread), "") << "the toast waits on the toaster";
  EXPECT_EQ(ParentName(e.Find("WaterJug")), "BottleSpot") << "the jug waits on the dispenser";
  for (const char* goods : {"DeliveredHoney", "DeliveredMilk", "DeliveredBread"}) {
    engine::GameObject* g = e.Find(goods);
    ASSERT_NE(g, nullptr) << goods;
    EXPECT_EQ(ParentName(g).substr(0, 4), "Spot") << goods << " lies on the shopping shelf";
  }
  EXPECT_LT(closest, 0.2f) << "the ball went through the ring";
  const std::vector<std::string> events = DesignEvents(profile.path());
  // Breakfast (the toast and the egg), the jug and the bottle, the dishes, the delivery and the ball, in the
  // day's order: each task's last use completes it.
  const int lastSteps[] = {4, 4, 2, 2, 2};
  int last = -1;
  for (int task = 1; task <= 5; ++task) {
    const std::string prefix = "Gameplay:Day6:Task" + std::to_string(task);
    const int used = IndexOf(events, prefix + ":Step" + std::to_string(lastSteps[task - 1]) + ":Complete");
    EXPECT_GT(used, last) << prefix;
    EXPECT_GT(IndexOf(events, prefix + ":Complete"), used) << prefix;
    last = used;
  }
}

}  // namespace
}  // namespace scenarios
