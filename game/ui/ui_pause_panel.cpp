/*
 * Connects the pause screen's controls to settings, other panels and the ways back out. OnEnable
 * pauses the game, fills in the stored settings and attaches the buttons, with the sliders
 * following when their glide ends. Resume, home and retry all pass through BeginLeaving, which
 * lets one press through; resume then ends in Close, while the other two report the closing
 * themselves and leave the panel to the scene change.
 */
#include "game/ui/ui_pause_panel.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"
#include "game/ui/toggle_button.h"
#include "game/ui/ui_settings_panel.h"

namespace Game {

namespace {

void OpenOnTop(UIPanels panel) {
  // value_or folds two failures into one: no manager answered the request, or one answered with a
  // null panel.
  if (!EventManager::UI::OpenPanel.Ask(panel, CanvasType::ScreenSpace).value_or(nullptr)) {
    engine::LogWarning("Pause panel: {} did not open", engine::EnumName(panel));
  }
}

}  // namespace

void UI_PausePanel::Describe(engine::FieldSet<UI_PausePanel>& f) {
  f.Field("musicSlider", &UI_PausePanel::musicSlider);
  f.Field("soundSlider", &UI_PausePanel::soundSlider);
  f.Field("hapticsBtn", &UI_PausePanel::hapticsBtn);
  f.Field("homeBtn", &UI_PausePanel::homeBtn);
  f.Field("retryBtn", &UI_PausePanel::retryBtn);
  f.Field("resumeBtn", &UI_PausePanel::resumeBtn);
  f.Field("shopBtn", &UI_PausePanel::shopBtn);
  f.Field("customizationBtn", &UI_PausePanel::customizationBtn);
  f.Field("versionText", &UI_PausePanel::versionText);
  f.Field("offers", &UI_PausePanel::offers);
}

// The leaving_ test matters after home or retry: time has been resumed there while the panel still
// waits for the scene, and enabling it again must not stop time once more.
void UI_PausePanel::OnEnable() {
  // The HUD stops game time before it opens the panel; the panel keeps it
  // stopped for as long as it shows (also after its canvas was hidden and shown).
  if (!leaving_) EventManager::Game::PauseTimeScale.Raise();
  PanelSettings::ShowVersion(*this, versionText.get());
  // The callback holds a plain this, so it must not run after the panel is gone; OnDisable calls
  // StopGlides.
  PanelSettings::GlideToStoredLevels(*this, musicSlider.get(), soundSlider.get(), /*realtime=*/true,
                                     [this] { AttachSliderListeners(); });
  if (hapticsBtn) {
    // The stored state is shown before the click listener is attached. The toggle and its inner
    // button are checked separately, as either can be missing.
    hapticsBtn->SetState(UserPrefs::isHaptics());
    if (hapticsBtn->btn) Listen(hapticsBtn->btn->onClick, [this] { OnHapticsBtnClick(); });
  }
  if (homeBtn) Listen(homeBtn->onClick, [this] { OnHomeBtnClick(); });
  if (retryBtn) Listen(retryBtn->onClick, [this] { OnRetryBtnClick(); });
  if (resumeBtn) Listen(resumeBtn->onClick, [this] { OnResumeBtnClick(); });
  if (shopBtn) Listen(shopBtn->onClick, [this] { OnClickShopBtn(); });
  if (customizationBtn) Listen(customizationBtn->onClick, [this] { OnClickCustomizationBtn(); });
  ServiceLinks::HideWaypointIndicators.Raise();
  offers.SetOffers(offers.customizationItems, offers.customizationOffers, engine().time().frameCount);
  offers.SetListeners(*this, {});
}

// Also runs when the canvas is merely hidden, so it does not report a closing; that is left to
// Close, LeaveToScene and destruction.
void UI_PausePanel::OnDisable() {
  PanelSettings::StopGlides(*this);
  ServiceLinks::ShowWaypointIndicators.Raise();
}

void UI_PausePanel::AttachSliderListeners() {
  if (musicSlider) Listen(musicSlider->onValueChanged, [this](float v) { OnMusicValueUpdated(v); });
  if (soundSlider) Listen(soundSlider->onValueChanged, [this](float v) { OnSoundValueUpdated(v); });
}

bool UI_PausePanel::BeginLeaving() {
  if (leaving_) return false;  // a second press while the first one's ad or scene load is under way
  leaving_ = true;
  return true;
}

void UI_PausePanel::OnResumeBtnClick() {
  if (!BeginLeaving()) return;
  if (PanelServices::IsAggressiveAdReady.Ask().value_or(false)) {
    engine::Ref<UI_PausePanel> self(this);
    // Until the ad is done nothing here resumes time or closes the panel. The Ref covers a panel
    // that is destroyed in the meantime.
    RequestInterstitial(
        [self] {
          if (UI_PausePanel* panel = self.get()) panel->ResumeGame();
        },
        "PausePanelResume");
  } else {
    ResumeGame();
  }
}

void UI_PausePanel::ResumeGame() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:PausePanel:Resume:Click");
  Close();  // OnUIClose, then ResumeTimeScale, then the panel goes
}

void UI_PausePanel::OnHomeBtnClick() {
  LeaveToScene("Gameplay:UI:PausePanel:Home:Click", "ClickHomePause", kMenuScene);
}

void UI_PausePanel::OnRetryBtnClick() {
  LeaveToScene("Gameplay:UI:PausePanel:Retry:Click", "ClickRetryPause", kGameplayScene);
}

void UI_PausePanel::LeaveToScene(const char* event, const char* placement, int scene) {
  if (!BeginLeaving()) return;
  ServiceLinks::LogDesignEvent.Raise(event);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  // Reported before time resumes, so the resume finds this panel already off the count. The scene
  // change destroys the panel later, and the reported flag keeps that from counting again: 1 goes
  // to 0 here and stays 0.
  ReportClosed();
  EventManager::Game::ResumeTimeScale.Raise();
  // The callback captures the engine and not the panel, so the scene still loads if the panel has
  // gone by the time the ad ends.
  engine::Engine* host = &engine();
  RequestInterstitial([host, scene] { host->LoadSceneAsync(scene); }, placement);
}

void UI_PausePanel::OnHapticsBtnClick() {
  PanelSettings::ToggleHaptics("Gameplay:UI:PausePanel:Haptics:Click", hapticsBtn.get());
}

// The pause panel stays open below and is not marked as leaving. With only the pause panel open
// the count goes from 1 to 2, so IsUIOpen stays true after the upper panel closes.
void UI_PausePanel::OnClickShopBtn() { OpenOnTop(UIPanels::UI_Shop); }
void UI_PausePanel::OnClickCustomizationBtn() { OpenOnTop(UIPanels::UI_Customization); }

void UI_PausePanel::OnMusicValueUpdated(float value) { PanelSettings::SetMusicLevel(value); }
void UI_PausePanel::OnSoundValueUpdated(float value) { PanelSettings::SetSoundLevel(value); }

}  // namespace Game
