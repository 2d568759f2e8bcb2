// Build mode end to end: the shipped catalogue, panel and furniture spots in a
// scene with the UI manager, the cash manager and (for ads) the ad adapter.

#include <gtest/gtest.h>

#include <cmath>

#include "build_mode_test_scene.h"
#include "engine/core/log.h"

namespace Game::testing {
namespace {

// Compares axis by axis with a tolerance of 0.001, since a camera that has been moved by a tween
// need not land on the exact float. A gap of 0.0005 passes, one of 0.002 on a single axis fails.
bool Near(engine::Vec3 a, engine::Vec3 b) {
  return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}

class BuildMode : public BuildModeScene {};

// --- Cash

TEST_F(BuildMode, ACashPurchaseSpendsStoresAndPlacesTheVariant) {
  Start();
  UserPrefs::SetTotalCash(500);
  UI_BuildMode* panel = Open(BuildModeCategoryType::Sofa);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->tiles().size(), 3u);
  EXPECT_EQ(State(BuildItemType::Sofa1), ItemState::Selected) << "the free first look is placed on listing";
  BuildModeCategoryItem* tile = panel->TileOf(BuildItemType::Sofa2);
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->showsCashBadge());

  // With 500 in hand and 350 left afterwards, the shipped price of this variant is 150.
  Tap(*tile);
  RunSeconds(0.5);

  EXPECT_EQ(UserPrefs::totalCash(), 350);
  EXPECT_EQ(State(BuildItemType::Sofa2), ItemState::Selected);
  EXPECT_EQ(State(BuildItemType::Sofa1), ItemState::Unlocked);
  // The default of -1 tells a key that was never written from the stored 0, the value found here
  // for the placed variant.
  EXPECT_EQ(store().GetInt("Sofa2", -1), 0);
  // Exactly one entry: the free first look was placed while the recorder was already listening,
  // and that does not count as a purchase.
  EXPECT_EQ(recorder->purchases, std::vector<BuildItemType>{BuildItemType::Sofa2});
  BuildModeObject* sofa = SpotOf(BuildItemType::Sofa2);
  ASSERT_NE(sofa, nullptr);
  EXPECT_EQ(sofa->ShownItem(), BuildItemType::Sofa2);
  EXPECT_TRUE(tile->isMarkedPlaced());
  EXPECT_FALSE(panel->TileOf(BuildItemType::Sofa1)->isMarkedPlaced());
  EXPECT_EQ(SpotOf(BuildItemType::Table1)->ShownItem(), BuildItemType::Table1) << "another spot is untouched";

  // Switching back to the owned first look is free and swaps the spot again.
  Tap(*panel->TileOf(BuildItemType::Sofa1));
  // Checked without running time, so the switch between owned looks is complete when the tap
  // returns.
  EXPECT_EQ(State(BuildItemType::Sofa1), ItemState::Selected);
  EXPECT_EQ(State(BuildItemType::Sofa2), ItemState::Unlocked);
  EXPECT_EQ(sofa->ShownItem(), BuildItemType::Sofa1);
  EXPECT_EQ(UserPrefs::totalCash(), 350);
}

TEST_F(BuildMode, ACashVariantThePlayerCannotAffordIsOfferedForAnAd) {
  Start();
  // 20 is below the price of 150, so the same tile that shows a cash badge at 500 must show the ad
  // badge instead.
  UserPrefs::SetTotalCash(20);
  UI_BuildMode* panel = Open(BuildModeCategoryType::Sofa);
  ASSERT_NE(panel, nullptr);
  BuildModeCategoryItem* tile = panel->TileOf(BuildItemType::Sofa2);
  EXPECT_TRUE(tile->showsAdBadge());
  EXPECT_FALSE(tile->showsCashBadge());
}

// --- Rewarded ads

struct AdCase {
  const char* name;
  bool fills;
  ItemState sofa3;
  // The look on the spot afterwards: the ad variant after a reward, otherwise the free first look
  // placed when the panel opened.
  BuildItemType shown;
};

class BuildModeAds : public BuildModeScene, public ::testing::WithParamInterface<AdCase> {};

// Without a fill there is no reward, so the variant stays locked, its ad badge stays up and no
// purchase is raised.
TEST_P(BuildModeAds, AnAdVariantIsPlacedOnlyWhenTheRewardArrives) {
  const AdCase& c = GetParam();
  Start({.ads = true, .rewardedFills = c.fills});
  UI_BuildMode* panel = Open(BuildModeCategoryType::Sofa);
  ASSERT_NE(panel, nullptr);
  BuildModeCategoryItem* tile = panel->TileOf(BuildItemType::Sofa3);
  ASSERT_TRUE(tile->showsAdBadge());

  Tap(*tile);
  // Gives the ad time to play through and deliver its reward; both happen on engine time.
  RunSeconds(3.0);

  EXPECT_EQ(State(BuildItemType::Sofa3), c.sofa3);
  EXPECT_EQ(SpotOf(BuildItemType::Sofa3)->ShownItem(), c.shown);
  EXPECT_EQ(tile->isMarkedPlaced(), c.fills);
  EXPECT_EQ(tile->showsAdBadge(), !c.fills);
  EXPECT_EQ(recorder->purchases.size(), c.fills ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildModeAds,
                         ::testing::Values(AdCase{"Fills", true, ItemState::Selected, BuildItemType::Sofa3},
                                           AdCase{"NoFill", false, ItemState::Locked, BuildItemType::Sofa1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reward's handling may not lean on the panel or its tiles, as neither exists when it arrives.
// Storing the state, raising the purchase and changing the spot all have to work without them.
TEST_F(BuildMode, ARewardAfterThePanelIsGoneStillStoresAndRaises) {
  Start({.ads = true, .rewardedFills = true});
  UI_BuildMode* panel = Open(BuildModeCategoryType::Sofa);
  ASSERT_NE(panel, nullptr);
  Tap(*panel->TileOf(BuildItemType::Sofa3));
  // This skips the panel's own close, yet the panel must still be counted down, because Start
  // registers a check that no panel is left counted when the engine ends.
  engine().DestroyImmediate(panel->gameObject());  // gone while the ad plays
  ASSERT_EQ(Panel(), nullptr);

  RunSeconds(3.0);

  EXPECT_EQ(State(BuildItemType::Sofa3), ItemState::Selected);
  EXPECT_EQ(State(BuildItemType::Sofa1), ItemState::Unlocked) << "the earlier look is owned, not placed";
  EXPECT_EQ(recorder->purchases, std::vector<BuildItemType>{BuildItemType::Sofa3});
  EXPECT_EQ(SpotOf(BuildItemType::Sofa3)->ShownItem(), BuildItemType::Sofa3);
}

// --- The HUD's buttons

struct ButtonCase {
  const char* name;
  // Picks the HUD handler to call: true for OnClickBuildModeBtnGeneric, false for
  // OnClickBuildModeBtn.
  bool generic;
  BuildModeCategoryType opens;
};

class BuildModeButtons : public BuildModeScene, public ::testing::WithParamInterface<ButtonCase> {};

// Follows a whole visit from the button: panel, category, flight to the viewpoint, close, and
// flight back to the start with input given back once.
TEST_P(BuildModeButtons, OpenOnACategoryWithTilesAndEnterBuildMode) {
  Start();
  if (GetParam().generic)
    hud->OnClickBuildModeBtnGeneric();
  else
    hud->OnClickBuildModeBtn();
  UI_BuildMode* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->currentSelection(), nullptr);
  EXPECT_EQ(panel->currentSelection()->categoryType, GetParam().opens);
  EXPECT_FALSE(panel->tiles().empty());
  // Checked before any time passes: the pose has to be saved before the camera moves, or the way
  // back would lead to a point of the flight.
  EXPECT_TRUE(controller->hasSavedPose());
  RunSeconds(1.2);
  // The target is asked of the controller rather than written as numbers, so moving a viewpoint in
  // the shipped data does not break the test.
  EXPECT_TRUE(Near(camera->transform().position(),
                   controller->GetCameraTargetTransform(GetParam().opens)->transform().position()));

  panel->OnClickClose();
  RunSeconds(1.0);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_TRUE(Near(camera->transform().position(), kCameraStart));
  EXPECT_EQ(recorder->enableInput, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildModeButtons,
                         ::testing::Values(ButtonCase{"PlainOpensOnTheFirstCategory", false, BuildModeCategoryType::Sofa},
                                           ButtonCase{"TutorialOpensOnTheBabyChair", true,
                                                      BuildModeCategoryType::BabyChair}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The camera

TEST_F(BuildMode, ACategoryWithoutAViewpointIsLoggedAndTheCameraStays) {
  Start();
  // Captured only after the start, so messages from loading cannot satisfy the check.
  LogCapture log;
  controller->MoveCameraToTarget(BuildModeCategoryType::Toilet);  // the house has no toilet spot
  RunSeconds(1.2);
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "no camera viewpoint"));
  EXPECT_TRUE(Near(camera->transform().position(), kCameraStart));
}

TEST_F(BuildMode, LeavingWithoutASavedPoseLeavesTheCameraAndTheInputAlone) {
  Start();
  // Differs both from the origin and from the camera's start, so a jump to either would show.
  const engine::Vec3 elsewhere{2.0f, 1.6f, 1.0f};
  camera->transform().SetPosition(elsewhere);
  controller->ExitBuildMode();
  RunSeconds(0.5);
  EXPECT_TRUE(Near(camera->transform().position(), elsewhere)) << "no zero pose, no stale pose";
  EXPECT_EQ(recorder->enableInput, 0);
  EXPECT_EQ(recorder->showHud, 0);

  // A completed round trip forgets its pose: a second exit changes nothing either.
  controller->EnableBuildMode(BuildModeCategoryType::Table);
  RunSeconds(1.2);
  controller->ExitBuildMode();
  RunSeconds(0.5);
  EXPECT_TRUE(Near(camera->transform().position(), elsewhere));
  EXPECT_FALSE(controller->hasSavedPose());
  // Moved away from the pose of the finished round trip, so a controller that still remembered it
  // would pull the camera back and fail the check.
  camera->transform().SetPosition(kCameraStart);
  controller->ExitBuildMode();
  RunSeconds(0.5);
  EXPECT_TRUE(Near(camera->transform().position(), kCameraStart));
  // The single enable comes from the round trip; the exits before and after it add none.
  EXPECT_EQ(recorder->enableInput, 1);
}

// Opening the panel again while the camera still flies back must not take a point of that flight for
// where the player stood: the camera would end up off the player for good.
TEST_F(BuildMode, EnteringAgainDuringTheReturnStillComesBackToWhereThePlayerStood) {
  Start();
  controller->EnableBuildMode(BuildModeCategoryType::Table);
  RunSeconds(1.2);
  controller->ExitBuildMode();
  RunSeconds(0.1);  // partway back
  // Guards the premise: if the flight back ever took less than 0.1 s, entering again would no
  // longer interrupt it and the rest would prove nothing.
  ASSERT_TRUE(controller->isReturning());
  controller->EnableBuildMode(BuildModeCategoryType::Table);
  RunSeconds(1.2);
  controller->ExitBuildMode();
  RunSeconds(0.5);
  // The second entry began at a point in mid-flight, so only the pose from the first entry leads
  // back here.
  EXPECT_TRUE(Near(camera->transform().position(), kCameraStart));
  EXPECT_FALSE(controller->hasSavedPose());
}

}  // namespace
}  // namespace Game::testing
