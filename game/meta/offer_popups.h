#pragma once
// What the popup rotation calls on the offer popups it opens beside the small
// ones of IBasePopup (the popups live in game_ui, above the rotation, which
// finds them by interface on the opened panel).

#include <vector>

#include "game/meta/panel_offers.h"
#include "game/meta/pop_up_manager.h"

namespace Game {

// The special-deal popup (UI_PopUp_SpecialDeal).
class ISpecialDealPopup {
 public:
  virtual ~ISpecialDealPopup() = default;
  // Drops the entries that are no longer Locked from `allItems` and shuffles it, in place: the
  // caller's list keeps the result. atDayStart: the day-start variant (no banner, no skip ad).
  virtual void Init(std::vector<PopupOfferItem>& allItems, bool atDayStart) = 0;
};

// The special-outfit popup (UI_PopUp_SpecialOutfits).
class ISpecialOutfitPopup {
 public:
  virtual ~ISpecialOutfitPopup() = default;
  // Drops the entries that are no longer Locked from `allItems` in place and offers one of the rest;
  // with none left the popup logs and closes at once.
  virtual void Init(std::vector<PopupOutfitItem>& allItems) = 0;
};

}  // namespace Game
