#pragma once
// UI_SettingsPanel: the settings screen of the main menu (not counted by the
// UI manager): music and sound sliders, the haptics switch, the consent and
// privacy buttons of the services layer, a close button and the version.
//
// The settings shared with the pause panel live in PanelSettings below: the
// sliders glide to the stored levels and only then write through the sound
// manager ("musicVolume", "soundVolume"); the haptics switch flips
// UserPrefs::isHaptics ("HAPTICS").

#include <functional>
#include <string_view>

#include "engine/core/ref.h"
#include "game/core/shared_enums.h"
#include "game/ui/ui_panel.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class Component;
class Slider;
class Text;
}  // namespace engine

namespace Game {

class ToggleButton;

namespace PanelSettings {

// "v" + the application's version.
void ShowVersion(engine::Component& panel, engine::Text* versionText);
// Glides the music slider to the stored music level over 0.25 s and the sound
// slider to the stored sound level over 0.3 s, then calls `listen` (never when
// the panel is disabled or destroyed first: the glides end with it).
void GlideToStoredLevels(engine::Component& panel, engine::Slider* music, engine::Slider* sound, bool realtime,
                         std::function<void()> listen);
void StopGlides(engine::Component& panel);
// Flips haptics, plays a light impact (felt only when now on), shows the state.
void ToggleHaptics(std::string_view designEvent, ToggleButton* hapticsBtn);
// Through the sound manager, which stores the level.
void SetMusicLevel(float value);
void SetSoundLevel(float value);

}  // namespace PanelSettings

class UI_SettingsPanel : public UIPanel {
  HOUSE_COMPONENT(UI_SettingsPanel)

 public:
  // Scene references.
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> soundSlider;
  engine::Ref<ToggleButton> hapticsBtn;
  engine::Ref<engine::Button> consentBtn;   // shown only for consent given through the consent platform
  engine::Ref<engine::Button> privacyBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Text> versionText;

  static void Describe(engine::FieldSet<UI_SettingsPanel>& f);

  // Button handlers.
  void OnClickClose();
  void OnWithdrawConsent();
  void OnPrivacyBtnClick();
  void OnHapticsBtnClick();
  // Slider handlers (attached once the opening glide has ended).
  void OnMusicValueUpdated(float value);
  void OnSoundValueUpdated(float value);

  // State.
  bool isListeningToSliders() const { return listening_; }

 protected:
  void Awake() override;      // once per panel: version, glide, wiring, consent button
  void OnDisable() override;  // resumes game time and unwires everything

 private:
  bool listening_ = false;
};

}  // namespace Game
