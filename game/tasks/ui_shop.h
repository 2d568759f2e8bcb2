#pragma once
// UI_Shop: the frame of the shop (UIPanels::UI_Shop), opened by the HUD's shop
// button and cash counter, the pause and level-complete panels and the main
// menu. While it is open the game is paused, the banner ad and the HUD's cash
// counter are hidden and the shop shows its own counter, whose transform it
// answers on GetTransform so rewards paid inside the shop fly their coins to
// it. Its close button closes it (OnUIClose, then the resume); everything else
// comes back when it goes.
//
// Shop_Container: one section of the shop. Its select button takes the player
// to the customization screen at the section's character and category (the
// shop closes behind it: the screen opens on the screen-space canvas, which
// the shop's overlay would cover).
//
//   {"type": "UI_Shop", "fields": {"closeBtn": "shopClose", "cashTransform": "shopCash",
//                                  "sections": ["outfits", "pets"]}}
//   {"type": "Shop_Container", "fields": {"selectBtn": "outfitsBtn", "character": "Mom", "category": "Clothes"}}

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"
#include "game/core/slot.h"
#include "game/tasks/ui_customization.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Button;
class GameObject;
class Transform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Shop_Container : public engine::Component {
  HOUSE_COMPONENT(Shop_Container)

 public:
  static void Describe(engine::FieldSet<Shop_Container>& f);

  engine::Ref<engine::Button> selectBtn;
  CustomizationCharacter character = CustomizationCharacter::Mom;
  CategoryType category = CategoryType::Clothes;
};

class UI_Shop : public UIPanel {
  HOUSE_COMPONENT(UI_Shop)

 public:
  static void Describe(engine::FieldSet<UI_Shop>& f);

  // The cash counter of the open shop, for coin flights of rewards paid in it; unanswered while none is open.
  static constinit inline QuerySlot<engine::Transform*()> GetTransform{"UI_Shop", "GetTransform"};

  // Authored.
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::GameObject> cashTransform;
  std::vector<engine::Ref<Shop_Container>> sections;

  engine::Transform* GetCashTransform() const;
  void OnClickClose();
  void OnClickSection(const Shop_Container& section);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Game
