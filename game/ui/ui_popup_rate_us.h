#pragma once
// UI_PopUp_RateUs: asks the player to rate the game with a row of stars,
// opened on the screen-space canvas by PopUpManager or InAppReviewManager on
// due days. A star above the lowest lowThreshold, or the rate button, opens
// the store page (skipping the app-open ad the return would bring) and marks
// rating done for good; a low star thanks the player, "later" just closes.
// Either way the popup comes back on the next due day until rating is done.
//
// It pauses the game from its first frame and hides the waypoint indicators
// while it shows; closing reports it, resumes time when nothing else is open,
// shows the indicators again and clears PopUpManager::showingPopUpPanel.

#include <vector>

#include "engine/core/ref.h"
#include "game/ui/ui_panel.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
}  // namespace engine

namespace Game {

class UI_PopUp_RateUs : public UIPanel {
  HOUSE_COMPONENT(UI_PopUp_RateUs)

 public:
  static constexpr float kThanksSeconds = 1.5f;

  // Scene references.
  engine::Ref<engine::Button> closeBtn;               // later
  engine::Ref<engine::Button> rateBtn;                // rate now
  std::vector<engine::Ref<engine::Button>> starBtns;  // lowest first
  int lowThreshold = 2;                               // how many of the lowest stars are a low rating

  static void Describe(engine::FieldSet<UI_PopUp_RateUs>& f);

  void OnClickRateNow();
  void OnClickLowerStar();
  void OnClickLater();
  void ClosePanel();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void AddListeners();
  bool closing_ = false;  // the first tap decides
};

}  // namespace Game
