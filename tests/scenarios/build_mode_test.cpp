// Build mode in the shipped gameplay scene: every category the panel lists has
// a camera viewpoint and a furniture spot that holds each of its variants, the
// spot shows its default look on a fresh profile, and placing another variant
// swaps the look in the house.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/tasks/build_mode_assets.h"
#include "game/tasks/build_mode_controller.h"
#include "game/tasks/build_mode_object.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using Game::BuildModeObject;

TEST(BuildModeInTheHouse, EveryCategoryHasAViewpointAndASpotThatShowsThePlacedVariant) {
  TempDir profile{"house-profile"};
  StartAfterDays(profile.path(), 2);
  GameRun run(profile.path());
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  run.RunSeconds(1.0);
  auto* controller = run.engine().FindObjectOfType<Game::BuildModeController>();
  ASSERT_NE(controller, nullptr);
  const std::vector<BuildModeObject*> spots = run.engine().FindObjectsOfType<BuildModeObject>();
  ASSERT_FALSE(controller->buildModeCategoryTypes.empty());

  for (const Game::BuildModeCategorySO* category : controller->buildModeCategoryTypes) {
    SCOPED_TRACE(engine::EnumName(category->categoryType));
    ASSERT_GE(category->categoryData.size(), 2u) << "a category offers a choice";
    EXPECT_NE(controller->GetCameraTargetTransform(category->categoryType), nullptr) << "the camera flies there";
    const auto spot = std::ranges::find_if(spots, [&](const BuildModeObject* s) {
      return std::ranges::all_of(category->categoryData, [&](const auto& variant) { return s->Holds(variant.key); });
    });
    ASSERT_NE(spot, spots.end()) << "one spot shows every variant";
    for (const auto& entry : (*spot)->items) EXPECT_NE(entry.object.get(), nullptr) << engine::EnumName(entry.key);

    const Game::BuildItemType first = category->categoryData.front().key, last = category->categoryData.back().key;
    EXPECT_EQ((*spot)->ShownItem(), first) << "a fresh profile shows the default look";
    Game::BuildItemStates::Place(*category, last);
    Game::EventManager::BuildMode::OnPurchase.Raise(last);
    EXPECT_EQ((*spot)->ShownItem(), last);
    engine::GameObject* defaultLook = (*spot)->items.front().object.get();
    ASSERT_NE(defaultLook, nullptr);
    EXPECT_FALSE(defaultLook->activeSelf()) << "the default look makes way";
  }
}

}  // namespace
}  // namespace scenarios
