#pragma once
// UI_RelaxPanel: the time-to-relax panel (UIPanels::UI_RelaxPanel). It pays
// 20 cash for a rewarded video ("TimeToRelaxReward") and closes, opens the
// shop or the customization screen on top, and hosts an offers strip (which
// stays open after each claim). Closing asks for the "TimeToRelax"
// interstitial when the aggressive-ad timer is ready, unless a strip offer
// was taken. While it is enabled the game is paused and the waypoint
// indicators are hidden; when it goes it clears showingPopUpPanel.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/meta/panel_offers.h"
#include "game/ui/ui_panel.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace Game {

class UI_RelaxPanel : public UIPanel {
  HOUSE_COMPONENT(UI_RelaxPanel)

 public:
  static constexpr int kRewardCash = 20;

  // Scene references.
  engine::Ref<engine::Button> rAdButton, closeButton, shopButton, customizationButton;
  engine::Ref<engine::CanvasGroup> panelCanvas;
  engine::Ref<engine::GameObject> container;
  engine::Vec3 rAdPosition{};
  PanelOffers offers;

  static void Describe(engine::FieldSet<UI_RelaxPanel>& f);

  void OnRewardedClick();
  void OnRewardReceived();
  void OnClickShop();
  void OnClickCustomization();
  void OnClickClose();
  void ClosePanel();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool closing_ = false;
};

}  // namespace Game
