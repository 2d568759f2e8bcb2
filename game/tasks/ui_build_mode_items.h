#pragma once
// The two kinds of entries the build-mode panel makes from its templates:
//   BuildModeCategoryObj    a category button (icon, selected and unselected looks)
//   BuildModeCategoryItem   a variant tile (picture, ad or cash badge, placed mark)
// The panel (ui_build_mode.h) builds them and decides what a tap does.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/core/shared_enums.h"
#include "game/tasks/build_mode_assets.h"

namespace engine {
template <typename T>
class FieldSet;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Game {

class UI_BuildMode;

class BuildModeCategoryObj : public engine::Component {
  HOUSE_COMPONENT(BuildModeCategoryObj)

 public:
  // Authored.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> background;       // shows selectedSprite or unSelectedSprite
  std::string selectedSprite, unSelectedSprite;
  engine::Ref<engine::Image> icon;             // the category's icon

  static void Describe(engine::FieldSet<BuildModeCategoryObj>& f);

  // Set by the panel.
  BuildModeCategoryType categoryType = BuildModeCategoryType::None;
  const BuildModeCategorySO* _categorySO = nullptr;

  void Setup(const BuildModeCategorySO& category);
  void SetSelected(bool selected);
  bool isSelected() const { return selected_; }

 private:
  bool selected_ = false;
};

class BuildModeCategoryItem : public engine::Component {
  HOUSE_COMPONENT(BuildModeCategoryItem)

 public:
  using PurchaseType = BuildModeCategoryItemData::PurchaseType;

  // Authored.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::GameObject> adContainer;        // badge: sold for a rewarded ad
  engine::Ref<engine::GameObject> cashContainer;      // badge: sold for cash
  engine::Ref<engine::Text> cashAmount;               // the price
  engine::Ref<engine::GameObject> selectedContainer;  // mark: this variant is placed

  static void Describe(engine::FieldSet<BuildModeCategoryItem>& f);

  // Set by the panel.
  const BuildModeCategoryItemData* _itemData = nullptr;
  const BuildModeCategorySO* _category = nullptr;
  PurchaseType _purchaseType = PurchaseType::None;   // how this tile sells its variant; None until an offer is set

  BuildItemType key() const { return _itemData ? _itemData->key : BuildItemType::NONE; }

  // Looks.
  void ShowPlaced();            // mark on, badges off
  void ShowCashOffer(int price);
  void ShowAdOffer();
  void HidePlacedMark();
  bool isMarkedPlaced() const;
  bool showsAdBadge() const;
  bool showsCashBadge() const;

  // The tap (wired by the panel).
  void SetClick(std::function<void()> onClick);

 private:
  engine::Connection click_;
};

}  // namespace Game
