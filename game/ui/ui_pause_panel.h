#pragma once
// UI_PausePanel: the in-game pause screen, opened by the HUD's pause button
// on the screen-space canvas. It glides its volume sliders to the stored
// levels (in real time: the game is paused) and only then listens to them, so
// the opening never writes a setting; it toggles haptics, opens the shop and
// the customization screen on top, and hosts a rewarded offers strip.
//
// Leaving: resume (an interstitial first when the aggressive-ad timer is
// ready) closes the panel and resumes game time; home and retry report the
// panel closed, resume game time and load the menu (2) or gameplay (3) after
// an interstitial, the panel staying until the scene changes. Only the first
// of these presses acts: the panel is leaving from then on.
//
// While it is enabled it keeps game time stopped and the waypoint
// indicators hidden.

#include "engine/core/ref.h"
#include "game/meta/panel_offers.h"
#include "game/ui/ui_panel.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class Slider;
class Text;
}  // namespace engine

namespace Game {

class ToggleButton;

class UI_PausePanel : public UIPanel {
  HOUSE_COMPONENT(UI_PausePanel)

 public:
  static constexpr int kMenuScene = 2;
  static constexpr int kGameplayScene = 3;

  // Scene references.
  engine::Ref<engine::Slider> musicSlider;   // 0..1
  engine::Ref<engine::Slider> soundSlider;   // 0..1
  engine::Ref<ToggleButton> hapticsBtn;
  engine::Ref<engine::Button> homeBtn;
  engine::Ref<engine::Button> retryBtn;
  engine::Ref<engine::Button> resumeBtn;
  engine::Ref<engine::Button> shopBtn;
  engine::Ref<engine::Button> customizationBtn;
  engine::Ref<engine::Text> versionText;
  PanelOffers offers;

  static void Describe(engine::FieldSet<UI_PausePanel>& f);

  // Button handlers.
  void OnResumeBtnClick();
  void OnHomeBtnClick();
  void OnRetryBtnClick();
  void OnHapticsBtnClick();
  void OnClickShopBtn();
  void OnClickCustomizationBtn();
  // Slider handlers (attached once the opening glide has ended).
  void OnMusicValueUpdated(float value);
  void OnSoundValueUpdated(float value);

  // State.
  bool isLeaving() const { return leaving_; }    // resume, home or retry was pressed

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ResumeGame();
  void LeaveToScene(const char* event, const char* placement, int scene);
  bool BeginLeaving();                            // false when already leaving
  void AttachSliderListeners();

  bool leaving_ = false;
};

}  // namespace Game
