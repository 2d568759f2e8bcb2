/*
 * Turns a landed segment into a payout and a notice. GiveReward sends cash to RewardCash, starts
 * the energy drink's power-up, or draws a still locked item from the matching pool for UnlockItem;
 * with nothing left to unlock it falls back to cash. Each of these outcomes ends in ShowNotice,
 * whose panel closes by the claim button or after a delay. An unlock also reports back to the
 * wheel, which then checks its segments again.
 */
#include "game/meta/spin_wheel_reward_manager.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_catalogue.h"
#include "game/meta/spin_wheel_manager.h"

namespace Game {

void SpinWheelRewardManager::Describe(engine::FieldSet<SpinWheelRewardManager>& f) {
  f.Field("cashSprite", &SpinWheelRewardManager::cashSprite);
  f.Field("energyDrinkSprite", &SpinWheelRewardManager::energyDrinkSprite);
  f.Field("availablePets", &SpinWheelRewardManager::availablePets);
  f.Field("availableWatches", &SpinWheelRewardManager::availableWatches);
  f.Field("availableAccessories", &SpinWheelRewardManager::availableAccessories);
  f.Field("availableClothes", &SpinWheelRewardManager::availableClothes);
  f.Field("rewardNotificationPanel", &SpinWheelRewardManager::rewardNotificationPanel);
  f.Field("canvasNotification", &SpinWheelRewardManager::canvasNotification);
  f.Field("rewardItemImage", &SpinWheelRewardManager::rewardItemImage);
  f.Field("rewardDescriptionText", &SpinWheelRewardManager::rewardDescriptionText);
  f.Field("claimRewardButton", &SpinWheelRewardManager::claimRewardButton);
}

void SpinWheelRewardManager::Start() {
  // A wheel manager that is already set is kept; otherwise the parents are searched.
  if (!wheelManager) wheelManager = gameObject().GetComponentInParent<SpinWheelManager>();
  engine::SetActive(rewardNotificationPanel, false);
  engine::SetActive(canvasNotification, false);
  if (engine::Button* claim = claimRewardButton.get()) ListenWhileAlive(claim->onClick, [this] { HideNotice(); });
}

// Null means that the type has no item pool, as with Cash and EnergyDrink.
const std::vector<const CustomizationItemSO*>* SpinWheelRewardManager::GetItemsByType(SpinWheelRewardType type) const {
  switch (type) {
    case SpinWheelRewardType::Pet: return &availablePets;
    case SpinWheelRewardType::Watch: return &availableWatches;
    case SpinWheelRewardType::Accessories: return &availableAccessories;
    case SpinWheelRewardType::Clothes: return &availableClothes;
    default: return nullptr;
  }
}

// A type without a pool counts as exhausted, so a convertible energy drink segment turns into cash
// at the wheel's first check. An empty pool, or one holding only null entries, is exhausted too.
bool SpinWheelRewardManager::IsExhausted(SpinWheelRewardType type) const {
  const auto* pool = GetItemsByType(type);
  if (!pool) return true;
  for (const CustomizationItemSO* item : *pool) {
    if (item && UtilityClass::GetItemState(item->itemId) == ItemState::Locked) return false;
  }
  return true;
}

void SpinWheelRewardManager::GiveReward(const SpinWheelRewardData& reward, SeededRandom& random) {
  std::string_view label;
  switch (reward.rewardType) {
    case SpinWheelRewardType::Cash:
      // The cast drops any fraction: an amount of 250.9 pays 250.
      RewardCash(static_cast<int>(reward.amount));
      return;
    case SpinWheelRewardType::EnergyDrink:
      EventManager::Powerups::OnPowerupStart.Raise(Powerups::PowerupType::Sprint);
      ShowNotice(energyDrinkSprite, "You got an <color=yellow>Energy Drink</color>");
      ServiceLinks::LogDesignEvent.Raise("Gameplay:SpinWheel:EnergyDrink");
      return;
    case SpinWheelRewardType::Pet: label = "Pet"; break;
    case SpinWheelRewardType::Watch: label = "Watch"; break;
    case SpinWheelRewardType::Accessories: label = "Accessory"; break;
    case SpinWheelRewardType::Clothes: label = "Dress"; break;
    default:
      RewardCash(SpinWheelMath::kFallbackCash);
      return;
  }
  // Locked items are gathered before drawing, so each has the same chance and an owned item is
  // never given again. With 5 pets of which 2 are locked, the draw is between those 2.
  std::vector<const CustomizationItemSO*> locked;
  if (const auto* pool = GetItemsByType(reward.rewardType)) {
    for (const CustomizationItemSO* item : *pool) {
      if (item && UtilityClass::GetItemState(item->itemId) == ItemState::Locked) locked.push_back(item);
    }
  }
  // This check must stay ahead of the draw, since an empty list has no index to pick.
  if (locked.empty()) {
    RewardCash(SpinWheelMath::kFallbackCash);
    return;
  }
  UnlockItem(*locked[static_cast<size_t>(random.Range(0, static_cast<int>(locked.size())))], label);
}

void SpinWheelRewardManager::RewardCash(int cash) {
  const int balance = UserPrefs::totalCash() + cash;
  UserPrefs::SetTotalCash(balance);
  // The event carries the new balance and not the win: 120 held plus 50 won raises 170, while the
  // notice says 50.
  EventManager::UI::UpdateCashText.Raise(balance);
  ShowNotice(cashSprite, fmt::format("You won <color=yellow>{}</color> Cash", cash));
}

void SpinWheelRewardManager::UnlockItem(const CustomizationItemSO& item, std::string_view label) {
  // The state has to change before OnItemUnlocked below, because the wheel's check reads item
  // states. If this was the pool's last locked item, the convertible segments of that type become
  // cash at once.
  UtilityClass::SetItemState(item.itemId, ItemState::Unlocked);
  UtilityClass::SaveData();
  ShowNotice(item.previewImage, "You unlocked <color=yellow>" + item.displayName + "</color> " + std::string(label));
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, 1.0f);
  ServiceLinks::LogDesignEvent.Raise(fmt::format("Gameplay:SpinWheel:{}:{}", label, engine::EnumName(item.itemType)));
  if (SpinWheelManager* wheel = wheelManager.get()) wheel->OnItemUnlocked();
}

// Without a panel the image and text are still set, but nothing is shown and no timer starts.
void SpinWheelRewardManager::ShowNotice(std::string_view sprite, std::string_view text) {
  if (engine::Image* image = rewardItemImage.get()) image->sprite = sprite;
  if (engine::Text* label = rewardDescriptionText.get()) label->text = text;
  engine::GameObject* panel = rewardNotificationPanel.get();
  if (!panel) return;
  engine::SetActive(canvasNotification, true);
  panel->SetActive(true);
  // Set before the old tween is killed and the new one starts, because the completion of an
  // earlier hide reads this flag to decide whether to switch the panel off.
  noticeShown_ = true;
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  tweens.KillTweensOf(panel->transform());
  // The panel grows from zero, so a notice that interrupts a closing one starts its pop from the
  // beginning.
  panel->transform().SetLocalScale(engine::Vec3{0, 0, 0});
  tweens.Scale(panel->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  DelayRealtime(kNoticeSeconds, [this] {
    // The claim button may have hidden the notice already; the test avoids a second shrink.
    if (noticeShown_) HideNotice();
  });
}

// Clears the flag first, which turns a pending timer into a no-op and lets the completion below
// finish the hide. The canvas and panel stay active until the shrink ends, since switching them
// off here would cut the animation.
void SpinWheelRewardManager::HideNotice() {
  noticeShown_ = false;
  engine::GameObject* panel = rewardNotificationPanel.get();
  if (!panel) return;
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  tweens.KillTweensOf(panel->transform());
  engine::Ref<engine::GameObject> canvas = canvasNotification;
  engine::Ref<engine::GameObject> panelRef(panel);
  tweens.Scale(panel->transform(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(
      [canvas, panelRef, this] {
        if (noticeShown_) return;  // shown again meanwhile
        engine::SetActive(canvas, false);
        engine::SetActive(panelRef, false);
      });
}

}  // namespace Game
