#pragma once
// UI_MainMenu: the main menu (build scene 2): play, settings, customization
// and shop. In this scene it stands in for the UI manager: it answers
// EventManager::UI::OpenPanel (panels go under safeArea, whatever canvas is
// asked for, and nothing is counted) and GetCashTransform.
//
// Play loads gameplay (scene 3). When the remote value "loadingAd" is 1 and
// this is not the first launch, the interstitial "LoadingAd" shows first and
// gameplay loads once the ad layer reports it closed or not shown. After play
// the menu takes no more input.
//
// Design events: "MainMenu:Open", "MainMenu:Close", "MainMenu:StartGame:Click",
// "MainMenu:LoadingAd:Start", "MainMenu:LoadingAd:Complete", "MainMenu:Settings:Click".

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class GameObject;
class GraphicRaycaster;
class Image;
class Transform;
}  // namespace engine

namespace Game {

class UI_MainMenu : public engine::Component {
  HOUSE_COMPONENT(UI_MainMenu)

 public:
  static constexpr int kGameplayScene = 3;
  static constexpr float kFadeDelay = 1.0f;     // seconds before the fade to black
  static constexpr float kFadeSeconds = 2.0f;

  // Scene references.
  engine::Ref<engine::GraphicRaycaster> graphicRaycaster;  // the menu canvas's touch receiver
  engine::Ref<engine::Button> playBtn;
  engine::Ref<engine::Button> settingsBtn;
  engine::Ref<engine::Button> customizeBtn;
  engine::Ref<engine::Button> shopBtn;
  engine::Ref<engine::Button> taskBtn;                     // not wired by the menu
  engine::Ref<engine::GameObject> safeArea;                // parent of every panel the menu opens
  engine::Ref<engine::Image> fadeToBlack;                  // faded in when gameplay loads
  engine::Ref<engine::GameObject> cashTransform;           // the menu's cash counter

  static void Describe(engine::FieldSet<UI_MainMenu>& f);

  // State.
  bool canShowLoadingAd() const { return _canShowLoadingAd; }
  bool gameStarted() const { return gameStarted_; }

  // Buttons.
  void OnClickPlayBtn();
  void OnSettingButtonClick();
  void OnClickCustomizationBtn();
  void OnClickShopBtn();
  void TestShowInterstitial();                  // not wired: the "TestShowInterstitial" placement, then "Done"

  // Bus handlers.
  engine::GameObject* LoadPanel(UIPanels panel, CanvasType canvasType);  // OpenPanel: the panel, or null
  engine::Transform* GetCashTransform();
  engine::Transform* GetCanvasType(CanvasType canvasType);               // safeArea for every canvas

  // Remote configuration.
  void GetRemoteData();                         // "loadingAd" == 1; another text keeps the value

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;                        // one connectivity check

 private:
  void StartGame();
  void WireButtons();

  bool _canShowLoadingAd = false;
  bool playPressed_ = false;                    // play acts once
  bool gameStarted_ = false;
};

}  // namespace Game
