#pragma once
// UI_PopUp_SpecialDeal: the rotation's row of deals (PopUpManager's `deals`):
// each slot offers a still-locked customization item for a rewarded video;
// slots left over when fewer items are locked offer 50 x the slot's index in
// cash instead. A won item is selected and worn, its picture grows to double
// size for 2.5 s and the popup closes at 3 s; won cash closes it at once. One
// reward per popup.
//
// Rotation variant: the square banner beside it, and an interstitial
// ("SpecialDealSkip") on the close tap when the aggressive-ad timer is ready.
// The day-start variant (atDayStart) has neither and logs "DayStartDeals".
//
// It pauses the game and hides the waypoint indicators while it shows; when
// destroyed it reports itself closed, resumes time when nothing else is open,
// clears PopUpManager::showingPopUpPanel, shows the indicators again and
// hides the banner.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/meta/offer_popups.h"
#include "game/meta/panel_offers.h"
#include "game/ui/ui_offer_popup.h"

namespace engine {
template <typename T>
class FieldSet;
class Image;
class Text;
}  // namespace engine

namespace Game {

class UI_PopUp_SpecialDeal : public UI_OfferPopup, public ISpecialDealPopup {
  HOUSE_COMPONENT(UI_PopUp_SpecialDeal)

 public:
  static constexpr int kCashStep = 50;                             // slot i of the spare ones: 50 x i cash
  static constexpr std::string_view kResourceItem = "UI_PopUp_SpecialDeals";
  static constexpr float kPreviewGrow = 0.5f, kPreviewHold = 2.0f, kPreviewShrink = 0.5f;

  // Scene references (and closeBtn, panelCanvas, container).
  engine::Ref<engine::Text> titleText;                // optional: "Day {0}"
  engine::Ref<engine::GameObject> rewardPreview;      // shown when an item is won
  engine::Ref<engine::Image> rewardIcon;
  std::string cashSprite;                             // the cash slots' icon
  std::vector<engine::Ref<OfferItem>> offers;         // the slots, in order

  static void Describe(engine::FieldSet<UI_PopUp_SpecialDeal>& f);

  // State.
  std::vector<PopupOfferItem> items;                  // the offered candidates, in slot order
  bool atDayStart() const { return _atDayStart; }

  void Init(std::vector<PopupOfferItem>& allItems, bool atDayStart) override;
  // In-place Fisher-Yates: for n from the count down to 2, swap entry n-1 with a uniform k in 0..n-1.
  static std::vector<PopupOfferItem>& Shuffle(std::vector<PopupOfferItem>& list, std::uint64_t seed);
  void OnClickRAd(const OfferItem& slot);             // the slot's offer, read at tap time
  void OnClickBuy(const OfferItem& slot);
  void OnClickClose();
  void RewardItem(std::string_view itemId);
  void RewardCash(int cash);

 protected:
  void OnPopupDestroyed() override;
  std::string CloseEvent() const override;

 private:
  void FillSlots();
  void StartIconWave();
  void SetListeners();
  std::string EventName(std::string_view rotation, std::string_view dayStart) const;

  bool _atDayStart = false;
  bool rewarded_ = false;  // one reward per popup
  engine::SequenceHandle animSeq;
};

}  // namespace Game
