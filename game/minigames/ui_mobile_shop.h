#pragma once
// UI_MobileShop: the phone's grocery shop (UIPanels::UI_MobilePhone). Each row
// is one kind of goods; a tap puts it in the basket or takes it out again (its
// tick shows). The order button hands the basket, possibly empty, to
// onComplete once and closes the panel. While open the game is paused and the
// banner, the cash counter and the waypoint indicators are hidden.
//
//   {"type": "UI_MobileShop", "fields": {"completeBtn": "shopOrder",
//     "items": [{"item": "Honey", "button": "rowHoney", "tick": "tickHoney"}]}}

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/core/shared_enums.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Button;
class GameObject;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

// One row of the shop.
struct ShopItem {
  Shopitem item = Shopitem::Honey;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> tick;   // shown while in the basket
  static void Describe(engine::FieldSet<ShopItem>& f);
};

class UI_MobileShop : public UIPanel {
  HOUSE_COMPONENT(UI_MobileShop)

 public:
  static void Describe(engine::FieldSet<UI_MobileShop>& f);

  std::vector<ShopItem> items;
  engine::Ref<engine::Button> completeBtn;
  engine::Ref<engine::Text> basketText;   // "Basket: N"

  // Raised once, with the goods bought in this visit (in row order).
  engine::Signal<void(const std::vector<Shopitem>&)> onComplete;

  void Toggle(size_t row);
  void Complete();
  std::vector<Shopitem> Basket() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<bool> inBasket_;
  bool completed_ = false;
  void ShowBasket();
};

}  // namespace Game
