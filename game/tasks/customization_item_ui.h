#pragma once
// CustomizationItemUI: one item tile of the customization screen. RefreshUI
// shows the item's state by the catalogue rules (CustomizationManager): its
// marks for locked (by cash with the price, or by one ad with "Get"), owned,
// worn and coming soon; a coming-soon tile cannot be pressed. A press is the
// manager's click dispatch: select, buy (cash flies from the screen's counter;
// "Out of Cash" when it does not cover the price) or watch an ad.
//
//   {"type": "CustomizationItemUI", "fields": {"container": "tile", "previewImage": "icon",
//     "lockedState": "locked", "lockedCoins": "coins", "lockedAds": "ads", "unlockedState": "owned",
//     "canSelectState": "canSelect", "currentSelectedState": "worn", "priceText": "price",
//     "adCountText": "adLabel", "comingSoon": "soon"}}

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"
#include "game/meta/customization_catalogue.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CustomizationManager;

class CustomizationItemUI : public engine::Component {
  HOUSE_COMPONENT(CustomizationItemUI)

 public:
  static void Describe(engine::FieldSet<CustomizationItemUI>& f);

  static constexpr std::string_view kAdLabel = "Get";
  static constexpr std::string_view kOutOfCash = "Out of Cash";
  static constexpr float kOutOfCashSeconds = 1.5f;

  // Authored.
  engine::Ref<engine::Button> container;
  engine::Ref<engine::Image> previewImage;
  engine::Ref<engine::GameObject> lockedState, lockedCoins, lockedAds, unlockedState, canSelectState,
      currentSelectedState;
  engine::Ref<engine::Text> priceText, adCountText;
  engine::Ref<engine::GameObject> comingSoon;

  // Shown state and unlock path (Free until the tile is found locked).
  ItemState currentState = ItemState::Locked;
  UnlockType _unlockType = UnlockType::Free;

  const CustomizationItemSO* ItemData() const { return itemData_; }
  // `cashFrom`: where a purchase's cash flight starts; `afterClick`: the screen's step after every press.
  void Setup(const CustomizationItemSO& data, CustomizationManager& manager, engine::GameObject* cashFrom,
             std::function<void()> afterClick);
  void RefreshUI();
  void OnClick();
  bool IsSelected() const;

 protected:
  void OnDestroy() override;

 private:
  const CustomizationItemSO* itemData_ = nullptr;
  engine::Ref<CustomizationManager> manager_;
  engine::Ref<engine::GameObject> cashFrom_;
  std::function<void()> afterClick_;
};

}  // namespace Game
