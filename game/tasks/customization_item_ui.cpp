/*
 * Shows one catalogue item as a tile and sends presses on it to the customization manager. Setup
 * ties the tile to its item, manager and after-click step, then RefreshUI derives each mark from
 * the manager's rules. OnClick lets the manager act, plays the matching feedback, refreshes this
 * tile and then runs the after-click step, so the screen reacts to a tile that is already up to
 * date.
 */
#include "game/tasks/customization_item_ui.h"

#include <string>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/toast.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_manager.h"

namespace Game {

void CustomizationItemUI::Describe(engine::FieldSet<CustomizationItemUI>& f) {
  f.Field("container", &CustomizationItemUI::container);
  f.Field("previewImage", &CustomizationItemUI::previewImage);
  f.Field("lockedState", &CustomizationItemUI::lockedState);
  f.Field("lockedCoins", &CustomizationItemUI::lockedCoins);
  f.Field("lockedAds", &CustomizationItemUI::lockedAds);
  f.Field("unlockedState", &CustomizationItemUI::unlockedState);
  f.Field("canSelectState", &CustomizationItemUI::canSelectState);
  f.Field("currentSelectedState", &CustomizationItemUI::currentSelectedState);
  f.Field("priceText", &CustomizationItemUI::priceText);
  f.Field("adCountText", &CustomizationItemUI::adCountText);
  f.Field("comingSoon", &CustomizationItemUI::comingSoon);
}

void CustomizationItemUI::Setup(const CustomizationItemSO& data, CustomizationManager& manager,
                                engine::GameObject* cashFrom, std::function<void()> afterClick) {
  // The item is kept as a plain pointer, so the data must outlive the tile; the manager and the
  // cash source are held as Refs and looked up again at each press.
  itemData_ = &data;
  manager_ = &manager;
  cashFrom_ = cashFrom;
  afterClick_ = std::move(afterClick);
  if (engine::Image* image = previewImage.get()) image->sprite = data.previewImage;
  if (engine::Button* button = container.get()) Listen(button->onClick, [this] { OnClick(); });
  RefreshUI();
}

void CustomizationItemUI::RefreshUI() {
  if (itemData_ == nullptr) return;
  const CustomizationItemSO& item = *itemData_;
  currentState = CustomizationManager::ShownState(item);
  const bool locked = currentState == ItemState::Locked;
  // A selected item also counts as owned, so unlockedState and currentSelectedState are both on
  // for it, while canSelectState is off.
  const bool owned = currentState == ItemState::Selected || currentState == ItemState::Unlocked;
  engine::SetActive(lockedState, locked);
  engine::SetActive(unlockedState, owned);
  engine::SetActive(currentSelectedState, currentState == ItemState::Selected);
  engine::SetActive(canSelectState, currentState != ItemState::Selected);
  // Free stands in for "no lock to show", which turns both lock marks off for a tile that is not
  // locked.
  const UnlockType path = locked ? CustomizationManager::UnlockPath(item) : UnlockType::Free;
  engine::SetActive(lockedCoins, path == UnlockType::Coin);
  engine::SetActive(lockedAds, path == UnlockType::Ad);
  // A locked item sold for 500 cash gets lockedState and lockedCoins on, lockedAds off and the
  // price text "500". For any path other than Coin or Ad, _unlockType keeps its previous value.
  if (path == UnlockType::Coin) {
    _unlockType = UnlockType::Coin;
    if (engine::Text* price = priceText.get()) price->text = std::to_string(item.price);
  } else if (path == UnlockType::Ad) {
    _unlockType = UnlockType::Ad;
    if (engine::Text* label = adCountText.get()) label->text = std::string(kAdLabel);
  }
  // Coming soon is asked of the item itself and not of path, which is Free whenever the tile is
  // not locked.
  const bool soon = CustomizationManager::UnlockTypeOf(item) == UnlockType::ComingSoon;
  engine::SetActive(comingSoon, soon);
  if (engine::Button* button = container.get()) button->interactable = !soon;
}

void CustomizationItemUI::OnClick() {
  CustomizationManager* manager = manager_.get();
  if (itemData_ == nullptr || manager == nullptr) return;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  engine::GameObject* from = cashFrom_.get();
  using Result = CustomizationManager::ClickResult;
  // Without a cash source the flight starts at the zero vector. The tile's own transform goes
  // along as the last argument.
  switch (manager->OnItemClicked(*itemData_, from ? from->transform().position() : engine::Vec3{}, &transform())) {
    case Result::Bought:
      EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, 0.5f);
      break;
    case Result::OutOfCash:
      Toast::current(engine()).Show(kOutOfCash, kOutOfCashSeconds);
      EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::WrongTap, 1.0f);
      break;
    // The other results give no feedback here beyond the click sound already played.
    default:
      break;
  }
  // The press may have changed the item's state, so the marks are read afresh before the screen's
  // step runs.
  RefreshUI();
  if (afterClick_) afterClick_();
}

// Reads the stored item state and not currentState, so the answer is right even when this tile has
// not been refreshed since another item was chosen.
bool CustomizationItemUI::IsSelected() const {
  return itemData_ && UtilityClass::GetItemState(itemData_->itemId) == ItemState::Selected;
}

// Tweens on the tile's transform are stopped here, as the transform goes away with the tile.
void CustomizationItemUI::OnDestroy() { engine::TweenRunner::Of(engine()).KillTweensOf(transform(), false); }

}  // namespace Game
