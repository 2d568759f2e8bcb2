// The containers, the placement spots, the shopping shelf and the hoop beyond
// their use timelines: what fills the grocery bag, the letter box with an item
// in the hand, the hop times of an unpacking, the hoop's aim collider and the
// per-item resets of the spots the player keeps control at.

#include "engine/core/log.h"
#include "game/core/task_assets.h"
#include "game/core/toast.h"
#include "game/household/interactable_containers.h"
#include "game/household/interactable_hoop.h"
#include "game/household/interactable_letter_box.h"
#include "game/household/interactable_placement_spots.h"
#include "game/household/interactable_shopping_shelf.h"
#include "game/minigames/fruit_basket.h"
#include "game/player/pickable_delivery_box.h"
#include "game/player/pickable_generic.h"
#include "game/player/pickable_simple.h"
#include "station_scene.h"

namespace Game::test {
namespace {

// One order of filling the bag. The name becomes the test's suffix, placed lists the items in the
// order they go in, and full tells whether the bag should have changed its type by the end.
struct BagCase {
  const char* name;
  std::vector<ItemType> placed;
  bool full;
};

class GroceryBagFill : public StationScene, public ::testing::WithParamInterface<BagCase> {};

// The bag requires an apple and a milk box. Two apples make as many items as are required but
// leave the milk missing, so counting alone must not fill the bag. The order of placing must not
// matter either, which the two mixed cases cover.
TEST_P(GroceryBagFill, FullOnlyOnceEveryRequiredItemIsIn) {
  auto& bag = Station<InteractableGroceryBag>("Bag", InteractionTarget::EmptyGroceryBag, {ItemType::Apple, ItemType::MilkBox});
  bag.gameObject().AddComponent<engine::Rigidbody>().SetUseGravity(false);
  // The same object is both the station that takes items and an item itself. Its own type, read
  // through this component, is what turns from empty to filled.
  auto& asItem = bag.gameObject().AddComponent<GenericBaseChangeable>();
  asItem.pickableData = Data(ItemType::EmptyGroceryBag);
  int n = 0;
  for (ItemType type : GetParam().placed) {
    // Names come from a counter and not from the type, because a case may place the same type
    // twice.
    HoldAndUse(Item<GenericBasePickable>("Item" + std::to_string(n++), type));
    // Lets one placing finish before the next item is taken in hand.
    RunFor(1.0);
  }
  EXPECT_EQ(asItem.GetItemType(), GetParam().full ? ItemType::FilledGroceryBag : ItemType::EmptyGroceryBag);
  // Compares whole vectors, so order and duplicates count: two apples must be stored as two
  // entries, even though the bag is not full.
  EXPECT_EQ(bag.containedItems, GetParam().placed);
}

// The last argument names each case by its string instead of its index. GoogleTest needs these
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Orders, GroceryBagFill,
                         ::testing::Values(BagCase{"AppleThenMilk", {ItemType::Apple, ItemType::MilkBox}, true},
                                           BagCase{"MilkThenApple", {ItemType::MilkBox, ItemType::Apple}, true},
                                           BagCase{"TwoApples", {ItemType::Apple, ItemType::Apple}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A task empties the bag only when its last step targets the bag. The task that must change
// nothing is raised first, while there is still an apple to lose.
TEST_F(StationScene, TheBagsTaskActivatedAgainCountsFromZero) {
  auto& bag = Station<InteractableGroceryBag>("Bag", InteractionTarget::EmptyGroceryBag, {ItemType::Apple});
  engine.RunFrames(2, kDt);
  // Filled directly, without placing an item, since only the reset is under test here.
  bag.containedItems = {ItemType::Apple};
  TaskData elsewhere, intoTheBag;
  elsewhere.interactionTarget = InteractionTarget::Toaster;
  intoTheBag.interactionTarget = InteractionTarget::EmptyGroceryBag;
  Task other, bagTask;
  other.taskData = {&intoTheBag, &elsewhere};  // the bag only as an earlier step
  bagTask.taskData = {&elsewhere, &intoTheBag};
  EventManager::Tasks::OnTaskActivated.Raise(other);
  EXPECT_EQ(bag.containedItems.size(), 1u);
  EventManager::Tasks::OnTaskActivated.Raise(bagTask);
  EXPECT_TRUE(bag.containedItems.empty());
}

// Two visits to the same box. With a cookie in the hand it only shows the toast, and neither input
// nor letter is touched. With an empty hand, input is back after 0.5 s and the letter is held.
TEST_F(StationScene, TheLetterBoxAsksToDropWhateverIsHeldAndHandsTheLetterToAnEmptyHand) {
  auto& box = Station<InteractableLetterBox>("LetterBox", InteractionTarget::None, {});
  box.hasIdleAction = true;
  box.lid = &Object("Flap", {0, 0.2f, 0}, &box.transform());
  auto& letter = Item<GenericBasePickable>("Letter", ItemType::Letter);
  box.letter = &letter;
  auto& cookie = Item<GenericBasePickable>("Cookie", ItemType::Cookie);
  HoldAndUse(cookie);
  RunFor(1.0);
  Toast& toast = Toast::current(engine);
  EXPECT_TRUE(toast.isShowing());
  EXPECT_EQ(toast.text(), "Drop Item To Interact");
  EXPECT_TRUE(bus.Of("input off").empty()) << "nothing else happens";
  EXPECT_EQ(handler->heldObject(), static_cast<IPickable*>(&cookie));
  EXPECT_NE(letter.transform().parent(), &holder.transform());
  // Makes 2.0 s since the attempt, past the toast's 1.5 s; the check at 1.0 s fell inside it.
  RunFor(1.0);
  EXPECT_FALSE(toast.isShowing()) << "shown for 1.5 s";

  handler->Drop();
  cookie.gameObject().SetActive(false);  // out of the aim
  handler->hand = &hands;
  RunFor(1.0);
  // There is no item to pass to HoldAndUse this time, so the press is made by hand and the bus
  // clock is set to zero just before it. The 0.5 s below counts from here.
  bus.origin = engine.time().time;
  handler->Interaction(true);
  RunFor(1.0);
  EXPECT_EQ(handler->heldObject(), static_cast<IPickable*>(&letter)) << "the letter is in the hand";
  ASSERT_EQ(bus.Of("input on").size(), 1u);
  EXPECT_NEAR(bus.Of("input on")[0].at, 0.5, 0.08);
  EXPECT_TRUE(bus.Of("use").empty()) << "the letter box reports no use";
}

// Goods hop from 0.4 s, 0.1 s apart, and land 0.3 s later; an unbought one takes no spot.
TEST_F(StationScene, ADeliveryOfThreeHopsOneByOne) {
  // Four goods, of which number 1 is inactive and so not bought. The other three start at 0.4, 0.5
  // and 0.6 s and land at 0.7, 0.8 and 0.9 s, on spots 0, 1 and 2.
  auto& shelf = Station<InteractableShoppingShelf>("Shelf", InteractionTarget::DeliveryShelf, {ItemType::DeliveryBox});
  for (int i = 0; i < 4; ++i) shelf.points.emplace_back(&Object("Spot" + std::to_string(i), {0.2f * i, 0.1f, 0}, &shelf.transform()));
  auto& box = Item<DeliveryBox>("Box", ItemType::DeliveryBox);
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& goods = Object("Goods" + std::to_string(i), {}, &box.transform());
    goods.AddComponent<engine::BoxCollider>().SetEnabled(false);
    bodies.push_back(&goods.AddComponent<engine::Rigidbody>());
    // Goods start kinematic and are released on landing, so the change to non-kinematic is what
    // the loop below takes as the moment of landing.
    bodies.back()->SetIsKinematic(true);
    goods.SetActive(i != 1);
    box.allItems.push_back({Shopitem::Honey, &goods});
  }
  HoldAndUse(box);
  // -1 means not landed yet. It also makes the loop keep the first landing time, since a value of
  // 0 or more is not written again.
  std::vector<double> landed(4, -1.0);
  // Steps frame by frame instead of using RunFor, because a landing has to be noticed in the frame
  // where it happens.
  while (bus.now() < 2.0) {
    engine.Frame(kDt);
    for (size_t i = 0; i < 4; ++i)
      if (landed[i] < 0 && !bodies[i]->isKinematic()) landed[i] = bus.now();
  }
  std::vector<double> swooshes;
  // The bus records every kind of sound, so the swooshes are picked out first; each one marks the
  // start of a hop.
  for (const auto& [effect, at] : bus.sounds)
    if (effect == SoundEffect::Swoosh) swooshes.push_back(at);
  ASSERT_EQ(swooshes.size(), 3u);
  // One row per hop: its start, then its landing.
  const double kinds[3][2] = {{0.4, 0.7}, {0.5, 0.8}, {0.6, 0.9}};
  // Maps the hop number to the goods' index, passing over the unbought number 1. Hop 1, for
  // example, is goods 2 and lands on spot 1, so the gap in the goods leaves no gap on the shelf.
  const size_t goods[3] = {0, 2, 3};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(swooshes[k], kinds[k][0], 0.05) << "swoosh " << k;
    EXPECT_NEAR(landed[goods[k]], kinds[k][1], 0.05) << "landing " << k;
    EXPECT_EQ(bodies[goods[k]]->transform().parent(), &shelf.points[k]->transform()) << "the next free spot";
  }
  EXPECT_LT(landed[1], 0) << "not bought: stays in the box";
  ASSERT_EQ(bus.Of("input on").size(), 1u);
  // Input returns with the first landing at 0.7 s, while the last goods are still on their way
  // until 0.9 s.
  EXPECT_NEAR(bus.Of("input on")[0].at, 0.7, 0.05);
}

// Running out of spots must neither lose goods nor read past the end of points: all three end
// under the single spot, and the log gives both counts.
TEST_F(StationScene, GoodsBeyondTheSpotsGoOnTheLastOneWithAWarning) {
  auto& shelf = Station<InteractableShoppingShelf>("Shelf", InteractionTarget::DeliveryShelf, {ItemType::DeliveryBox});
  shelf.points.emplace_back(&Object("OnlySpot", {0, 0.1f, 0}, &shelf.transform()));
  auto& box = Item<DeliveryBox>("Box", ItemType::DeliveryBox);
  for (int i = 0; i < 3; ++i) box.allItems.push_back({Shopitem::Honey, &Object("Goods" + std::to_string(i), {}, &box.transform())});
  HoldAndUse(box);
  // Longer than the 0.9 s at which a third item lands, so every hop is over.
  RunFor(1.5);
  for (const DeliveryBox::Goods& g : box.allItems) EXPECT_EQ(g.obj->transform().parent(), &shelf.points[0]->transform());
  EXPECT_TRUE(log->Contains("3 goods for 1 spots"));
}

// A bucket is unpacked fruit by fruit, active or not, and reported as the full bucket it became.
TEST_F(StationScene, AFullFruitBucketIsUnpackedFruitByFruit) {
  using namespace MiniGames::FruitPlucking;
  auto& shelf = Station<InteractableShoppingShelf>("Shelf", InteractionTarget::DeliveryShelf,
                                                   {ItemType::DeliveryBox, ItemType::FilledFruitBucket});
  for (int i = 0; i < 3; ++i) shelf.points.emplace_back(&Object("Spot" + std::to_string(i), {0.2f * i, 0.1f, 0}, &shelf.transform()));
  auto& bucket = Item<FruitBasket>("Bucket", ItemType::FruitsBucket);
  // Set before any fruit goes in, because the bucket turns into a filled one when this count is
  // reached.
  bucket.requiredFruits = 2;
  std::vector<PluckableFruit*> fruits;
  for (int i = 0; i < 2; ++i) {
    fruits.push_back(&Object("Fruit" + std::to_string(i), {-1.5f, 1.2f, 0}).AddComponent<PluckableFruit>());
    bucket.AddFruit(*fruits.back());
  }
  // An inactive delivery item stays in its box, but an inactive fruit must still be moved to the
  // shelf. Hiding one of the two tells these rules apart.
  fruits[1]->gameObject().SetActive(false);
  ASSERT_EQ(bucket.GetItemType(), ItemType::FilledFruitBucket) << "the second fruit fills it";
  HoldAndUse(bucket);
  RunFor(1.0);
  const std::vector<Raise> uses = bus.Of("use");
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].item, ItemType::FilledFruitBucket);
  for (size_t i = 0; i < fruits.size(); ++i)
    EXPECT_EQ(fruits[i]->transform().parent(), &shelf.points[i]->transform()) << "fruit " << i;
  ASSERT_EQ(bus.Of("input on").size(), 1u);
  EXPECT_NEAR(bus.Of("input on")[0].at, 0.6, 0.05);
  EXPECT_FALSE(bucket.gameObject().activeSelf()) << "the bucket vanishes";
}

// Picked-up ball: aimable; dropped or used anywhere: not; another item changes nothing.
TEST_F(StationScene, TheHoopIsAimableOnlyWhileTheBallIsHeld) {
  auto& hoop = Station<InteractableHoop>("Hoop", InteractionTarget::BasketBallHoop, {ItemType::Basketball});
  auto* aim = hoop.gameObject().GetComponent<engine::Collider>();
  hoop.collider = aim;
  engine.RunFrames(2, kDt);
  struct Step {
    std::function<void()> raise;
    bool aimable;
  };
  using EI = EventManager::Interactions;
  const Step steps[] = {
      {[] { EI::ItemPickUpEvent.Raise(ItemType::Cookie); }, true},  // the scene state stays
      {[] { EI::ItemDropEvent.Raise(ItemType::Basketball); }, false},
      {[] { EI::ItemPickUpEvent.Raise(ItemType::Cookie); }, false},
      {[] { EI::ItemPickUpEvent.Raise(ItemType::Basketball); }, true},
      {[] { EI::ItemDropEvent.Raise(ItemType::Cookie); }, true},
      {[] { EI::ItemUseEvent.Raise(ItemType::Basketball, InteractionTarget::Son); }, false},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].raise();
    EXPECT_EQ(aim->enabled(), steps[i].aimable) << "step " << i;
  }
}

// The throw swooshes at 0 s and the score sounds at 0.5 s. Afterwards the ball has no parent and
// is under physics again.
TEST_F(StationScene, TheBallScoresHalfASecondAfterTheThrow) {
  auto& hoop = Station<InteractableHoop>("Hoop", InteractionTarget::BasketBallHoop, {ItemType::Basketball});
  hoop.hoopPos = &Object("Ring", {0, 2.5f, 1.5f});
  hoop.collider = hoop.gameObject().GetComponent<engine::Collider>();
  auto& ball = Item<PickableBasketball>("Ball", ItemType::Basketball);
  HoldAndUse(ball);
  RunFor(1.0);
  // Asks for at least two sounds, so others may come between; only the first and the last are
  // checked. It is an ASSERT because indexing an empty list would be undefined.
  ASSERT_GE(bus.sounds.size(), 2u);
  EXPECT_EQ(bus.sounds[0].first, SoundEffect::Swoosh);
  EXPECT_NEAR(bus.sounds[0].second, 0.0, 0.02);
  EXPECT_EQ(bus.sounds.back().first, SoundEffect::BallScore);
  EXPECT_NEAR(bus.sounds.back().second, 0.5, 0.05);
  EXPECT_FALSE(hoop.collider->enabled()) << "used: the hoop is no longer aimable";
  EXPECT_EQ(ball.transform().parent(), nullptr);
  EXPECT_FALSE(ball.rigidbody()->isKinematic()) << "falls through the ring";
}

// The spots that leave the item to be taken again: taken back before its reset, the item stays in the hand;
// placed again, only the new placement's reset sends it home.
struct SpotCase {
  // A placement spot to test. build sets up the station in the running fixture, reset is its delay
  // in seconds, and spot must be the very name build gives to the drop point, as the test looks it
  // up by that string.
  const char* name;
  double reset;
  std::function<void(StationScene&)> build;
  ItemType held;
  const char* spot;
};

class SpotResets : public StationScene, public ::testing::WithParamInterface<SpotCase> {};

// With R as the reset, the item is placed, taken back after 1 s and held until R + 1, past the
// first reset. Placed again, it must still lie there at R - 2 and be gone at R + 1. R therefore
// has to be well above 2 s, or the middle check would come before the item has reached the spot.
TEST_P(SpotResets, AResetNeverMovesAnItemThatIsInTheHand) {
  const SpotCase& c = GetParam();
  c.build(*this);
  auto& item = Item<GenericContainable>("Held", c.held);
  // Can only be looked up after build has run, since build creates the spot.
  engine::Transform& spot = named.at(c.spot)->transform();
  HoldAndUse(item);
  RunFor(1.0);
  ASSERT_EQ(item.transform().parent(), &spot);
  // Picks the item up directly through the handler, so the test does not depend on aiming at it on
  // its spot.
  handler->PickItem(item, item.gameObject());
  RunFor(c.reset);
  EXPECT_EQ(handler->heldObject(), static_cast<IPickable*>(&item)) << "past its reset: still in the hand";
  EXPECT_EQ(item.transform().parent(), &holder.transform());

  HoldAndUse(item);
  RunFor(c.reset - 2.0);
  EXPECT_EQ(item.transform().parent(), &spot) << "no older reset fired";
  RunFor(3.0);
  EXPECT_NE(item.transform().parent(), &spot) << "home after its own reset";
}

// The delays come from the stations' own constants, so the waits follow when a constant changes.
// The lambdas are not members of the fixture, so the Station and Object they call must be public
// there.
INSTANTIATE_TEST_SUITE_P(
    Spots, SpotResets,
    ::testing::Values(
        SpotCase{"GroceryShelf", InteractableGroceryShelf::kResetSeconds,
                 [](StationScene& s) {
                   auto& shelf = s.Station<InteractableGroceryShelf>("Shelf", InteractionTarget::GroceryShelf,
                                                                     {ItemType::ShoppingBag});
                   shelf.groceryDropPoint = &s.Object("BagSpot", {0, 0.1f, 0}, &shelf.transform());
                 },
                 ItemType::ShoppingBag, "BagSpot"},
        SpotCase{"ClothesBasket", InteractableClothesBasket::kResetSeconds,
                 [](StationScene& s) {
                   auto& basket = s.Station<InteractableClothesBasket>("Basket", InteractionTarget::ClothesBasket,
                                                                       {ItemType::TShirt});
                   basket.shirtDropPoint = &s.Object("ShirtSpot", {0, 0.1f, 0}, &basket.transform());
                 },
                 ItemType::TShirt, "ShirtSpot"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game::test
