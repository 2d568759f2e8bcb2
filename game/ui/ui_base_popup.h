#pragma once
// UI_BasePopup: the small offer popups the rotation opens (PopUpManager): a
// close button, a rewarded-ad button, a body (popupContainer) that scales away
// over 0.5 s of real time when it closes, an optional interstitial on the
// close tap (when the aggressive-ad timer is ready) and an optional square
// native banner beside it (the body then hugs the right edge).
//
// Closing, once the body has scaled away: the panel is destroyed; its disable
// steps report it closed, resume game time (only when nothing else is open),
// clear PopUpManager::showingPopUpPanel and run the onClose the opener gave
// (the rotation shows the waypoint indicators again there).
//
// UI_PopupWhack offers the whack-a-toy mini-game for a rewarded ad, and
// UI_PopupSpinWheel a spin of the wheel; both pause the game while they show.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/core/shared_enums.h"
#include "game/core/slot.h"
#include "game/meta/base_popup.h"
#include "game/ui/ui_panel.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Game {

// The spin wheel's start (InteractableSpinWheel.StartSpinWheel): the wheel attaches when it is in the scene.
struct InteractableSpinWheelLinks {
  InteractableSpinWheelLinks() = delete;
  static constinit inline ActionSlot<> StartSpinWheel{"InteractableSpinWheel", "StartSpinWheel"};
};

// The close of every popup opened through PopUpManager::ShowPanel, once it is being destroyed:
// reported closed, game time resumed when nothing else is open, showingPopUpPanel cleared.
void ReportPopupClosed(UIPanel& popup);

// The square native banner beside a popup. SquareBannerReady sends the banner's design event (on every
// call) and answers whether a banner is loaded; PinBesideSquareBanner moves the body to the right edge,
// 50 below the centre (pivot x `pivotX`), clear of the banner at the bottom left.
bool SquareBannerReady();
void PinBesideSquareBanner(engine::RectTransform* body, float pivotX);

class UI_BasePopup : public UIPanel, public IBasePopup {
  HOUSE_COMPONENT(UI_BasePopup)

 public:
  static constexpr float kCloseSeconds = 0.5f;

  // Scene references.
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> rewadedBtn;
  engine::Ref<engine::CanvasGroup> canvasGroup;      // optional
  engine::Ref<engine::RectTransform> popupContainer;

  static void Describe(engine::FieldSet<UI_BasePopup>& f);

  void Init(std::function<void()> onClose, bool showAdOnClose, bool canShowSqBanner) override;
  virtual void AddListeners();
  virtual void RemoveListeners() {}                   // the listeners go with the disable
  virtual void ShowSqBanner();
  virtual void SetUIForSqBanner();
  virtual void OnClickClose();
  virtual void OnClickRewarded();
  virtual void Reward();
  virtual std::string GetAdPlacement() const { return "UI_BasePopup"; }
  virtual void CloseSequence();
  virtual void OnPopupOpen() {}
  virtual void OnPopupClose() {}

  bool isClosing() const { return closing_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The derived popups' open: listeners, the open hook, its design event and sound, then the pause.
  void OpenPaused(std::string_view openEvent, SoundEffect sound);

 private:
  std::function<void()> _onCloseAction;
  bool _showAdOnClose = false;
  bool _canShowSqBanner = false;
  bool closing_ = false;
};

// The derived popups: their own placement, open and close events, sound and reward.
class UI_PopupWhack : public UI_BasePopup {
  HOUSE_COMPONENT(UI_PopupWhack)

 public:
  static void Describe(engine::FieldSet<UI_PopupWhack>& f);
  void Reward() override;
  std::string GetAdPlacement() const override { return "UI_PopupWhack"; }
  void OnPopupClose() override;

 protected:
  void OnEnable() override;
};

class UI_PopupSpinWheel : public UI_BasePopup {
  HOUSE_COMPONENT(UI_PopupSpinWheel)

 public:
  static void Describe(engine::FieldSet<UI_PopupSpinWheel>& f);
  void Reward() override;
  std::string GetAdPlacement() const override { return "UI_PopupSpinWheel"; }
  void OnPopupClose() override;

 protected:
  void OnEnable() override;
};

}  // namespace Game
