#include "game/meta/panel_offers.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "game/core/event_manager.h"
#include "game/core/random_range.h"

namespace Game {

void PopupOfferItem::Describe(engine::FieldSet<PopupOfferItem>& f) {
  f.Field("itemId", &PopupOfferItem::itemId);
  f.Field("title", &PopupOfferItem::title);
  f.Field("sprite", &PopupOfferItem::sprite);
}

void OfferItem::Describe(engine::FieldSet<OfferItem>& f) {
  f.Field("rewardedBtn", &OfferItem::rewardedBtn);
  f.Field("titleText", &OfferItem::titleText);
  f.Field("icon", &OfferItem::icon);
  f.Field("itemId", &OfferItem::itemId);
  f.Field("price", &OfferItem::price);
}

void PanelOffers::Describe(engine::FieldSet<PanelOffers>& f) {
  f.Field("LOGSTRING", &PanelOffers::LOGSTRING);
  f.Field("cashSprite", &PanelOffers::cashSprite);
  f.Field("customizationItems", &PanelOffers::customizationItems);
  f.Field("customizationOffers", &PanelOffers::customizationOffers);
}

void PanelOffers::SetOffers(const std::vector<PopupOfferItem>& items, const std::vector<engine::Ref<OfferItem>>& tiles,
                            std::uint64_t seed) {
  std::vector<const PopupOfferItem*> locked;
  for (const PopupOfferItem& item : items) {
    if (EventManager::Customization::GetItemState.Ask(item.itemId) == ItemState::Locked) locked.push_back(&item);
  }
  SeededRandom random(seed);
  for (size_t i = locked.size(); i > 1; --i) {
    std::swap(locked[i - 1], locked[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  }
  size_t next = 0;
  bool cashPlaced = false;
  for (const engine::Ref<OfferItem>& ref : tiles) {
    OfferItem* tile = ref.get();
    if (!tile) continue;
    if (next < locked.size()) {
      const PopupOfferItem& item = *locked[next++];
      tile->Show(item.itemId, item.title, item.sprite, 0);
    } else if (!cashPlaced) {
      cashPlaced = true;
      tile->Show(OfferItem::kCashRewardId, fmt::format("{} Cash", OfferItem::kCashReward), cashSprite,
                 OfferItem::kCashReward);
    } else {
      tile->gameObject().SetActive(false);
    }
  }
}

void PanelOffers::Grant(const OfferItem& tile, engine::Component& owner) {
  if (tile.isCash()) {
    EventManager::Economy::AddCash.Raise(tile.price, owner.gameObject().transform().position(),
                                         EventManager::UI::GetCashTransform.Ask().value_or(nullptr),
                                         CanvasType::Overlay);
  } else {
    EventManager::Customization::SaveItemEvent.Raise(tile.itemId);
  }
}

}  // namespace Game
