// The start-up as a player meets it: boot, splash, then gameplay on the very
// first launch and the main menu afterwards; the menu's play button with and
// without the loading interstitial.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_splash.h"
#include "game/core/utility_class.h"
#include "game/core/user_prefs.h"
#include "game/tasks/ui_customization.h"
#include "engine/prefs/prefs_store.h"
#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using ::testing::ElementsAre;

constexpr int kBoot = 0, kSplash = 1, kMenu = 2, kGameplay = 3;

class StartUp : public ::testing::Test {
 protected:
  // A services file with these remote values.
  std::filesystem::path Services(const std::string& remoteJson) const {
    dir_.Write("services.json", R"({"remote": )" + remoteJson + "}");
    return dir_ / "services.json";
  }

  TempDir profile_{"house-profile"};
  TempDir dir_{"house-files"};
};

TEST_F(StartUp, FirstLaunchGoesFromBootThroughTheSplashStraightIntoGameplay) {
  GameRun run(profile_.path());
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kSplash));
  const double splashStarted = run.now();
  engine::Image* bar = nullptr;
  ASSERT_TRUE(run.RunUntil([&] { return Game::UI_Splash::Instance.get() != nullptr; }, 1.0));
  bar = Game::UI_Splash::Instance->filler.get();
  ASSERT_NE(bar, nullptr);
  const float waitTime = Game::UI_Splash::Instance->splashWaitTime;

  float fillWhenLeaving = -1;
  ASSERT_TRUE(run.RunUntil([&] {
    if (Game::UI_Splash* splash = Game::UI_Splash::Instance.get()) fillWhenLeaving = splash->filler->fillAmount;
    return run.scene() == kGameplay;
  }));
  EXPECT_THAT(run.sceneOrder(), ElementsAre(kBoot, kSplash, kGameplay));
  // The next scene is asked for after the wait, while the bar (moving from 1 s on) is still filling.
  EXPECT_GE(run.now() - splashStarted, waitTime);
  EXPECT_LT(run.now() - splashStarted, waitTime + 1.0);
  EXPECT_GT(fillWhenLeaving, 0.75f);
  EXPECT_LT(fillWhenLeaving, 1.0f);

  EXPECT_TRUE(run.log().Contains("LoadGame"));
  std::vector<std::string> events = DesignEvents(profile_.path());
  EXPECT_NE(IndexOf(events, "Splash"), -1);
  EXPECT_EQ(IndexOf(events, "MainMenu:Open"), -1);
}

TEST_F(StartUp, TheSecondRunOnTheSameProfileOpensTheMainMenu) {
  {
    GameRun first(profile_.path());
    ASSERT_TRUE(first.RunUntilScene(kGameplay));
  }
  GameRun second(profile_.path());
  ASSERT_TRUE(second.RunUntilScene(kMenu));
  second.RunSeconds(0.5);
  EXPECT_THAT(second.sceneOrder(), ElementsAre(kBoot, kSplash, kMenu));
  EXPECT_TRUE(second.log().Contains("LoadGame"));
  std::vector<std::string> events = DesignEvents(profile_.path());
  const std::vector<std::string> newestFirst(events.rbegin(), events.rend());
  const int secondSplash = int(events.size()) - 1 - IndexOf(newestFirst, "Splash");
  const int menuOpen = IndexOf(events, "MainMenu:Open");
  ASSERT_NE(menuOpen, -1);
  EXPECT_GT(menuOpen, secondSplash);
  EXPECT_EQ(IndexOf(events, "MainMenu:StartGame:Click"), -1);  // nothing pressed: the menu waits
}

// Later launches: the remote switch decides whether play shows the loading interstitial.
TEST_F(StartUp, PlayShowsTheLoadingAdOnlyWhenTheRemoteSwitchIsOne) {
  struct Case {
    const char* loadingAd;
    bool ad;
  } cases[] = {{"1", true}, {"0", false}, {"2", false}, {"1.0", false}, {"abc", false}, {"1e999", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loadingAd);
    TempDir profile("house-case");
    MarkLaunchedBefore(profile.path());
    GameRun run(profile.path(), Services(std::string(R"({"loadingAd": ")") + c.loadingAd + "\"}"));
    ASSERT_TRUE(run.RunUntilScene(kMenu));
    run.RunSeconds(0.5);
    auto* menu = run.engine().FindObjectOfType<Game::UI_MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->canShowLoadingAd(), c.ad);
    menu->playBtn->Press();
    menu->playBtn->Press();  // a second press before the scene changes does nothing
    ASSERT_TRUE(run.RunUntilScene(kGameplay, 5.0));

    std::vector<std::string> events = DesignEvents(profile.path());
    auto count = [&](std::string_view e) { return std::count(events.begin(), events.end(), e); };
    EXPECT_EQ(count("MainMenu:StartGame:Click"), 1);
    EXPECT_EQ(count("MainMenu:LoadingAd:Start"), c.ad ? 1 : 0);
    EXPECT_EQ(count("MainMenu:LoadingAd:Complete"), c.ad ? 1 : 0);
  }
}

TEST_F(StartUp, ScriptedPressOfPlayWaitsForTheLoadingAdToCloseBeforeGameplay) {
  MarkLaunchedBefore(profile_.path());
  // The menu is up after about 12 s of simulated time; the press comes a little later.
  GameRun run(profile_.path(), Services(R"({"loadingAd": "1"})"), "14 press playBtn\n");
  ASSERT_TRUE(run.RunUntilScene(kMenu));
  ASSERT_LT(run.now(), 14.0) << "the menu came later than the script's press";
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  EXPECT_THAT(run.sceneOrder(), ElementsAre(kBoot, kSplash, kMenu, kGameplay));

  std::vector<std::string> events = DesignEvents(profile_.path());
  const int start = IndexOf(events, "MainMenu:LoadingAd:Start");
  const int complete = IndexOf(events, "MainMenu:LoadingAd:Complete");
  ASSERT_NE(start, -1);
  ASSERT_NE(complete, -1);
  EXPECT_LT(IndexOf(events, "MainMenu:StartGame:Click"), start);
  // The ad itself was shown between the two.
  int shown = -1;
  for (int i = start + 1; i < complete; ++i)
    if (events[i].find("Interstitial") != std::string::npos && events[i].find("Show") != std::string::npos) shown = i;
  EXPECT_NE(shown, -1) << "no interstitial shown between the two menu events";
}

TEST_F(StartUp, TheMenuReachedDuringTheFirstRunNeverShowsTheLoadingAd) {
  GameRun run(profile_.path(), Services(R"({"loadingAd": "1"})"));
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  run.engine().LoadSceneAsync(kMenu);  // as the way home from the house does
  ASSERT_TRUE(run.RunUntilScene(kMenu, 2.0));
  run.RunSeconds(0.2);
  auto* menu = run.engine().FindObjectOfType<Game::UI_MainMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->canShowLoadingAd());
  menu->playBtn->Press();
  ASSERT_TRUE(run.RunUntilScene(kGameplay, 2.0));
  std::vector<std::string> events = DesignEvents(profile_.path());
  EXPECT_EQ(IndexOf(events, "MainMenu:LoadingAd:Start"), -1);
  EXPECT_NE(IndexOf(events, "MainMenu:LoadingAd:Complete"), -1);  // logged whenever the switch is on
}

}  // namespace
}  // namespace scenarios

namespace scenarios {
namespace {

// The menu stands in for the UI manager: panels open under its safe area and are not counted.
TEST(MainMenu, SettingsShopAndCustomizationOpenTheirPanelsUnderTheSafeArea) {
  engine::testing::TempDir profile("house-profile");
  MarkLaunchedBefore(profile.path());
  GameRun run(profile.path());
  ASSERT_TRUE(run.RunUntilScene(2));
  run.RunSeconds(0.2);
  auto* menu = run.engine().FindObjectOfType<Game::UI_MainMenu>();
  ASSERT_NE(menu, nullptr);
  engine::Transform& safeArea = menu->safeArea->transform();
  const size_t children = safeArea.childCount();
  const int counted = Game::UIManager::OpenPanelCount();

  menu->settingsBtn->Press();
  ASSERT_EQ(safeArea.childCount(), children + 1);
  EXPECT_EQ(safeArea.GetChild(children)->gameObject().name(), "UI_SettingsPanel");
  EXPECT_EQ(Game::UIManager::OpenPanelCount(), counted);

  menu->shopBtn->Press();
  ASSERT_EQ(safeArea.childCount(), children + 2);
  EXPECT_EQ(safeArea.GetChild(children + 1)->gameObject().name(), "UI_Shop");
  menu->customizeBtn->Press();
  ASSERT_EQ(safeArea.childCount(), children + 3);
  EXPECT_EQ(safeArea.GetChild(children + 2)->gameObject().name(), "UI_Customization");
  EXPECT_EQ(Game::UIManager::OpenPanelCount(), counted);
  run.RunSeconds(0.1);
  EXPECT_NE(IndexOf(DesignEvents(profile.path()), "MainMenu:Settings:Click"), -1);
  EXPECT_EQ(run.scene(), 2);
}

// Through real input from the main menu: the nails tab, one bought pair of nails, the screen closed, the game quit;
// the next launch still wears them and the cash was spent once.
TEST(MainMenu, AnItemBoughtInTheCustomizationScreenStaysWornAcrossALaunch) {
  engine::testing::TempDir profile("house-profile");
  MarkLaunchedBefore(profile.path());
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("cash", 50);
    ASSERT_TRUE(store.Flush());
  }
  {
    GameRun run(profile.path(), {},
                "14 press customizeBtn\n15 press CategoryTab1\n16 press Nail_Blue\n16.5 press Nail_Blue\n"
                "18 press customizationClose\n");
    ASSERT_TRUE(run.RunUntilScene(2));
    ASSERT_TRUE(run.RunUntil([&] { return run.now() > 19.0; }, 40.0));
    EXPECT_EQ(Game::UtilityClass::GetItemState("Nail_Blue"), Game::ItemState::Selected);
    EXPECT_EQ(Game::UserPrefs::totalCash(), 30);
    EXPECT_EQ(run.engine().FindObjectOfType<Game::UI_Customization>(), nullptr);
  }
  GameRun again(profile.path());
  ASSERT_TRUE(again.RunUntilScene(2));
  EXPECT_EQ(Game::UtilityClass::GetItemState("Nail_Blue"), Game::ItemState::Selected);
  EXPECT_EQ(Game::UtilityClass::GetItemState("Mom_Nails_Default"), Game::ItemState::Unlocked);
  EXPECT_EQ(Game::UserPrefs::totalCash(), 30);
}

}  // namespace
}  // namespace scenarios
