// The meta-progression panels played in the shipped scenes: the experience road, the shop and selfie mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/render_texture.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/core/toast.h"
#include "game/core/user_prefs.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_manager.h"
#include "game/meta/selfie_mode.h"
#include "game/tasks/ui_customization.h"
#include "game/tasks/ui_shop.h"
#include "game/tasks/ui_xp_road.h"
#include "game/tasks/xp_reward_item.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_selfie_mode.h"
#include "tests/scenarios/scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

// The lines of a script under tests/scenarios/scripts/ timed before `end` (comments and blank lines dropped).
std::string ScriptBefore(const std::string& name, double end) {
  std::istringstream in(Script(name));
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    double at = 0;
    if (line.empty() || line[0] == '#' || !(fields >> at) || at >= end) continue;
    out += line + "\n";
  }
  return out;
}

// Through real input on a first launch: the coffee task of day 1 takes the player to level 2, the experience bar
// opens the road, which shows its eight levels and unlocks the reward of level 1 as the worn item of its category.
TEST(XpRoad, ALevelUpInPlayUnlocksItsRewardOnTheRoadTheBarOpens) {
  TempDir profile{"house-profile"};
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("Experience", 90);  // level 1 needs 125
    ASSERT_TRUE(store.Flush());
  }
  // Day 1 up to its first task: the coffee (about 26 s, 3 s at the machine) takes the player to level 2 two
  // seconds later, the bar's tutorial points at it and the press opens the road.
  GameRun run(profile.path(), {}, ScriptBefore("day1.txt", 22.5) + "30 press ExperienceBar\n");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  Game::UI_XpRoad* road = nullptr;
  ASSERT_TRUE(run.RunUntil([&] { return (road = run.engine().FindObjectOfType<Game::UI_XpRoad>()) != nullptr; }, 30.0))
      << "the experience bar never opened the road";
  EXPECT_EQ(run.engine().time().timeScale, 0.0f) << "the road pauses the game";
  engine::Ref<Game::UI_XpRoad> live(road);
  ASSERT_TRUE(run.RunUntil([&] { return live && live->xpRewardBtn->interactable; }, 10.0)) << "the animation never ended";

  ASSERT_EQ(live->allItems.size(), 8u);
  EXPECT_EQ(live->allItems[0]->targetXp, 125);
  EXPECT_EQ(live->allItems[3]->targetXp, 125 + 150 + 175 + 200) << "level 4 needs 25 x 4 + 100";
  EXPECT_TRUE(live->allItems[0]->isUnlocked);
  EXPECT_FALSE(live->allItems[1]->isUnlocked);
  EXPECT_EQ(live->xpLvlTxt->text, "2");
  EXPECT_GT(live->roadFill->fillAmount, 1.0f / 8.0f);
  EXPECT_LT(live->roadFill->fillAmount, 2.0f / 8.0f);
  EXPECT_EQ(Game::UtilityClass::GetItemState("Nail_Blue"), Game::ItemState::Selected);
  const std::vector<std::string> events = DesignEvents(profile.path());
  EXPECT_GE(IndexOf(events, "Gameplay:XpSystem:LevelUp:2"), 0);
  const int open = IndexOf(events, "Gameplay:UI:XpRoad:Open");
  ASSERT_GE(open, 0);
  EXPECT_GT(IndexOf(events, "Gameplay:UI:XpRoad:Unlock:Nail_Blue"), open);

  live->closeBtn->Press();
  run.RunSeconds(0.1);
  EXPECT_EQ(run.engine().FindObjectOfType<Game::UI_XpRoad>(), nullptr);
  EXPECT_EQ(run.engine().time().timeScale, 1.0f);
  EXPECT_EQ(Game::UIManager::OpenPanelCount(), 0);
  EXPECT_EQ(Game::UserPrefs::GetValue("XpRewardPending", 1), 0) << "the unlock took the reward mark off";
}

}  // namespace
}  // namespace scenarios

namespace scenarios {
namespace {

using engine::testing::TempDir;

// From the main menu and from the HUD: the shop pauses the game and stands in for the HUD's cash counter while it is
// open; a section takes the player on to the customization screen at its character.
TEST(Shop, TheMenuAndTheHudOpenTheShopWhoseSectionsLeadToTheCustomizationScreen) {
  TempDir profile{"house-profile"};
  MarkLaunchedBefore(profile.path());
  {
    GameRun run(profile.path(), {}, "14 press shopBtn\n15 press shopPets\n");
    ASSERT_TRUE(run.RunUntilScene(2));
    ASSERT_TRUE(run.RunUntil([&] { return run.engine().FindObjectOfType<Game::UI_Shop>() != nullptr; }, 10.0));
    ASSERT_TRUE(run.RunUntil([&] { return run.engine().FindObjectOfType<Game::UI_Customization>() != nullptr; }, 5.0));
    run.RunSeconds(0.2);
    EXPECT_EQ(run.engine().FindObjectOfType<Game::UI_Shop>(), nullptr) << "the shop closes behind the screen";
    const Game::CustomizationManager* manager = run.engine().FindObjectOfType<Game::CustomizationManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->currentCategory, nullptr);
    EXPECT_EQ(manager->currentCategory->categoryType, Game::CategoryType::Pets);
  }
  MarkOnboardingDone(profile.path());
  GameRun run(profile.path(), {}, "14 press playBtn\n19 press ShopButton\n");
  ASSERT_TRUE(run.RunUntilScene(3));
  Game::UI_Shop* shop = nullptr;
  ASSERT_TRUE(run.RunUntil([&] { return (shop = run.engine().FindObjectOfType<Game::UI_Shop>()) != nullptr; }, 10.0));
  run.RunSeconds(0.1);
  EXPECT_EQ(run.engine().time().timeScale, 0.0f);
  const Game::UIManager* ui = run.engine().FindObjectOfType<Game::UIManager>();
  ASSERT_NE(ui, nullptr);
  engine::GameObject* hudCash = ui->cashTransform.get();
  ASSERT_NE(hudCash, nullptr);
  EXPECT_FALSE(hudCash->activeSelf()) << "the HUD's counter hides while the shop shows its own";
  EXPECT_EQ(Game::UI_Shop::GetTransform.Ask().value_or(nullptr), &shop->cashTransform->transform());

  shop->closeBtn->Press();
  run.RunSeconds(0.1);
  EXPECT_EQ(run.engine().FindObjectOfType<Game::UI_Shop>(), nullptr);
  EXPECT_EQ(run.engine().time().timeScale, 1.0f);
  EXPECT_TRUE(hudCash->activeSelf());
  EXPECT_FALSE(Game::UI_Shop::GetTransform.Ask().has_value()) << "no shop, no counter to fly to";
}

// Day 3 through real input: no room at the counter refuses the selfie; on the kitchen's selfie spot the panel opens,
// a double tap of capture takes one picture, the results show, and continue gives the game back and reports the use.
TEST(SelfieMode, ASelfieOnTheSelfieSpotTakesOnePictureAndShowsItsResults) {
  TempDir profile{"house-profile"};
  MarkLaunchedBefore(profile.path());
  StartAfterDays(profile.path(), 2);  // day 3, today's daily reward taken
  GameRun run(profile.path(), {}, Script("selfie.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  ASSERT_TRUE(run.RunUntil([&] { return run.now() > 19.8; }, 30.0));
  EXPECT_EQ(Game::Toast::current(run.engine()).text(), "Cannot Take Selfie Here");
  EXPECT_EQ(run.engine().FindObjectOfType<Game::UI_SelfieMode>(), nullptr);

  Game::UI_SelfieMode* panel = nullptr;
  ASSERT_TRUE(run.RunUntil([&] { return (panel = run.engine().FindObjectOfType<Game::UI_SelfieMode>()) != nullptr; }, 5.0))
      << "the selfie spot has no room for a selfie";
  Game::SelfieMode* selfie = Game::SelfieMode::Instance.get();
  ASSERT_NE(selfie, nullptr);
  EXPECT_TRUE(Game::SelfieMode::isSelfieOpen);
  EXPECT_TRUE(selfie->selfieCamera->enabled());
  EXPECT_FALSE(selfie->mainCamera->enabled());
  EXPECT_TRUE(selfie->player3d->activeSelf());
  EXPECT_EQ(panel->controls.poseButtons.size(), 3u);

  engine::Ref<Game::UI_SelfieMode> live(panel);
  ASSERT_TRUE(run.RunUntil([&] { return live && live->results.parent->activeSelf(); }, 5.0)) << "no results";
  EXPECT_NE(live->tempCapture, nullptr);
  EXPECT_EQ(live->results.selfieImg->texture, live->tempCapture);
  EXPECT_GE(live->likes, 1200);
  EXPECT_LE(live->likes, 3600);
  EXPECT_EQ(live->stars, Game::UI_SelfieMode::StarsFor(live->likes));
  EXPECT_EQ(Game::UserPrefs::GetValue("RemainingSelfies", 3), 2) << "two taps, one selfie";
  std::weak_ptr<engine::RenderTexture> picture = live->tempCapture;

  ASSERT_TRUE(run.RunUntil([&] { return !live; }, 10.0)) << "continue never closed the panel";
  run.RunSeconds(0.1);
  EXPECT_TRUE(picture.expired()) << "the picture goes with its panel";
  EXPECT_FALSE(Game::SelfieMode::isSelfieOpen);
  EXPECT_TRUE(selfie->mainCamera->enabled());
  EXPECT_FALSE(selfie->selfieCamera->enabled());
  EXPECT_FALSE(selfie->player3d->activeSelf());
  EXPECT_EQ(Game::UIManager::OpenPanelCount(), 0);
  const std::vector<std::string> events = DesignEvents(profile.path());
  int captures = 0;
  for (const std::string& e : events) captures += e == "Gameplay:UI:SelfieMode:Capture";
  EXPECT_EQ(captures, 1);
  EXPECT_GE(IndexOf(events, "Gameplay:UI:SelfieMode:Close"), 0);
  EXPECT_TRUE(Game::UserPrefs::GetValue("SelfieTuturialDone", false)) << "closing completes the tutorial";
}

// A day whose first task asks for a selfie: the selfie spot takes the player as the day starts (movement held),
// and the selfie taken through the HUD's button completes the task and gives movement back.
TEST(SelfieMode, ASelfieTaskIsDoneOnTheSelfieSpotThroughTheHudsButton) {
  TempDir profile{"house-profile"};
  MarkLaunchedBefore(profile.path());
  ASSERT_GE(DayIndex("day11"), 0);
  StartAfterDays(profile.path(), DayIndex("day11"));
  GameRun run(profile.path(), {}, Script("selfie_task.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  std::vector<std::string> completed;
  engine::Connection completions = Game::EventManager::Tasks::OnTaskCompleted.Connect(
      [&](const Game::Task& task) { completed.push_back(task.id()); });
  ASSERT_TRUE(run.RunUntil([&] { return run.engine().FindObjectOfType<Game::UI_SelfieMode>() != nullptr; }, 25.0))
      << "the HUD's selfie button opened nothing";
  EXPECT_TRUE(run.RunUntil([&] { return std::ranges::find(completed, "kitchenSelfie") != completed.end(); }, 10.0));
  run.RunSeconds(0.5);
  EXPECT_FALSE(Game::SelfieMode::isSelfieOpen);
  completions.Reset();
}

}  // namespace
}  // namespace scenarios
