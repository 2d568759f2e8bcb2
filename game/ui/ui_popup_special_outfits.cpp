/*
 * Offers one randomly drawn locked outfit for a rewarded video. Init prunes the caller's list and
 * draws selectedOutfit; until then its -1 keeps OnClickRAd and RewardUser from doing anything. The
 * video callback goes through RewardUser while the popup lives and otherwise grants the outfit by
 * its id. Once rewarded_ is set, close taps are ignored and the reward picture's end closes the
 * popup.
 */
#include "game/ui/ui_popup_special_outfits.h"

#include <cstdint>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/event_manager.h"
#include "game/core/random_range.h"
#include "game/core/service_links.h"
#include "game/meta/panel_offers.h"

namespace Game {

void UI_PopUp_SpecialOutfits::Describe(engine::FieldSet<UI_PopUp_SpecialOutfits>& f) {
  f.Include<UI_OfferPopup>();
  f.Field("rAdBtn", &UI_PopUp_SpecialOutfits::rAdBtn);
  f.Field("rewardPreview", &UI_PopUp_SpecialOutfits::rewardPreview);
  f.Field("rewardPreviewIcon", &UI_PopUp_SpecialOutfits::rewardPreviewIcon);
  f.Field("sprite", &UI_PopUp_SpecialOutfits::sprite);
}

void UI_PopUp_SpecialOutfits::OnEnable() {
  if (rAdBtn) Listen(rAdBtn->onClick, [this] { OnClickRAd(); });
  if (closeBtn) Listen(closeBtn->onClick, [this] { OnClickClose(); });
  UI_OfferPopup::OnEnable();
}

void UI_PopUp_SpecialOutfits::Init(std::vector<PopupOutfitItem>& allItems) {
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:SpecialOutfits:Show");
  GrowInCloseButton(kCloseDelay, kCloseGrow);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::NewTask, 1.0f);
  // Removes unlocked outfits from the caller's own list too; items below is a separate copy.
  std::erase_if(allItems, [](const PopupOutfitItem& item) { return !item.IsLocked(); });
  items = allItems;
  if (items.empty()) {
    // Nothing to offer: an empty popup would only wait for its close button.
    engine::LogWarning("Orv >> SpecialOutfits: no locked outfit to offer, closing");
    ClosePanel();
    return;
  }
  SeededRandom random(static_cast<std::uint64_t>(engine().time().frameCount));
  // The upper bound is left out, so four outfits give an index from 0 to 3. An empty list must
  // have returned above, since no index would be valid.
  selectedOutfit = random.Range(0, static_cast<int>(items.size()));
  if (engine::Image* image = sprite.get()) image->sprite = items[static_cast<std::size_t>(selectedOutfit)].uiSprite;
}

void UI_PopUp_SpecialOutfits::OnClickRAd() {
  if (closing_ || rewarded_ || selectedOutfit < 0) return;
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:SpecialOutfits:Rewarded:Click");
  // An owned copy of the id, because items goes away with the popup while the video may still be
  // running.
  const std::string itemId(items[static_cast<std::size_t>(selectedOutfit)].itemId());
  engine::Ref<UI_PopUp_SpecialOutfits> self(this);
  RequestRewardedVideo(
      [self, itemId] {
        if (UI_PopUp_SpecialOutfits* popup = self.get()) {
          popup->RewardUser();
        } else {
          // The popup went while the video ran: the outfit is still the player's.
          GrantOfferItem(itemId);
          ServiceLinks::LogDesignEvent.Raise("Error:Close:SpecialOutfit:rAd");
        }
        // Logged on both paths, so a grant after the popup went leaves the error event and the
        // claim event.
        ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:SpecialOutfits:Rewarded:Claim");
      },
      "SpecialOutfits");
}

void UI_PopUp_SpecialOutfits::RewardUser() {
  if (rewarded_ || selectedOutfit < 0) return;
  rewarded_ = true;
  const PopupOutfitItem& outfit = items[static_cast<std::size_t>(selectedOutfit)];
  GrantOfferItem(outfit.itemId());
  if (engine::Image* image = sprite.get()) image->gameObject().SetActive(false);
  if (engine::Image* icon = rewardPreviewIcon.get()) icon->sprite = outfit.rewardPreview;
  engine::GameObject* preview = rewardPreview.get();
  // Close taps are refused by now, so without a preview nothing else would end the popup.
  if (!preview) {
    ClosePanel();
    return;
  }
  // Growing to full size, holding and shrinking take 0.5 + 2 + 2 = 4.5 s.
  PlayRewardPreview(*preview, 1.0f, kPreviewGrow, kPreviewHold, kPreviewShrink);
}

void UI_PopUp_SpecialOutfits::OnClickClose() {
  if (rewarded_) return;
  CloseWithSkipAd(true, "SpecialOutfitSkip", 0.5f, engine::Ease::InQuad);
}

}  // namespace Game
