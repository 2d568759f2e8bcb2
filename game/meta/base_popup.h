#pragma once
// IBasePopup: what the popup rotation calls on a small offer popup it has just
// opened (UI_BasePopup, game_ui, implements it; the rotation sits below the
// panels and finds it by interface on the opened panel).

#include <functional>

namespace Game {

class IBasePopup {
 public:
  virtual ~IBasePopup() = default;
  // onClose runs when the popup goes; showAdOnClose offers an interstitial on
  // the close tap; canShowSqBanner shows the square native banner beside it.
  virtual void Init(std::function<void()> onClose, bool showAdOnClose, bool canShowSqBanner) = 0;
};

}  // namespace Game
