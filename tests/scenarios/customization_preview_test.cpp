// The customization screen's 3D preview in the shipped main menu, through real input: the mother dressed in the
// outfit a tile press buys, her hands for the hand categories, the chosen pet under the menu PetManager's preview
// parent, and the close that shrinks the screen away and puts the preview back.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"
#include "game/characters/pet_manager.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_manager.h"
#include "game/tasks/ui_customization.h"
#include "tests/scenarios/scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

// The live children of `parent` (a removed model stays a child until the end of its frame).
std::vector<std::string> LiveChildren(const engine::GameObject& parent) {
  std::vector<std::string> names;
  for (size_t i = 0; i < parent.transform().childCount(); ++i)
    if (const engine::Transform* child = parent.transform().GetChild(i); child && !child->gameObject().isDestroying())
      names.push_back(child->gameObject().name());
  return names;
}

// False means either that no child has this name or that the child is switched off, so a false
// result alone doesn't prove the child exists. The test therefore also checks for true under the
// same name, as it does with "MomOutfit" before and after the purchase.
bool ActiveChild(const engine::GameObject& parent, std::string_view name) {
  const engine::Transform* child = parent.transform().Find(name);
  return child && child->gameObject().activeSelf();
}

TEST(CustomizationPreview, TheMenuScreenShowsTheWornOutfitTheHandsAndTheChosenPetAndPutsThemAwayOnClose) {
  TempDir profile{"house-profile"};
  MarkLaunchedBefore(profile.path());
  {
    // The inner block ends the store's life before GameRun starts on the same profile, and the
    // flush has written the cash by then.
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("cash", 200);
    ASSERT_TRUE(store.Flush());
  }
  // Each check below runs between two of these presses: 14.5 sees the press at 14, 15.5 the one at
  // 15. Moving a press means moving its runTo as well.
  GameRun run(profile.path(), {},
              "14 press customizeBtn\n15 press Costume_Pink\n16 press CategoryTab1\n17 press petBtn\n"
              "18 press CatA\n19 press customizationClose\n");
  ASSERT_TRUE(run.RunUntilScene(2));
  // Takes a point on the run's clock, not a duration, so the calls must go in ascending order.
  auto runTo = [&](double at) { ASSERT_TRUE(run.RunUntil([&] { return run.now() > at; }, 40.0)); };
  const Game::CustomizationManager* manager = run.engine().FindObjectOfType<Game::CustomizationManager>();
  ASSERT_NE(manager, nullptr);
  // These four belong to the menu scene rather than to the screen, so the pointers taken here
  // serve for the whole test, even after the screen has closed.
  engine::GameObject* mom = manager->momCharacter.get();
  engine::GameObject* hands = manager->momHands.get();
  engine::GameObject* pets = manager->petParent.get();
  engine::GameObject* stand = manager->momCharacterPosition.get();
  ASSERT_TRUE(mom && hands && pets && stand) << "the menu places the preview stage";
  EXPECT_FALSE(mom->activeSelf()) << "nothing previews before the screen opens";

  runTo(14.5);
  // The screen exists only once the press at 14 has opened it, so it can't be looked up with the
  // stage objects above.
  const Game::UI_Customization* screen = run.engine().FindObjectOfType<Game::UI_Customization>();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->rightContainer.get(), nullptr);
  EXPECT_EQ(screen->rightContainer->texture, manager->previewTexture()) << "the right side shows the preview";
  EXPECT_TRUE(mom->activeSelf());
  EXPECT_FALSE(hands->activeSelf()) << "clothes preview the whole mother";
  EXPECT_EQ(mom->transform().parent(), &stand->transform());
  // One preview camera is on at a time, and which one follows the category: the mother's here, the
  // pet's from 17 s.
  EXPECT_TRUE(manager->momPreviewCamera->enabled());
  EXPECT_FALSE(manager->petPreviewCamera->enabled());
  EXPECT_TRUE(ActiveChild(*mom, "MomOutfit"));

  runTo(15.5);
  EXPECT_EQ(Game::UtilityClass::GetItemState("Costume_Pink"), Game::ItemState::Selected);
  EXPECT_TRUE(ActiveChild(*mom, "MomOutfitPink")) << "the bought dress is worn in the preview at once";
  EXPECT_FALSE(ActiveChild(*mom, "MomOutfit"));

  runTo(16.5);
  EXPECT_FALSE(mom->activeSelf()) << "the nails preview the hands";
  EXPECT_TRUE(hands->activeSelf());

  runTo(17.5);
  EXPECT_FALSE(hands->activeSelf());
  EXPECT_TRUE(pets->activeSelf());
  // Comparing the whole list also rules out a second live model: a DogA left behind after the next
  // press would give two names instead of one.
  EXPECT_EQ(LiveChildren(*pets), std::vector<std::string>{"DogA"}) << "the worn (first free) pet previews";
  // Measured from the stand, so the check holds wherever the menu places the stage.
  const engine::Vec3 offset = pets->transform().position() - stand->transform().position();
  EXPECT_NEAR(offset.x, 8.4f, 1e-3f);
  EXPECT_NEAR(offset.y, 22.4f, 1e-3f);
  EXPECT_TRUE(manager->petPreviewCamera->enabled());
  EXPECT_FALSE(manager->momPreviewCamera->enabled());

  runTo(18.5);
  EXPECT_EQ(Game::UtilityClass::GetItemState("CatA"), Game::ItemState::Selected);
  EXPECT_EQ(LiveChildren(*pets), std::vector<std::string>{"CatA"}) << "a tile press swaps the previewed pet";

  // 19.2 falls inside the shrink that the press at 19 starts, and 19.7 falls after it.
  runTo(19.2);
  ASSERT_NE(run.engine().FindObjectOfType<Game::UI_Customization>(), nullptr) << "the screen shrinks before it goes";
  EXPECT_LT(screen->container->transform().localScale().x, 1.0f);
  EXPECT_FALSE(pets->activeSelf()) << "the preview is put away at the press";
  EXPECT_FALSE(manager->petPreviewCamera->enabled());
  runTo(19.7);
  // Looked up afresh because the screen object is expected to be gone, so the earlier pointer must
  // not be read here.
  EXPECT_EQ(run.engine().FindObjectOfType<Game::UI_Customization>(), nullptr);
  EXPECT_FALSE(mom->activeSelf());
  EXPECT_EQ(mom->transform().parent(), &stand->transform()) << "the mother goes back where she stood";
}

}  // namespace
}  // namespace scenarios
