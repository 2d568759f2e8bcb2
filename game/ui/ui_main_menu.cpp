/*
 * Drives the menu scene from button presses to the gameplay load, and opens panels on request. The
 * menu's own buttons ask for panels over the event bus, and the request comes back to LoadPanel,
 * which OnEnable attached. Play passes through two one-time flags: playPressed_ blocks repeated
 * presses, and gameStarted_ blocks a repeated load when StartGame is reached through an ad
 * callback. The remote switch that decides on the ad changes only when GetRemoteData runs.
 */
#include "game/ui/ui_main_menu.h"

#include <limits>

#include "engine/assets/asset_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/remote_number.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/core/event_manager.h"
#include "game/sdk/orv_core_prefs.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/ui/internet_connectivity_detector.h"
#include "game/ui/ui_manager.h"

namespace Game {

namespace {

constexpr float kClickVolume = 1.0f;

void PlayClick() { EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, kClickVolume); }

}  // namespace

void UI_MainMenu::Describe(engine::FieldSet<UI_MainMenu>& f) {
  f.Field("graphicRaycaster", &UI_MainMenu::graphicRaycaster);
  f.Field("playBtn", &UI_MainMenu::playBtn);
  f.Field("settingsBtn", &UI_MainMenu::settingsBtn);
  f.Field("customizeBtn", &UI_MainMenu::customizeBtn);
  f.Field("shopBtn", &UI_MainMenu::shopBtn);
  f.Field("taskBtn", &UI_MainMenu::taskBtn);
  f.Field("safeArea", &UI_MainMenu::safeArea);
  f.Field("fadeToBlack", &UI_MainMenu::fadeToBlack);
  f.Field("cashTransform", &UI_MainMenu::cashTransform);
}

// --- Lifecycle

void UI_MainMenu::OnEnable() {
  // Done on enable along with the bus handlers, so the buttons are connected again if the menu is
  // disabled and later enabled.
  WireButtons();
  OrvCoreWrapper::SubscribeRemoteConfigsUpdatedEvent(this, &UI_MainMenu::GetRemoteData);
  Listen(EventManager::UI::OpenPanel, &UI_MainMenu::LoadPanel);
  Listen(EventManager::UI::GetCashTransform, &UI_MainMenu::GetCashTransform);
  OrvCoreSDK::LogDesignEvent("MainMenu:Open");
}

void UI_MainMenu::OnDisable() {
  OrvCoreSDK::LogDesignEvent("MainMenu:Close");
}

void UI_MainMenu::Start() {
  // The detector is optional; without an instance the check is skipped.
  if (InternetConnectivityDetector* detector = InternetConnectivityDetector::Instance.get()) detector->CheckInternet();
}

void UI_MainMenu::WireButtons() {
  engine::Ref<UI_MainMenu> self(this);
  // Turns a member function into a click handler that holds a Ref, so a click arriving after the
  // menu is gone does nothing.
  auto call = [self](void (UI_MainMenu::*handler)()) {
    return [self, handler] {
      if (UI_MainMenu* menu = self.get()) (menu->*handler)();
    };
  };
  if (engine::Button* b = playBtn.get()) Listen(b->onClick, call(&UI_MainMenu::OnClickPlayBtn));
  if (engine::Button* b = settingsBtn.get()) Listen(b->onClick, call(&UI_MainMenu::OnSettingButtonClick));
  if (engine::Button* b = customizeBtn.get())
    Listen(b->onClick, call(&UI_MainMenu::OnClickCustomizationBtn));
  if (engine::Button* b = shopBtn.get()) Listen(b->onClick, call(&UI_MainMenu::OnClickShopBtn));
}

// --- Remote configuration

void UI_MainMenu::GetRemoteData() {
  // A missing value reads as "0", which turns the ad off. "1" turns it on, "2" parses and turns it
  // off, and "abc" leaves the switch alone.
  const std::string text = OrvCoreSDK::GetRemoteConfigsValueAsString("loadingAd", "0");
  // Only a whole number counts; any other text keeps the switch as it was.
  if (std::optional<int> value =
          engine::ParseRemoteInt(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
    _canShowLoadingAd = *value == 1;
  engine::LogInfo("Orv >> Remote >> canShowLoadingAd {}", _canShowLoadingAd ? "True" : "False");
}

// --- Buttons

void UI_MainMenu::OnClickPlayBtn() {
  if (playPressed_) return;  // a second press before the scene changes does nothing
  playPressed_ = true;
  OrvCoreSDK::LogDesignEvent("MainMenu:StartGame:Click");
  // Cuts off touches to the other menu buttons as well, so no panel can be opened while the ad or
  // the scene load is under way.
  if (engine::GraphicRaycaster* raycaster = graphicRaycaster.get()) raycaster->SetEnabled(false);

  const bool firstLaunch = OrvCore::Utilities::OrvCorePrefs::Of(engine()).isFirstLaunch();
  OrvCoreWrapper* ads = OrvCoreWrapper::Instance.get();
  // The switch starts as false, so a press before the remote values arrive goes straight to the
  // game. A missing ad layer does the same, which keeps Play working without ads.
  if (!_canShowLoadingAd || firstLaunch || !ads) {
    StartGame();
    return;
  }
  OrvCoreSDK::LogDesignEvent("MainMenu:LoadingAd:Start");
  engine::Ref<UI_MainMenu> self(this);
  // The game start depends on this callback, as nothing else calls StartGame on this path. The Ref
  // makes it harmless if the menu has gone by then.
  ads->ShowInterstitial(
      [self] {
        if (UI_MainMenu* menu = self.get()) menu->StartGame();
      },
      "LoadingAd");
}

void UI_MainMenu::StartGame() {
  if (gameStarted_) return;
  gameStarted_ = true;
  if (_canShowLoadingAd) OrvCoreSDK::LogDesignEvent("MainMenu:LoadingAd:Complete");
  PlayClick();
  // Requested before the fade is looked up, so a menu without a fade image still loads gameplay.
  engine().LoadSceneAsync(kGameplayScene)->allowSceneActivation = true;

  engine::Image* fade = fadeToBlack.get();
  if (!fade) return;
  // The image's object may be inactive in the scene and must be switched on for the fade to be
  // seen.
  fade->gameObject().SetActive(true);
  engine::Ref<engine::Image> target(fade);
  // Starts from the image's current alpha, so there is no jump. With a delay of 1 s and a length
  // of 2 s, full black comes 3 s after this call, unless the new scene takes over sooner.
  engine::TweenRunner::Of(engine())
      .FromTo(fade->color.a, 1.0f, kFadeSeconds,
              [target](float alpha) {
                if (engine::Image* image = target.get()) image->color.a = alpha;
              })
      .SetDelay(kFadeDelay)
      .SetTarget(*fade);
}

void UI_MainMenu::OnSettingButtonClick() {
  OrvCoreSDK::LogDesignEvent("MainMenu:Settings:Click");
  // The returned panel is not needed, and LoadPanel reports its own failures, so the answer is
  // dropped.
  EventManager::UI::OpenPanel.Ask(UIPanels::UI_SettingsPanel, CanvasType::ScreenSpace);
  PlayClick();
}

void UI_MainMenu::OnClickCustomizationBtn() {
  EventManager::UI::OpenPanel.Ask(UIPanels::UI_Customization, CanvasType::ScreenSpace);
}

void UI_MainMenu::OnClickShopBtn() {
  PlayClick();
  EventManager::UI::OpenPanel.Ask(UIPanels::UI_Shop, CanvasType::ScreenSpace);
}

void UI_MainMenu::TestShowInterstitial() {
  OrvCoreWrapper* ads = OrvCoreWrapper::Instance.get();
  if (!ads) {
    engine::LogError("Done");
    return;
  }
  ads->ShowInterstitial([] { engine::LogError("Done"); }, "TestShowInterstitial");
}

// --- Panels and queries

engine::GameObject* UI_MainMenu::LoadPanel(UIPanels panel, CanvasType /*canvasType*/) {
  auto* data = engine().GetSystem<engine::AssetSystem>();
  const std::string id = UIManager::PanelTemplateId(panel);
  // The order matters: the asset system is tested for null before its templates are read. An
  // undeclared panel value or an id without a template ends in the same report and a null answer.
  if (!data || !engine::IsDeclared(panel) || !data->assets().templates().Has(id)) {
    UIManager::ReportMissingPanel(engine(), "UI_MainMenu", panel);
    return nullptr;
  }
  // Checked before instantiating, so a menu without a safe area creates no panel that would lack
  // its parent.
  engine::Transform* parent = GetCanvasType(CanvasType::ScreenSpace);
  if (!parent) {
    engine::LogError("Orv >> UI_MainMenu: no safe area for {}", engine::EnumToString(panel));
    return nullptr;
  }
  return data->Instantiate(id, parent);
}

// Null means the menu has no cash counter assigned; askers must be ready for that.
engine::Transform* UI_MainMenu::GetCashTransform() {
  engine::GameObject* cash = cashTransform.get();
  return cash ? &cash->transform() : nullptr;
}

engine::Transform* UI_MainMenu::GetCanvasType(CanvasType /*canvasType*/) {
  engine::GameObject* area = safeArea.get();
  return area ? &area->transform() : nullptr;
}

}  // namespace Game
