/*
 * Runs a tap-to-select order list in which inBasket_ holds one flag per row, and the ticks, the
 * count text and the final order are all derived from those flags. OnEnable sizes the flags and
 * then wires the buttons; a tap flips one flag and redraws. Complete hands out the chosen goods
 * and closes the panel.
 */
#include "game/minigames/ui_mobile_shop.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/meta/panel_offers.h"

namespace Game {

void ShopItem::Describe(engine::FieldSet<ShopItem>& f) {
  f.Field("item", &ShopItem::item);
  f.Field("button", &ShopItem::button);
  f.Field("tick", &ShopItem::tick);
}

void UI_MobileShop::Describe(engine::FieldSet<UI_MobileShop>& f) {
  f.Field("items", &UI_MobileShop::items);
  f.Field("completeBtn", &UI_MobileShop::completeBtn);
  f.Field("basketText", &UI_MobileShop::basketText);
}

void UI_MobileShop::OnEnable() {
  // Sized before the listeners are attached, so each row index they capture has a flag; enabling
  // again starts with an empty basket.
  inBasket_.assign(items.size(), false);
  for (size_t row = 0; row < items.size(); ++row)
    if (engine::Button* button = items[row].button.get()) Listen(button->onClick, [this, row] { Toggle(row); });
  if (engine::Button* button = completeBtn.get()) Listen(button->onClick, [this] { Complete(); });
  ShowBasket();
  ServiceLinks::HideWaypointIndicators.Raise();
  EventManager::Game::PauseTimeScale.Raise();
  EventManager::UI::SetCashUI.Raise(false);
  PanelServices::HideBannerAd.Raise();
}

void UI_MobileShop::OnDisable() {
  ServiceLinks::ShowWaypointIndicators.Raise();
  EventManager::UI::SetCashUI.Raise(true);
  PanelServices::UnHideBannerAd.Raise();
}

void UI_MobileShop::Toggle(size_t row) {
  if (row >= inBasket_.size() || completed_) return;
  inBasket_[row] = !inBasket_[row];
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  ShowBasket();
}

std::vector<Shopitem> UI_MobileShop::Basket() const {
  std::vector<Shopitem> bought;
  // Bounded by both sizes because items is public and can change length after the flags were
  // sized. Flags {true, false, true} give the items of rows 0 and 2.
  for (size_t row = 0; row < items.size() && row < inBasket_.size(); ++row)
    if (inBasket_[row]) bought.push_back(items[row].item);
  return bought;
}

void UI_MobileShop::Complete() {
  if (completed_) return;  // one order per visit
  // Set before onComplete is raised, so a handler that leads back here cannot order twice.
  completed_ = true;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  onComplete.Raise(Basket());
  Close();
}

void UI_MobileShop::ShowBasket() {
  for (size_t row = 0; row < items.size() && row < inBasket_.size(); ++row)
    engine::SetActive(items[row].tick, inBasket_[row]);
  if (engine::Text* text = basketText.get()) text->text = fmt::format("Basket: {}", Basket().size());
}

}  // namespace Game
