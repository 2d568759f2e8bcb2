/*
 * Fills a strip of tiles with offers and pays out the one whose rewarded video was watched.
 * SetOffers picks the locked items, shuffles them and writes each into a tile; SetListeners hooks
 * up the tile buttons; a press goes through OnClickRAd to a video request, whose reward closure
 * pays cash or an item. The payout reads the tile's own fields, so whatever was last shown on a
 * tile is what it grants.
 */
#include "game/meta/panel_offers.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/core/random_range.h"

namespace Game {

void PopupOfferItem::Describe(engine::FieldSet<PopupOfferItem>& f) {
  f.Field("data", &PopupOfferItem::data);
  f.Field("title", &PopupOfferItem::title);
}

bool PopupOfferItem::IsLocked() const {
  // With no answer to the question the comparison is false, so the item counts as not locked and
  // is not offered.
  return data && EventManager::Customization::GetItemState.Ask(data->itemId) == ItemState::Locked;
}

void OfferItem::Describe(engine::FieldSet<OfferItem>& f) {
  f.Field("rewardedBtn", &OfferItem::rewardedBtn);
  f.Field("titleText", &OfferItem::titleText);
  f.Field("icon", &OfferItem::icon);
  f.Field("_center", &OfferItem::_center);
  f.Field("_animDelay", &OfferItem::_animDelay, engine::FieldRange{0, 60});
  f.Field("itemId", &OfferItem::itemId);
  f.Field("price", &OfferItem::price);
}

void PanelOffers::Describe(engine::FieldSet<PanelOffers>& f) {
  f.Field("LOGSTRING", &PanelOffers::LOGSTRING);
  f.Field("cashSprite", &PanelOffers::cashSprite);
  f.Field("customizationItems", &PanelOffers::customizationItems);
  f.Field("customizationOffers", &PanelOffers::customizationOffers);
  f.Field("rewardParent", &PanelOffers::rewardParent);
  f.Field("rewardPreview", &PanelOffers::rewardPreview);
  f.Field("rewardIcon", &PanelOffers::rewardIcon);
}

void OfferItem::Animate() {
  engine::GameObject* center = _center.get();
  if (!center) return;
  engine::Transform& t = transform();
  // Read before the tile is moved, because it is also the target of the move back.
  const engine::Vec3 home = t.position();
  t.SetLocalScale(engine::Vec3{0, 0, 0});
  // With home at x = 100 and the centre at x = 200, the tile starts at x = 192.
  t.SetPosition(home + (center->transform().position() - home) * 0.92f);
  animation_.Kill();
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  // The move joins the scale but waits 0.3 s of its own: after _animDelay the tile grows near the
  // centre until 0.5 s and reaches home at 0.8 s.
  animation_ = tweens.CreateSequence()
                   .AppendInterval(_animDelay)
                   .Append(tweens.Scale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutBack))
                   .Join(tweens.Move(t, home, 0.5f).SetDelay(0.3f))
                   .SetUpdate(true);
}

void OfferItem::OnDisable() { animation_.Kill(); }

void PanelOffers::SetOffers(const std::vector<PopupOfferItem>& items, const std::vector<engine::Ref<OfferItem>>& tiles,
                            std::uint64_t seed) {
  // Pointers into `items`, good for this call only; Show copies the texts and the price into the
  // tile, so none is kept.
  std::vector<const PopupOfferItem*> locked;
  for (const PopupOfferItem& item : items) {
    if (item.IsLocked()) locked.push_back(&item);
  }
  SeededRandom random(seed);
  // Fisher-Yates from the back: with i = 4, entry 3 swaps with one of entries 0 to 3. This relies
  // on Range leaving out its upper bound. The same seed and the same locked items give the same
  // order.
  for (size_t i = locked.size(); i > 1; --i) {
    std::swap(locked[i - 1], locked[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  }
  size_t next = 0;
  bool cashPlaced = false;
  for (const engine::Ref<OfferItem>& ref : tiles) {
    OfferItem* tile = ref.get();
    if (!tile) continue;
    // Two locked items on four tiles give two items, the cash tile and one hidden tile. With at
    // least as many locked items as tiles there is no cash tile. An empty reference is skipped
    // above without using up an item.
    if (next < locked.size()) {
      const PopupOfferItem& item = *locked[next++];
      tile->Show(item.itemId(), item.title, item.previewImage(), item.price());
      tile->Animate();
    } else if (!cashPlaced) {
      cashPlaced = true;
      tile->Show(OfferItem::kCashRewardId, fmt::format("{} Cash", OfferItem::kCashReward), cashSprite,
                 OfferItem::kCashReward);
      tile->Animate();
    } else {
      tile->gameObject().SetActive(false);
    }
  }
}

void PanelOffers::SetListeners(engine::Component& owner, std::vector<PanelCallback> callbacks) {
  // SetOffers works on the tiles passed to it, this loop on customizationOffers: a tile found only
  // in the former gets no listener here.
  for (const engine::Ref<OfferItem>& tile : customizationOffers) {
    engine::Button* button = tile ? tile->rewardedBtn.get() : nullptr;
    if (!button) continue;
    engine::Ref<engine::Button> buttonRef(button);
    // The listener holds this record and `owner` without owning them, so both must outlive the
    // subscription. Tile and button are held as Refs and tested before use.
    owner.Listen(button->onClick, [this, tile, buttonRef, &owner, callbacks] {
      if (!tile) return;
      OnClickRAd(tile, buttonRef, owner, callbacks);
      lastClicked = buttonRef;
    });
  }
}

// The reward closure keeps its own tile's button: a video that pays at once
// (before lastClicked is written) still disables the slot that was paid.
void PanelOffers::OnClickRAd(engine::Ref<OfferItem> tile, engine::Ref<engine::Button> button,
                             engine::Component& owner, const std::vector<PanelCallback>& callbacks) {
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:" + LOGSTRING + ":Offer:Click");
  // The reward may come long after the press. The closure's `this` is a plain pointer, so the test
  // on ownerRef has to cover it too, which holds as long as the record lives inside the owner.
  engine::Ref<engine::Component> ownerRef(&owner);
  RequestRewardedVideo(
      [this, tile, button, ownerRef, callbacks] {
        if (!ownerRef || !tile) return;  // the panel went while the video ran
        if (tile->isCash())
          RewardCash(*tile, *ownerRef, button);
        else
          RewardItem(*tile, *ownerRef, button);
        // Set before the callbacks, so that callbacks[0] already sees the claim.
        isRewarded = true;
        ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:" + LOGSTRING + ":Offer:Claim");
        if (!callbacks.empty() && callbacks[0]) callbacks[0]();
        // The owner is tested again because callbacks[0] may have closed the panel.
        if (callbacks.size() > 1 && callbacks[1] && ownerRef)
          ownerRef->DelayRealtime(kSecondCallbackDelay, callbacks[1]);
      },
      LOGSTRING);
}

void PanelOffers::RewardCash(const OfferItem& tile, engine::Component& owner,
                             const engine::Ref<engine::Button>& button) {
  EventManager::Economy::AddCash.Raise(tile.price, owner.gameObject().transform().position(),
                                       EventManager::UI::GetCashTransform.Ask().value_or(nullptr),
                                       CanvasType::Overlay);
  if (engine::Button* paid = button.get()) paid->interactable = false;
  // Cleared only if it still names the paid button, so a press on another tile made meanwhile is
  // kept.
  if (lastClicked == button) lastClicked = {};
}

void PanelOffers::RewardItem(const OfferItem& tile, engine::Component& owner,
                             const engine::Ref<engine::Button>& button) {
  EventManager::Customization::SelectItem.Raise(tile.itemId);
  EventManager::Save::UpdateSaveSystem.Raise();
  EventManager::Customization::ApplyCustomization.Raise();
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, 1.0f);
  if (engine::Button* paid = button.get()) paid->interactable = false;
  if (lastClicked == button) lastClicked = {};
  engine::GameObject* preview = rewardPreview.get();
  // The item is already granted and its button disabled here; without a preview object only the
  // show is left out.
  if (!preview) {
    ServiceLinks::LogDesignEvent.Raise("Error:Close:" + LOGSTRING + ":rAd");
    return;
  }
  if (engine::Image* image = rewardIcon.get()) image->sprite = tile.sprite;
  engine::SetActive(rewardParent, true);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(owner.engine());
  tweens.KillTweensOf(preview->transform());
  engine::Ref<engine::GameObject> parent = rewardParent;
  // The show lasts 0.5 + 2 + 0.5 = 3 s, as long as kSecondCallbackDelay, so callbacks[1] comes due
  // about when the preview has shrunk; change them together. The closing callback holds its own
  // Ref to the parent and does not need this record.
  tweens.CreateSequence()
      .Append(tweens.Scale(preview->transform(), kPreviewScale, 0.5f))
      .AppendInterval(2.0f)
      .Append(tweens.Scale(preview->transform(), 0.0f, 0.5f))
      .AppendCallback([parent] { engine::SetActive(parent, false); })
      .SetUpdate(true);
}

}  // namespace Game
