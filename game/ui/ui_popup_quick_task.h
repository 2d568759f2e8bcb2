#pragma once
// UI_PopUp_QuickTask: one power-up or mini-game (a QuickTask of `tasks`)
// that the player's day may offer, drawn uniformly among those, bought with
// cash or, when it is an ad task or the player cannot afford it, taken for a
// rewarded video ("QuickTask"). Taken, the popup closes and the task starts
// 0.1 s of real time later (after time has resumed). Below it an offers strip
// of customization items for rewarded videos (PanelOffers). The close button
// grows in after 2.2 s; the close tap shows the "QuickTaskSkip" interstitial
// when the aggressive-ad timer is ready and no strip offer was taken. With no
// task for the day it logs and closes at once. The rest is UI_OfferPopup's.

#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "game/meta/panel_offers.h"
#include "game/meta/quick_task.h"
#include "game/ui/ui_offer_popup.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class Image;
class Text;
}  // namespace engine

namespace Game {

class UI_PopUp_QuickTask : public UI_OfferPopup {
  HOUSE_COMPONENT(UI_PopUp_QuickTask)

 public:
  static constexpr float kCloseDelay = 2.2f, kCloseGrow = 0.5f;
  static constexpr double kStartDelay = 0.1;  // real seconds from the close to the task's start

  // Scene references (and closeBtn, panelCanvas, container).
  engine::Ref<engine::Text> headingTxt;
  engine::Ref<engine::Text> briefTxt;
  engine::Ref<engine::Image> taskIcon;
  engine::Ref<engine::Button> buyBtn;
  engine::Ref<engine::Text> buyPrice;
  engine::Ref<engine::Button> rAdBtn;
  std::vector<const QuickTask*> tasks;        // data/assets/quick_tasks.json
  PanelOffers offers;

  static void Describe(engine::FieldSet<UI_PopUp_QuickTask>& f);

  // State.
  int selectedTask = -1;                      // index in tasks; -1: nothing offered

  void ShowTask();
  void OnClickBuy();
  void OnClickRAd();
  void RewardUser();
  void OnClickClose();

 protected:
  void OnEnable() override;
  void Start() override;
  std::string CloseEvent() const override { return "Gameplay:UI:QuickTask:Close:Click"; }

 private:
  const QuickTask* selected() const;
  bool taken_ = false;
};

}  // namespace Game
