// What makes each carried item itself: type changes, fill state, bites, goods,
// the interfaces that decide whether it can be dropped or thrown.

#include <gtest/gtest.h>

#include <functional>

#include "engine/world/material.h"
#include "engine/world/particle_effect.h"
#include "game/player/pickable_changeables.h"
#include "game/player/pickable_delivery_box.h"
#include "game/player/pickable_simple.h"
#include "items_test_scene.h"

namespace Game::test {
namespace {

// --- What the drop button may do with each item: decided by its interfaces.
struct AbilityCase {
  const char* name;
  // A factory instead of an item, because the table is built before any test scene exists. The
  // test passes in its own scene when it runs.
  std::function<BasePickableObject&(ItemScene&)> make;
  // The three flags are independent of each other: a box can be thrown but not dropped, bread the
  // other way round, and a feeder has all three abilities.
  bool droppable;
  bool throwable;
  bool containable;
};

class ItemAbilities : public ItemScene, public ::testing::WithParamInterface<AbilityCase> {};

// Binds the class and the type now and creates the item when called. The explicit reference return
// type is needed: with plain deduction the lambda would return the item by value instead of the
// one living in the scene.
template <typename T>
std::function<BasePickableObject&(ItemScene&)> Make(ItemType type) {
  return [type](ItemScene& s) -> BasePickableObject& { return s.template Item<T>("Item", type); };
}

TEST_P(ItemAbilities, FollowTheItemsInterfaces) {
  const AbilityCase& c = GetParam();
  // Abilities are read by looking for the interface on the object, so they follow from the item's
  // class. A flag such as canThrow plays no part in this check.
  engine::GameObject& o = c.make(*this).gameObject();
  EXPECT_EQ(o.GetComponent<IDropabble>() != nullptr, c.droppable);
  EXPECT_EQ(o.GetComponent<IThrowable>() != nullptr, c.throwable);
  EXPECT_EQ(o.GetComponent<IContainable>() != nullptr, c.containable);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemAbilities,
    ::testing::Values(AbilityCase{"Box", Make<BoxPickable>(ItemType::MilkBox), false, true, false},
                      AbilityCase{"Milk", Make<PickableMilk>(ItemType::MilkBox), false, true, false},
                      AbilityCase{"Blocks", Make<PickableBlocks>(ItemType::Blocks), true, false, false},
                      AbilityCase{"Bread", Make<PickableBread>(ItemType::PlainBread), true, false, true},
                      AbilityCase{"Feeder", Make<PickableFeeder>(ItemType::WashedFeeder), true, true, true},
                      AbilityCase{"Sushi", Make<PickableSushi>(ItemType::Sushi), true, true, true},
                      AbilityCase{"Cookie", Make<EdibleCookie>(ItemType::Cookie), true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A throwable item with canThrow set flies along the view when released.
TEST_F(ItemScene, AThrowableMugIsThrownAlongTheView) {
  PickableMug& mug = Item<PickableMug>("Mug", ItemType::EmptyMug);
  // Set before the pick-up, so the flag already holds when the drop decides between letting go and
  // throwing.
  mug.canThrow = true;
  PickAimed();
  ASSERT_EQ(handler.HeldObject(), &mug);
  EXPECT_EQ(bus.pickTriggers, 1);
  handler.Drop();
  // The throw is read after a frame has passed. The check asks for a lower bound along z, the
  // direction of the view, so tuning the force does not break it as long as the mug clearly flies.
  engine.Frame(kDt);
  EXPECT_GT(mug.rigidbody()->velocity().z, 5.0f);
}

// --- Type changes that show on the item.
TEST_F(ItemScene, CleanDishesSitLowerWithoutScrapsAndGoHomeDirty) {
  PickableDishes& dishes = Item<PickableDishes>("Dishes", ItemType::DirtyDishes);
  engine::GameObject& top = Child(dishes.gameObject(), "Top");
  engine::GameObject& scrap = Child(dishes.gameObject(), "Scrap");
  // Both parts are wired before the first frame, so they are in place for the item's start-up as
  // well as for the type change.
  dishes._topPlate = &top;
  dishes._trash = {engine::Ref<engine::GameObject>(&scrap)};
  engine.Frame(kDt);

  dishes.ChangeItemType(ItemType::CleanDishes);
  EXPECT_NEAR(top.transform().localPosition().y, PickableDishes::kCleanTopHeight, 1e-5f);
  EXPECT_FALSE(scrap.activeSelf());

  // Cleared so that the single entry below can only come from the reset. Unlike the mug, the
  // dishes do announce their return to the dirty type.
  bus.pickUps.clear();
  dishes.ResetObject();
  EXPECT_EQ(dishes.GetItemType(), ItemType::DirtyDishes);
  EXPECT_NEAR(top.transform().localPosition().y, PickableDishes::kDirtyTopHeight, 1e-5f);
  EXPECT_TRUE(scrap.activeSelf());
  ASSERT_EQ(bus.pickUps.size(), 1u);
  EXPECT_EQ(bus.pickUps[0], ItemType::DirtyDishes);
}

// The coffee machine fills the kitchen mug in the hand: the change is heard as a pick-up of the filled
// mug, and the home reset brings it back empty without a pick-up a task could take for the player's.
TEST_F(ItemScene, AFilledMugIsPickedUpAsFilledAndGoesHomeEmptyAndQuiet) {
  PickableMug& mug = Item<PickableMug>("Mug", ItemType::EmptyMug);
  engine.Frame(kDt);
  mug.ChangeItemType(ItemType::FilledMug);
  EXPECT_EQ(mug.GetItemType(), ItemType::FilledMug);
  // One entry, and it carries the new type: the change of type itself raises the pick-up, as
  // nothing was picked up by hand here.
  ASSERT_EQ(bus.pickUps.size(), 1u);
  EXPECT_EQ(bus.pickUps[0], ItemType::FilledMug);

  bus.pickUps.clear();
  mug.ResetObject();
  EXPECT_EQ(mug.GetItemType(), ItemType::EmptyMug);
  EXPECT_TRUE(bus.pickUps.empty());
}

TEST_F(ItemScene, APressedShirtHangsOnItsHangerAndStaysPressedAtHome) {
  PickableWrinkledShirt& shirt = Item<PickableWrinkledShirt>("Shirt", ItemType::WrinkledTShirt);
  auto& hanger = Child(shirt.gameObject(), "Hanger").AddComponent<engine::MeshRenderer>();
  // Switched off first, so that an enabled renderer later must be the work of the type change.
  hanger.SetEnabled(false);
  shirt._hangerRenderer = &hanger;
  engine.Frame(kDt);
  shirt.ChangeItemType(ItemType::PressedTShirt);
  EXPECT_TRUE(hanger.enabled());
  // The reset keeps the pressed type, while dishes, mugs and bread fall back to their first type.
  // Code that waits for a wrinkled shirt cannot count on a reset to provide one.
  shirt.ResetObject();
  EXPECT_EQ(shirt.GetItemType(), ItemType::PressedTShirt);
  // Changing back by hand shows that the hanger follows the type in both directions.
  shirt.ChangeItemType(ItemType::WrinkledTShirt);
  EXPECT_FALSE(hanger.enabled());
}

TEST_F(ItemScene, ToastTakesTheToastMaterialAndIsPlainBreadAgainAtHome) {
  // Materials are compared by address below, so the bread has to use these very objects, and they
  // are declared before the item that points at them.
  const engine::Material plain("plain"), toast("toast");
  PickableBread& bread = Item<PickableBread>("Bread", ItemType::PlainBread);
  auto& slice = Child(bread.gameObject(), "Slice");
  auto& mesh = slice.AddComponent<engine::MeshRenderer>();
  bread.slice = &slice;
  bread.meshes = {engine::Ref<engine::MeshRenderer>(&mesh)};
  bread.originalMat = &plain;
  bread.toastMat = &toast;
  engine.Frame(kDt);

  bread.ChangeItemType(ItemType::Toast);
  EXPECT_EQ(mesh.materialAsset, &toast);
  EXPECT_TRUE(bus.pickUps.empty());  // a change in the toaster is no pick-up
  ASSERT_FALSE(bus.registered.empty());
  // The last entry is read because the start-up may have registered the bread before. The toast
  // gets an entry in the registry although no pick-up is raised.
  EXPECT_EQ(bus.registered.back(), ItemType::Toast);

  bread.ResetObject();
  EXPECT_EQ(bread.GetItemType(), ItemType::PlainBread);
  EXPECT_EQ(mesh.materialAsset, &plain);
  ASSERT_FALSE(bus.unregistered.empty());
  // The toast entry has to go on the way home, or lookups for toast would still find what is plain
  // bread again.
  EXPECT_EQ(bus.unregistered.back(), ItemType::Toast);
}

TEST_F(ItemScene, CookedSushiIsRegisteredUnderBothTypesUntilHome) {
  PickableSushi& sushi = Item<PickableSushi>("Sushi", ItemType::Sushi);
  engine.Frame(kDt);
  // Drops the entry from the start-up, which lets the next check compare the whole list instead of
  // its end.
  bus.registered.clear();
  sushi.ChangeItemType(ItemType::CookedSushi);
  EXPECT_EQ(bus.registered, std::vector<ItemType>{ItemType::CookedSushi});
  EXPECT_TRUE(bus.pickUps.empty());
  sushi.ResetObject();
  EXPECT_EQ(sushi.GetItemType(), ItemType::Sushi);
  // The whole list again: the cooked type is the one entry removed, so the raw type stayed
  // registered all along and needs no new registration at home.
  EXPECT_EQ(bus.unregistered, std::vector<ItemType>{ItemType::CookedSushi});
  // At home already: nothing more to unregister.
  sushi.ResetObject();
  EXPECT_EQ(bus.unregistered.size(), 1u);
}

TEST_F(ItemScene, TakingSushiOutTwiceTellsItsContainerTwice) {
  PickableSushi& sushi = Item<PickableSushi>("Sushi", ItemType::Sushi);
  int told = 0;
  sushi.SetOnContainedPickUp([&] { ++told; });
  PickAimed();
  EXPECT_EQ(told, 1);
  sushi.ResetObject();  // the base's callback is cleared; the sushi's own is kept
  // The hand has to be free before the second pick-up, since the reset is called on the sushi and
  // not on the handler.
  handler.EmptyHand();
  PickAimed();
  // The count goes 0, 1, 2. Had the reset dropped the sushi's callback, it would have stopped at
  // 1.
  EXPECT_EQ(told, 2);
}

// --- The used or reset item that disappears until a household object shows it.
struct HiddenAtHomeCase {
  const char* name;
  std::function<BasePickableObject&(ItemScene&)> make;
  bool hidden;
};

class HomeVisibility : public ItemScene, public ::testing::WithParamInterface<HiddenAtHomeCase> {};

TEST_P(HomeVisibility, AfterTheHomeReset) {
  BasePickableObject& item = GetParam().make(*this);
  engine.Frame(kDt);
  // The item was neither picked up nor used, so hiding comes from the reset itself. Juice glass
  // and fried egg stay away until something activates them again.
  item.ResetObject();
  EXPECT_EQ(!item.gameObject().activeSelf(), GetParam().hidden);
}

INSTANTIATE_TEST_SUITE_P(Items, HomeVisibility,
                         ::testing::Values(HiddenAtHomeCase{"JuiceGlass", Make<PickableJuiceGlass>(ItemType::JuiceGlass), true},
                                           HiddenAtHomeCase{"FriedEgg", Make<PickableFriedEgg>(ItemType::FriedEgg), true},
                                           HiddenAtHomeCase{"Mug", Make<PickableMug>(ItemType::EmptyMug), false},
                                           HiddenAtHomeCase{"Food", Make<PickableFood>(ItemType::Pizza), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemScene, AUsedJuiceGlassGoesHomeAndDisappears) {
  PickableJuiceGlass& glass = Item<PickableJuiceGlass>("Glass", ItemType::JuiceGlass);
  PickAimed();
  // Used while still in the hand. The glass must be put back at z = 2 as well as hidden, so that
  // it stands in the right place when it is shown again.
  glass.OnUse();
  EXPECT_FALSE(glass.gameObject().activeSelf());
  EXPECT_NEAR(glass.transform().position().z, 2.0f, 1e-4f);
}

TEST_F(ItemScene, AWateringCanUseOnlyPlaysItsShower) {
  PickableWatercan& can = Item<PickableWatercan>("Can", ItemType::WaterCan);
  auto& shower = Child(can.gameObject(), "Shower").AddComponent<engine::ParticleEffect>();
  can.shower = &shower;
  PickAimed();
  // Noted after the pick-up, so the comparison covers the use alone and not a layer change made by
  // picking the can up.
  const int handLayer = can.gameObject().layer();
  can.OnUse();
  EXPECT_TRUE(shower.isPlaying());
  EXPECT_EQ(can.gameObject().layer(), handLayer);
}

TEST_F(ItemScene, UsingABasketballOnAnythingSendsItHomeFreeToRoll) {
  PickableBasketball& ball = Item<PickableBasketball>("Ball", ItemType::Basketball);
  PickAimed();
  handler.Drop();
  ball.transform().SetPosition({3, 1, 3});
  // The ball answers to the item type in the event; the target is None and does not matter. It
  // returns with a body that moves and a collider that is on, so it can roll and be picked up
  // again.
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::Basketball, InteractionTarget::None);
  EXPECT_NEAR(ball.transform().position().z, 2.0f, 1e-4f);
  EXPECT_FALSE(ball.rigidbody()->isKinematic());
  EXPECT_TRUE(ball.collider()->enabled());
  // Other items' uses leave it alone.
  ball.transform().SetPosition({3, 1, 3});
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::Pizza, InteractionTarget::None);
  EXPECT_NEAR(ball.transform().position().z, 3.0f, 1e-4f);
}

TEST_F(ItemScene, ACookieIsEatenBiteByBiteAndIsWholeAgainAtHome) {
  EdibleCookie& cookie = Item<EdibleCookie>("Cookie", ItemType::Cookie);
  std::vector<engine::GameObject*> parts;
  for (int i = 0; i < 3; ++i) {
    parts.push_back(&Child(cookie.gameObject(), "Bite" + std::to_string(i)));
    cookie.bites.emplace_back(parts.back());
  }
  engine.Frame(kDt);
  // Calls one to three each hide a part and raise the count. The fourth meets a count of 3 with
  // three parts, so it must neither raise the count nor reach past the end of the list.
  for (int i = 0; i < 4; ++i) cookie.TakeBite();  // the fourth finds nothing left
  EXPECT_EQ(cookie.bitesCount(), 3);
  for (auto* p : parts) EXPECT_FALSE(p->activeSelf());
  cookie.ResetObject();
  EXPECT_EQ(cookie.bitesCount(), 0);
  for (auto* p : parts) EXPECT_TRUE(p->activeSelf());
}

TEST_F(ItemScene, AFeederTellsItsContainerOnEveryPickUpUntilHome) {
  PickableFeeder& feeder = Item<PickableFeeder>("Feeder", ItemType::WashedFeeder);
  int told = 0;
  feeder.SetOnContainedPickUp([&] { ++told; });
  PickAimed();
  EXPECT_EQ(told, 1);
  feeder.ResetObject();
  // The stored callback is empty after the reset, unlike the sushi's, so a container has to set it
  // again when it next takes the feeder.
  EXPECT_FALSE(feeder.OnContainedPickUp());
}

// --- Delivery box: filled from the shop, kept while its task runs.
TEST_F(ItemScene, ADeliveryBoxShowsItsGoodsAndGoesHomeEmptyOnlyOnceUsed) {
  DeliveryBox& box = Item<DeliveryBox>("Box", ItemType::EmptyBox);
  engine::GameObject& honey = Child(box.gameObject(), "Honey");
  engine::GameObject& milk = Child(box.gameObject(), "Milk");
  honey.SetActive(false);
  milk.SetActive(false);
  box.allItems = {{Shopitem::Honey, engine::Ref<engine::GameObject>(&honey)},
                  {Shopitem::Milk, engine::Ref<engine::GameObject>(&milk)}};
  engine.Frame(kDt);

  // An item without an entry in allItems is passed over and does not keep the honey from showing.
  const std::vector<Shopitem> bought{Shopitem::Honey, Shopitem::Apple};  // no object for apples
  box.SetItems(bought);
  EXPECT_TRUE(honey.activeSelf());
  EXPECT_FALSE(milk.activeSelf());
  EXPECT_EQ(box.GetItemType(), ItemType::DeliveryBox);
  // This flag guards the goods: while it is set, a reset leaves the box alone.
  EXPECT_TRUE(box.isTaskActive);

  box.transform().SetPosition({4, 0, 4});
  box.ResetObject();  // an open delivery stays where it lies
  EXPECT_NEAR(box.transform().position().x, 4.0f, 1e-4f);

  // Using the box closes the delivery. The order matters: the same reset call that did nothing
  // before now brings the box home, hides the honey and returns the type to an empty box.
  EventManager::Interactions::ItemUseEvent.Raise(ItemType::DeliveryBox, InteractionTarget::None);
  EXPECT_FALSE(box.isTaskActive);
  box.ResetObject();
  EXPECT_NEAR(box.transform().position().z, 2.0f, 1e-4f);
  EXPECT_FALSE(honey.activeSelf());
  EXPECT_EQ(box.GetItemType(), ItemType::EmptyBox);
}

}  // namespace
}  // namespace Game::test
