#pragma once
// UI_PopUp_SpecialOutfits: one locked outfit of PopUpManager's `outfits`,
// drawn at random, offered for a rewarded video ("SpecialOutfits"), with a
// large picture and a close button that grows in after 2.2 s. A won outfit
// is selected and worn; its reward picture grows for 0.5 s, stays 2 s and
// shrinks for 2 s, then the popup closes. The close tap shows the
// "SpecialOutfitSkip" interstitial when the aggressive-ad timer is ready.
// Opened with no locked outfit it logs and closes at once. The rest is
// UI_OfferPopup's.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/meta/offer_popups.h"
#include "game/ui/ui_offer_popup.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class Image;
}  // namespace engine

namespace Game {

class UI_PopUp_SpecialOutfits : public UI_OfferPopup, public ISpecialOutfitPopup {
  HOUSE_COMPONENT(UI_PopUp_SpecialOutfits)

 public:
  static constexpr float kCloseDelay = 2.2f, kCloseGrow = 0.5f;
  static constexpr float kPreviewGrow = 0.5f, kPreviewHold = 2.0f, kPreviewShrink = 2.0f;

  // Scene references (and closeBtn, panelCanvas, container).
  engine::Ref<engine::Button> rAdBtn;
  engine::Ref<engine::GameObject> rewardPreview;     // the reward picture, grown from 0
  engine::Ref<engine::Image> rewardPreviewIcon;
  engine::Ref<engine::Image> sprite;                 // the offered outfit

  static void Describe(engine::FieldSet<UI_PopUp_SpecialOutfits>& f);

  // State.
  std::vector<PopupOutfitItem> items;
  int selectedOutfit = -1;                           // index in items; -1: nothing offered

  void Init(std::vector<PopupOutfitItem>& allItems) override;
  void OnClickRAd();
  void RewardUser();
  void OnClickClose();

 protected:
  void OnEnable() override;
  std::string CloseEvent() const override { return "Gameplay:UI:SpecialOutfits:Close:Click"; }

 private:
  bool rewarded_ = false;
};

}  // namespace Game
