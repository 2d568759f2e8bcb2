#pragma once
// UI_OfferPopup: what the rotation's single-reward offer popups share (the
// special deals, the special outfit and the quick task; the whack and
// spin-wheel offers are UI_BasePopups). Opening hides the waypoint indicators
// and pauses the game. The close tap may first show an interstitial by the
// popup's skip placement (when the aggressive-ad timer is ready), else the
// body scales to 0 on real time; then ClosePanel logs the popup's close event
// once and destroys it. Destroyed, it reports itself closed, resumes time
// when nothing else is open, clears PopUpManager::showingPopUpPanel and shows
// the waypoint indicators again. A popup that fails its open (nothing to
// offer) closes the same way, at once.

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "game/ui/ui_panel.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Game {

// A won customization item: selected (and saved), the save reloaded, the family dressed, the unlock sound.
void GrantOfferItem(std::string_view itemId);

class UI_OfferPopup : public UIPanel {
  HOUSE_COMPONENT(UI_OfferPopup)

 public:
  // Scene references.
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::CanvasGroup> panelCanvas;
  engine::Ref<engine::RectTransform> container;  // the popup body

  static void Describe(engine::FieldSet<UI_OfferPopup>& f);

  bool isClosing() const { return closing_; }
  void ClosePanel();  // the close event once, then the popup is destroyed

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnPopupDestroyed() {}
  virtual std::string CloseEvent() const = 0;

  // The close tap's two ways out: an interstitial (then ClosePanel), or the body scaled away over `seconds`.
  void CloseWithSkipAd(bool offerAd, std::string_view placement, float seconds, engine::Ease ease);
  // The won picture grows to `size`, stays `hold` seconds and shrinks again (real time), then the popup closes.
  void PlayRewardPreview(engine::GameObject& preview, float size, float grow, float hold, float shrink);
  // The close button grows in from 0 after `delay` (real time) and takes taps only once it has.
  void GrowInCloseButton(float delay, float seconds);

  bool closing_ = false;
};

}  // namespace Game
