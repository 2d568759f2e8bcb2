// The phone-to-shelf delivery of day 9 in the shipped house, played through the scripted keys and presses of
// delivery_chain.txt: the shop opens on the phone, honey and milk are ordered, the player steps onto the
// delivery spot, the drone leaves the box in front of the shopping shelf, and the box is picked up and
// unpacked onto the shelf; each use completes its step of the day's first task, in order.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/player/pickable_delivery_box.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

std::string ParentName(engine::GameObject* object) {
  engine::Transform* parent = object ? object->transform().parent() : nullptr;
  return parent ? parent->gameObject().name() : "";
}

TEST(DeliveryChain, TheShoppingDayOrdersOnThePhoneAndUnpacksTheDroneDeliveryThroughRealInput) {
  TempDir profile{"house-profile"};
  ASSERT_GE(DayIndex("day10"), 0);
  StartAfterDays(profile.path(), DayIndex("day10"));
  GameRun run(profile.path(), {}, Script("delivery_chain.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::Engine& e = run.engine();
  engine::GameObject* boxObject = e.Find("DeliveryBox");
  ASSERT_NE(boxObject, nullptr);
  auto* box = boxObject->GetComponent<Game::DeliveryBox>();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 39.5; }, 60.0));
  // What was ordered lies on the shelf's spots; what was not stays hidden in the box.
  for (const Game::DeliveryBox::Goods& goods : box->allItems) {
    engine::GameObject* g = goods.obj.get();
    ASSERT_NE(g, nullptr);
    const bool ordered = goods.type == Game::Shopitem::Honey || goods.type == Game::Shopitem::Milk;
    EXPECT_EQ(ParentName(g).substr(0, 4) == "Spot", ordered) << g->name();
    EXPECT_EQ(g->activeSelf(), ordered) << g->name();
  }
  const std::vector<std::string> events = DesignEvents(profile.path());
  int last = -1;
  for (int step = 1; step <= 5; ++step) {
    const int at = IndexOf(events, "Gameplay:Day10:Task1:Step" + std::to_string(step) + ":Complete");
    EXPECT_GT(at, last) << "step " << step;
    last = at;
  }
  EXPECT_GT(IndexOf(events, "Gameplay:Day10:Task1:Complete"), last);
}

}  // namespace
}  // namespace scenarios
