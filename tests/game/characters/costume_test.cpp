// Costumes on a character model: the worn item of each category switches its outfit objects.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/world/material.h"
#include "engine/world/mesh_renderer.h"
#include "game/characters/character_customization.h"
#include "game/core/event_manager.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_catalogue.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {
namespace {

// Clothes is the one category here, with the plain item listed before the sweater; that order
// decides which is worn when both are stored Selected. The catalogue entries are members because
// the tests link them by address and edit them after the model is built.
class CostumeScene : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    plain.itemId = "Dad_Clothes_Default";
    plain.itemType = CustomizationItems::Default;
    sweater.itemId = "FatherChristmas";
    sweater.itemType = CustomizationItems::FatherChristmas;
    clothes.categoryType = CategoryType::Clothes;
    clothes.items = {&plain, &sweater};
    dad.categories = {&clothes};
  }

  // A model with its everyday shirt shown and the sweater hidden, mapped both ways.
  CharacterCustomization& Model() {
    engine::GameObject& root = engine().CreateObject("Dad");
    // Kept inactive until the mappings are filled in, so enabling it starts the delayed
    // application with complete data.
    root.SetActive(false);
    shirt = &engine().CreateObject("Shirt", &root.transform());
    jumper = &engine().CreateObject("Sweater", &root.transform());
    jumper->AddComponent<engine::MeshRenderer>();
    jumper->SetActive(false);
    auto& costume = root.AddComponent<CharacterCustomization>();
    costume.currentCharacter = &dad;
    ItemsMapping wearShirt{CustomizationItems::Default, {shirt}, {jumper}, false, nullptr};
    // The sweater object stands in both the show list and the hide list. It must end up shown, so
    // showing has to take effect after hiding.
    ItemsMapping wearSweater{CustomizationItems::FatherChristmas, {jumper}, {shirt, jumper}, true, &red};
    ItemsMapping stale{CustomizationItems::FatherChristmas, {}, {jumper}, false, nullptr};  // replaced below
    // Clothes is mapped twice and both entries know FatherChristmas. If the first won, its empty
    // show list would leave the shirt on and the sweater hidden.
    costume.customizationMappings = {{CategoryType::Clothes, {wearShirt, stale}},
                                     {CategoryType::Clothes, {wearSweater}}};
    root.SetActive(true);
    return costume;
  }

  CustomizationItemSO plain, sweater;
  CustomizationCategorySO clothes;
  CharacterCustomizationSO dad;
  engine::Material red;
  engine::GameObject* shirt = nullptr;
  engine::GameObject* jumper = nullptr;
};

TEST_F(CostumeScene, TheWornItemShows0Point1GameSecondsAfterEnableAndAtOnceOnApply) {
  UtilityClass::SetItemState("FatherChristmas", ItemState::Selected);
  Model();
  EXPECT_FALSE(jumper->activeSelf());
  // Half a second at scale 0 adds no game time. The next 0.15 s at scale 1 is what passes the 0.1
  // s delay.
  engine().SetTimeScale(0.0f);
  RunSeconds(0.5);
  EXPECT_FALSE(jumper->activeSelf()) << "paused: the delayed application waits";
  engine().SetTimeScale(1.0f);
  RunSeconds(0.15);
  EXPECT_TRUE(jumper->activeSelf()) << "the later mapping wins, and on in both lists ends on";
  EXPECT_FALSE(shirt->activeSelf());
  EXPECT_EQ(jumper->GetComponent<engine::MeshRenderer>()->materialAsset, &red);

  // Both stored Selected: the first in catalogue order is worn.
  UtilityClass::SetItemState("Dad_Clothes_Default", ItemState::Selected);
  // No frame runs before the checks, so the event must apply the costume within the call.
  EventManager::Customization::ApplyCustomization.Raise();
  EXPECT_TRUE(shirt->activeSelf());
  EXPECT_FALSE(jumper->activeSelf());
}

TEST_F(CostumeScene, ACategoryWithoutAWornOrMappedItemKeepsWhatTheModelShows) {
  Model();  // nothing stored: every item counts as Locked
  RunSeconds(0.2);
  EXPECT_TRUE(shirt->activeSelf());
  EXPECT_FALSE(jumper->activeSelf());
  // The stored state is keyed by itemId and the mapping by itemType, so changing the type leaves
  // the item worn but unmapped.
  sweater.itemType = CustomizationItems::Son1;  // worn, but this model has no mapping for it
  UtilityClass::SetItemState("FatherChristmas", ItemState::Selected);
  EventManager::Customization::ApplyCustomization.Raise();
  EXPECT_TRUE(shirt->activeSelf());
  EXPECT_FALSE(jumper->activeSelf());
}

}  // namespace
}  // namespace Game::testing
