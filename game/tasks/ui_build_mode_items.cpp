/*
 * Applies looks to the two kinds of entries and makes no buying decision itself. A category button
 * swaps its background sprite, while a tile switches its mark and badges and records how its
 * variant is sold. The getters for a tile's looks ask the scene objects, so they report what was
 * last switched there.
 */
#include "game/tasks/ui_build_mode_items.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Game {

// --- Category button

void BuildModeCategoryObj::Describe(engine::FieldSet<BuildModeCategoryObj>& f) {
  f.Field("button", &BuildModeCategoryObj::button);
  f.Field("background", &BuildModeCategoryObj::background);
  f.Field("selectedSprite", &BuildModeCategoryObj::selectedSprite);
  f.Field("unSelectedSprite", &BuildModeCategoryObj::unSelectedSprite);
  f.Field("icon", &BuildModeCategoryObj::icon);
}

// Keeps a pointer to the category rather than a copy, so the asset must outlive the button. Each
// button starts unselected.
void BuildModeCategoryObj::Setup(const BuildModeCategorySO& category) {
  _categorySO = &category;
  categoryType = category.categoryType;
  if (engine::Image* image = icon.get()) image->sprite = category.iconCategory;
  SetSelected(false);
}

// The flag is stored even without a background image, so isSelected() stays right.
void BuildModeCategoryObj::SetSelected(bool selected) {
  selected_ = selected;
  if (engine::Image* image = background.get()) image->sprite = selected ? selectedSprite : unSelectedSprite;
}

// --- Variant tile

void BuildModeCategoryItem::Describe(engine::FieldSet<BuildModeCategoryItem>& f) {
  f.Field("button", &BuildModeCategoryItem::button);
  f.Field("itemImage", &BuildModeCategoryItem::itemImage);
  f.Field("adContainer", &BuildModeCategoryItem::adContainer);
  f.Field("cashContainer", &BuildModeCategoryItem::cashContainer);
  f.Field("cashAmount", &BuildModeCategoryItem::cashAmount);
  f.Field("selectedContainer", &BuildModeCategoryItem::selectedContainer);
}

// Leaves _purchaseType as it was; only the looks change.
void BuildModeCategoryItem::ShowPlaced() {
  engine::SetActive(selectedContainer, true);
  engine::SetActive(adContainer, false);
  engine::SetActive(cashContainer, false);
}

// The two badges exclude each other, but the placed mark is not touched here: HidePlacedMark does
// that. The price is printed without separators, so 1500 reads "1500".
void BuildModeCategoryItem::ShowCashOffer(int price) {
  engine::SetActive(cashContainer, true);
  engine::SetActive(adContainer, false);
  if (engine::Text* text = cashAmount.get()) text->text = fmt::format("{}", price);
  _purchaseType = PurchaseType::Cash;
}

void BuildModeCategoryItem::ShowAdOffer() {
  engine::SetActive(adContainer, true);
  engine::SetActive(cashContainer, false);
  _purchaseType = PurchaseType::Ad;
}

void BuildModeCategoryItem::HidePlacedMark() { engine::SetActive(selectedContainer, false); }

// False when no mark object is set.
bool BuildModeCategoryItem::isMarkedPlaced() const {
  const engine::GameObject* o = selectedContainer.get();
  return o && o->activeSelf();
}
bool BuildModeCategoryItem::showsAdBadge() const {
  const engine::GameObject* o = adContainer.get();
  return o && o->activeSelf();
}
bool BuildModeCategoryItem::showsCashBadge() const {
  const engine::GameObject* o = cashContainer.get();
  return o && o->activeSelf();
}

// Without a button the handler is dropped and click_ stays as it was.
void BuildModeCategoryItem::SetClick(std::function<void()> onClick) {
  engine::Button* b = button.get();
  if (!b) return;
  click_ = b->onClick.Connect(*this, std::move(onClick));  // replaces the previous click; goes with this item
}

}  // namespace Game
