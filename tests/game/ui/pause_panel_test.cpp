/*
 * Drives the pause panel through its own buttons and sliders in scene 3, then reads the effects
 * from the time scale, the open-panel count, the stored volumes, the probe and the list of built
 * scenes. The panel is opened through the UI manager, so it is counted. Ads that a test holds back
 * keep the button's continuation waiting until CloseInterstitials, which lets the test look at the
 * state between the press and the scene load.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/core/user_prefs.h"
#include "game/ui/ui_pause_panel.h"
#include "tests/game/ui/panel_test_scene.h"

namespace Game {
namespace {

class PausePanelTest : public testing::PanelScene {
 protected:
  // Null both when the manager opens nothing and when the opened object carries no UI_PausePanel.
  UI_PausePanel* OpenPause() {
    engine::GameObject* root = Open(UIPanels::UI_PausePanel);
    return root ? root->GetComponent<UI_PausePanel>() : nullptr;
  }
};

TEST_F(PausePanelTest, OpeningStopsGameTimeAndResumeClosesThePanelAndRestartsIt) {
  UI_PausePanel* panel = OpenPause();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(engine().timeScale(), 0.0f);
  EXPECT_TRUE(UIManager::IsUIOpen());
  EXPECT_EQ(panel->versionText->text, "v1.0.0");

  RunSeconds(0.5);
  ASSERT_TRUE(panel->resumeBtn);
  panel->resumeBtn->Press();
  EXPECT_EQ(engine().timeScale(), 1.0f);
  EXPECT_FALSE(UIManager::IsUIOpen());
  EXPECT_EQ(probe->closes, 1);
  EXPECT_TRUE(ads->interstitials.empty()) << "the aggressive-ad timer was not ready";
  // The count and the time scale change within the press, but the panel object itself is looked
  // for only after a frame has run.
  engine().RunFrames(1);
  EXPECT_EQ(safeScreen->transform().Find("UI_PausePanel"), nullptr);
}

TEST_F(PausePanelTest, SlidersGlideToTheStoredLevelsWithoutWritingThemThenWriteThroughTheSoundManager) {
  UserPrefs::SetMusicVolume(0.2f);
  UserPrefs::SetSoundVolume(0.7f);
  UI_PausePanel* panel = OpenPause();
  ASSERT_NE(panel, nullptr);
  // The glide is still under way here. If it stored the values it passes through, the 0.2 set
  // above would already be overwritten.
  RunSeconds(0.1);
  EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.2f) << "the glide writes nothing";
  RunSeconds(0.4);  // real time: the game is paused
  EXPECT_NEAR(panel->musicSlider->value(), 0.2f, 1e-4);
  EXPECT_NEAR(panel->soundSlider->value(), 0.7f, 1e-4);
  EXPECT_FLOAT_EQ(UserPrefs::soundVolume(), 0.7f);

  // With the glide over, a change of the slider is stored at once: the music level goes from 0.2
  // to 0.9.
  panel->musicSlider->SetValue(0.9f);
  panel->soundSlider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.9f);
  EXPECT_FLOAT_EQ(UserPrefs::soundVolume(), 0.4f);
  panel->resumeBtn->Press();
}

struct LeaveCase {
  // Picks the button, with any name but "resume" and "home" meaning retry, and begins the
  // generated test name.
  const char* name;
  // Set for the resume cases only: resume asks for an ad when the timer is ready, while home and
  // retry ask for one without it.
  bool aggressiveReady;
  bool holdAd;
  const char* placement;
  std::vector<int> scenesLoaded;  // after scene 3 itself
};

class PausePanelLeaving : public PausePanelTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PausePanelLeaving, ASecondPressActsNoMore) {
  const LeaveCase& c = GetParam();
  ads->aggressiveReady = c.aggressiveReady;
  ads->holdInterstitials = c.holdAd;
  UI_PausePanel* panel = OpenPause();
  ASSERT_NE(panel, nullptr);
  RunSeconds(0.5);
  engine::Button* button = std::string_view(c.name) == "resume" ? panel->resumeBtn.get()
                           : std::string_view(c.name) == "home" ? panel->homeBtn.get()
                                                                : panel->retryBtn.get();
  ASSERT_NE(button, nullptr);

  // No frame runs between the two presses, so the second one reaches the same button before the
  // panel object is removed.
  button->Press();
  button->Press();
  if (c.holdAd) {
    // While the ad shows, every other way out is closed as well.
    panel->homeBtn->Press();
    panel->resumeBtn->Press();
    // Runs every continuation held so far. Had one of the extra presses asked for an ad too, the
    // placement list below would be longer than one entry.
    ads->CloseInterstitials();
  }
  engine().RunFrames(5);

  EXPECT_EQ(probe->closes, 1);
  EXPECT_EQ(ads->interstitials, std::vector<std::string>{c.placement});
  // Scene 3 from the set-up comes first: home gives {3, 2}, retry {3, 3} and resume just {3}.
  std::vector<int> expected{3};
  expected.insert(expected.end(), c.scenesLoaded.begin(), c.scenesLoaded.end());
  EXPECT_EQ(sceneBuilds, expected);
  EXPECT_EQ(engine().timeScale(), 1.0f);
  EXPECT_FALSE(UIManager::IsUIOpen());
}

INSTANTIATE_TEST_SUITE_P(Buttons, PausePanelLeaving,
                         ::testing::Values(LeaveCase{"resume", true, false, "PausePanelResume", {}},
                                           LeaveCase{"resume", true, true, "PausePanelResume", {}},
                                           LeaveCase{"home", false, false, "ClickHomePause", {2}},
                                           LeaveCase{"home", false, true, "ClickHomePause", {2}},
                                           LeaveCase{"retry", false, false, "ClickRetryPause", {3}},
                                           LeaveCase{"retry", false, true, "ClickRetryPause", {3}}),
                         [](const auto& info) {
                           // Test names must be unique and may hold only letters and digits here,
                           // so the held-ad cases get a suffix: "home" and "homeWhileTheAdShows".
                           return std::string(info.param.name) + (info.param.holdAd ? "WhileTheAdShows" : "");
                         });

TEST_F(PausePanelTest, HomeReportsThePanelClosedBeforeTheAdAndLoadsTheMenuAfterIt) {
  ads->holdInterstitials = true;
  UI_PausePanel* panel = OpenPause();
  ASSERT_NE(panel, nullptr);
  panel->homeBtn->Press();
  EXPECT_FALSE(UIManager::IsUIOpen());
  EXPECT_EQ(engine().timeScale(), 1.0f);
  engine().RunFrames(3);
  EXPECT_EQ(sceneBuilds, std::vector<int>{3}) << "the menu waits for the ad";
  // The menu load hangs on the continuation that was held at the press, and the frames after it
  // give the load time to happen.
  ads->CloseInterstitials();
  engine().RunFrames(3);
  EXPECT_EQ(sceneBuilds, (std::vector<int>{3, 2}));
}

TEST_F(PausePanelTest, AShopThatDoesNotOpenIsLoggedAndThePanelStays) {
  UI_PausePanel* panel = OpenPause();
  ASSERT_NE(panel, nullptr);
  testing::LogCapture log;
  panel->shopBtn->Press();  // no UI_Shop template in this data folder
  EXPECT_TRUE(log.sink->Contains("UI_Shop did not open"));
  // The failed open adds nothing to the count, so the one panel is the pause panel itself.
  EXPECT_EQ(UIManager::OpenPanelCount(), 1);
  panel->resumeBtn->Press();
}

}  // namespace
}  // namespace Game
