/*
 * Implements the main menu's settings panel on top of the PanelSettings helpers, which take the
 * panel and its widgets as arguments and keep no state of their own. Awake shows the stored values
 * first and connects the sliders only when the opening glide has ended; from then on slider moves
 * go to the sound manager and haptics go to UserPrefs. OnDisable stops the glides, so a panel
 * closed early does not connect its sliders afterwards.
 */
#include "game/ui/ui_settings_panel.h"

#include <string>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/application.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/sound_manager.h"
#include "game/core/user_prefs.h"
#include "game/meta/panel_offers.h"
#include "game/ui/toggle_button.h"

namespace Game {

namespace PanelSettings {

void ShowVersion(engine::Component& panel, engine::Text* versionText) {
  if (versionText) versionText->text = "v" + engine::ApplicationInfo::Of(panel.engine()).version();
}

// The two durations and the place of the callback belong together: listen hangs on the sound
// glide, which at 0.3 s outlasts the music glide of 0.25 s, so both sliders have arrived when it
// runs. If the durations change, sound must stay the longer one. Without a sound slider listen
// runs at once.
void GlideToStoredLevels(engine::Component& panel, engine::Slider* music, engine::Slider* sound, bool realtime,
                         std::function<void()> listen) {
  engine::TweenRunner& tweens = engine::TweenRunner::Of(panel.engine());
  const auto glide = [&](engine::Slider* slider, float level, float seconds) {
    engine::Ref<engine::Slider> ref(slider);
    // The tween starts from wherever the slider stands, and its closures hold a Ref, so a slider
    // that goes away in the middle of a glide is skipped.
    return tweens
        .To([ref] { return ref ? ref->value() : 0.0f; },
            [ref](float v) {
              // Moving the slider without notifying keeps the glide from being taken for a
              // player's change, which would store every level on the way.
              if (ref) ref->SetValueWithoutNotify(v);
            },
            level, seconds)
        .SetUpdate(realtime)
        .SetTarget(panel);
  };
  if (music) glide(music, UserPrefs::musicVolume(), 0.25f);
  if (sound) {
    glide(sound, UserPrefs::soundVolume(), 0.3f).OnComplete(std::move(listen));
  } else if (listen) {
    listen();
  }
}

// Works by target, so any other tween that is given the panel as its target ends here too. A
// killed glide does not reach its completion, so listen is not called.
void StopGlides(engine::Component& panel) { engine::TweenRunner::Of(panel.engine()).KillTweensOf(panel); }

// The flag is flipped before the haptic is raised, so switching on is felt and switching off is
// not. The button then shows the value read back from the preferences, and the flip works without
// a button as well.
void ToggleHaptics(std::string_view designEvent, ToggleButton* hapticsBtn) {
  ServiceLinks::LogDesignEvent.Raise(designEvent);
  UserPrefs::SetIsHaptics(!UserPrefs::isHaptics());
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::LightImpact);
  if (hapticsBtn) hapticsBtn->SetState(UserPrefs::isHaptics());
}

// The sound manager does the storing, so without one the new level is lost and only the warning
// remains.
void SetMusicLevel(float value) {
  if (SoundManager* sounds = SoundManager::Instance.get()) {
    sounds->SetBGMusic(value);
  } else {
    engine::LogWarning("No sound manager: music level {} not set", value);
  }
}

void SetSoundLevel(float value) {
  if (SoundManager* sounds = SoundManager::Instance.get()) {
    sounds->SetGameSound(value);
  } else {
    engine::LogWarning("No sound manager: sound level {} not set", value);
  }
}

}  // namespace PanelSettings

void UI_SettingsPanel::Describe(engine::FieldSet<UI_SettingsPanel>& f) {
  f.Field("musicSlider", &UI_SettingsPanel::musicSlider);
  f.Field("soundSlider", &UI_SettingsPanel::soundSlider);
  f.Field("hapticsBtn", &UI_SettingsPanel::hapticsBtn);
  f.Field("consentBtn", &UI_SettingsPanel::consentBtn);
  f.Field("privacyBtn", &UI_SettingsPanel::privacyBtn);
  f.Field("closeBtn", &UI_SettingsPanel::closeBtn);
  f.Field("versionText", &UI_SettingsPanel::versionText);
}

// The buttons and sliders are wired once, here: the connections last until the
// panel is first disabled (a settings panel is opened once and closed for good).
void UI_SettingsPanel::Awake() {
  PanelSettings::ShowVersion(*this, versionText.get());
  PanelSettings::GlideToStoredLevels(*this, musicSlider.get(), soundSlider.get(), /*realtime=*/false, [this] {
    // Until this callback runs no handler is attached, so dragging a slider during the glide
    // stores nothing.
    listening_ = true;
    if (musicSlider) Listen(musicSlider->onValueChanged, [this](float v) { OnMusicValueUpdated(v); });
    if (soundSlider) Listen(soundSlider->onValueChanged, [this](float v) { OnSoundValueUpdated(v); });
  });
  if (hapticsBtn) {
    hapticsBtn->SetState(UserPrefs::isHaptics());
    if (hapticsBtn->btn) Listen(hapticsBtn->btn->onClick, [this] { OnHapticsBtnClick(); });
  }
  if (consentBtn) {
    Listen(consentBtn->onClick, [this] { OnWithdrawConsent(); });
    // No answer from the services layer counts as no consent, which hides the button.
    consentBtn->gameObject().SetActive(PanelServices::HasObtainedConsentByUMP.Ask().value_or(false));
  }
  if (privacyBtn) Listen(privacyBtn->onClick, [this] { OnPrivacyBtnClick(); });
  if (closeBtn) Listen(closeBtn->onClick, [this] { OnClickClose(); });
}

void UI_SettingsPanel::OnDisable() {
  EventManager::Game::ResumeTimeScale.Raise();
  // A glide left running could still complete and connect the sliders of a disabled panel.
  PanelSettings::StopGlides(*this);
  listening_ = false;
}

void UI_SettingsPanel::OnClickClose() {
  ServiceLinks::LogDesignEvent.Raise("MainMenu:Settings:Close:Click");
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  // A second click before the object is gone logs and sounds again but does not ask for another
  // destruction.
  if (!gameObject().isDestroying()) engine().Destroy(gameObject());
}

void UI_SettingsPanel::OnWithdrawConsent() {
  ServiceLinks::LogDesignEvent.Raise("MainMenu:Settings:Consent:Click");
  PanelServices::UpdateGDPRConsent.Raise();
}

void UI_SettingsPanel::OnPrivacyBtnClick() {
  ServiceLinks::LogDesignEvent.Raise("MainMenu:Settings:Privacy:Click");
  // Opening the page takes the player out of the game, and coming back can bring up an app-open
  // ad, so the skip has to be raised before OpenURL.
  PanelServices::SkipAppOpenAdForOneTime.Raise();
  const std::string link = PanelServices::PrivacyPolicyLink.Ask().value_or(std::string{});
  if (link.empty()) {
    engine::LogWarning("No privacy policy address to open");
    return;
  }
  engine::ApplicationInfo::Of(engine()).OpenURL(link);
}

void UI_SettingsPanel::OnHapticsBtnClick() {
  PanelSettings::ToggleHaptics("MainMenu:Settings:Haptics:Click", hapticsBtn.get());
}

// Values pass through unchanged in both handlers, and the opening glide puts the stored level
// straight on the slider, so the slider ranges must match the scale of the stored levels.
void UI_SettingsPanel::OnMusicValueUpdated(float value) { PanelSettings::SetMusicLevel(value); }
void UI_SettingsPanel::OnSoundValueUpdated(float value) { PanelSettings::SetSoundLevel(value); }

}  // namespace Game
