/*
 * Checks that what the settings panel changes reaches the stored preferences and is read back by a
 * new engine. The panel is built straight from its template under the safe area, past the UI
 * manager, so the open-panel count stays at zero. The fixture owns a profile folder that outlasts
 * each engine, and Restart swaps the engine while keeping that folder.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/core/user_prefs.h"
#include "game/ui/toggle_button.h"
#include "game/ui/ui_settings_panel.h"
#include "tests/game/ui/panel_test_scene.h"

namespace Game {
namespace {

class SettingsPanelTest : public testing::PanelScene {
 protected:
  // The main menu places the settings panel itself (it is not counted).
  UI_SettingsPanel* OpenSettings() {
    engine::GameObject* root = data().Instantiate("ui/UI_SettingsPanel", &safeScreen->transform());
    return root ? root->GetComponent<UI_SettingsPanel>() : nullptr;
  }
  // Panels and scene objects of the old engine are gone afterwards. StartScene sets the fixture's
  // pointers anew, but a test has to open its panel again.
  void Restart(const std::filesystem::path& profile) {
    StopEngine();
    StartEngine(profile);
    ASSERT_TRUE(StartScene());
  }
  testing::TempProfile profile_;
};

TEST_F(SettingsPanelTest, SlidersAndHapticsAreStoredAndSurviveARestart) {
  // Moves the test onto profile_ before anything is stored, so the second restart opens the folder
  // written here.
  Restart(profile_.path());
  UI_SettingsPanel* panel = OpenSettings();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(UIManager::IsUIOpen()) << "not counted";
  EXPECT_FALSE(panel->consentBtn->gameObject().activeSelf()) << "consent did not come from the consent platform";
  EXPECT_FALSE(panel->isListeningToSliders());
  // The panel does not listen to its sliders at first, so the test waits before it sets values
  // that must be stored.
  RunSeconds(0.5);
  ASSERT_TRUE(panel->isListeningToSliders());
  EXPECT_NEAR(panel->musicSlider->value(), 1.0f, 1e-4) << "default levels";

  panel->musicSlider->SetValue(0.3f);
  panel->soundSlider->SetValue(0.6f);
  ASSERT_TRUE(UserPrefs::isHaptics());
  panel->hapticsBtn->btn->Press();
  EXPECT_FALSE(UserPrefs::isHaptics());
  EXPECT_FALSE(panel->hapticsBtn->onState->activeSelf());
  panel->closeBtn->Press();
  engine().RunFrames(2);
  EXPECT_EQ(safeScreen->transform().Find("UI_SettingsPanel"), nullptr);

  Restart(profile_.path());
  EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(UserPrefs::soundVolume(), 0.6f);
  EXPECT_FALSE(UserPrefs::isHaptics());
  EXPECT_FLOAT_EQ(static_cast<float>(store().GetFloat("musicVolume")), 0.3f);
  // The fallback of -1 tells a key that was not written from a stored "off", which is 0.
  EXPECT_EQ(store().GetInt("HAPTICS", -1), 0);

  UI_SettingsPanel* again = OpenSettings();
  ASSERT_NE(again, nullptr);
  RunSeconds(0.5);
  EXPECT_NEAR(again->musicSlider->value(), 0.3f, 1e-4);
  EXPECT_NEAR(again->soundSlider->value(), 0.6f, 1e-4);
  EXPECT_TRUE(again->hapticsBtn->offState->activeSelf());
  // The toggle starts from the stored "off", so one press turns haptics on.
  again->hapticsBtn->btn->Press();
  EXPECT_TRUE(UserPrefs::isHaptics());
}

TEST_F(SettingsPanelTest, ThePauseAndSettingsTemplatesLoadTheirControls) {
  UI_SettingsPanel* panel = OpenSettings();
  ASSERT_NE(panel, nullptr);
  // A control that the template left unset converts to false.
  for (bool bound : {bool(panel->musicSlider), bool(panel->soundSlider), bool(panel->hapticsBtn),
                     bool(panel->consentBtn), bool(panel->privacyBtn), bool(panel->closeBtn),
                     bool(panel->versionText)}) {
    EXPECT_TRUE(bound);
  }
  panel->privacyBtn->Press();  // no privacy address without the services layer: logged, nothing opens
  engine().Destroy(panel->gameObject());
}

}  // namespace
}  // namespace Game
