/*
 * Fills one reward tile and keeps its look in step with its state. Init writes the texts and the
 * threshold and asks the customization side whether the item is already held. Unlock announces the
 * item as selected and then shows the tile as won. Both go through UpdateState, which sets the
 * ticks, the lock and isUnlocked together.
 */
#include "game/tasks/xp_reward_item.h"

#include <string>

#include "engine/assets/field_set.h"
#include "engine/core/set_active.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_flight.h"
#include "game/core/event_manager.h"

namespace Game {

void XpRewardItem::Describe(engine::FieldSet<XpRewardItem>& f) {
  f.Field("btn", &XpRewardItem::btn);
  f.Field("titleTxt", &XpRewardItem::titleTxt);
  f.Field("targetTxt", &XpRewardItem::targetTxt);
  f.Field("icon", &XpRewardItem::icon);
  f.Field("lockIcon", &XpRewardItem::lockIcon);
  f.Field("tickObj1", &XpRewardItem::tickObj1);
  f.Field("tickObj2", &XpRewardItem::tickObj2);
  f.Field("shine", &XpRewardItem::shine);
}

// Without an item the sprite stays as it was and the tile starts locked, but title and threshold
// are still shown.
void XpRewardItem::Init(const CustomizationItemSO* itemData, std::string_view title, int reqXP) {
  data = itemData;
  if (engine::Image* image = icon.get(); image && itemData) image->sprite = itemData->previewImage;
  if (engine::Text* text = titleTxt.get()) text->text = std::string(title);
  if (engine::Text* text = targetTxt.get()) text->text = std::to_string(reqXP);
  targetXp = reqXP;
  // Without a customization manager to answer, the reward reads as still to be won.
  const ItemState stored = itemData ? EventManager::Customization::GetItemState.Ask(itemData->itemId)
                                          .value_or(ItemState::Locked)
                                    : ItemState::Locked;
  UpdateState(stored != ItemState::Locked);
}

void XpRewardItem::UpdateState(bool state) {
  engine::SetActive(tickObj1, state);
  engine::SetActive(tickObj2, state);
  engine::SetActive(lockIcon, !state);
  isUnlocked = state;
}

void XpRewardItem::Unlock() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, 1.0f);
  // The selection is raised before the save update, so that the update comes after the change. A
  // tile without an item skips the selection but still plays its effects and unlocks.
  if (data) EventManager::Customization::SelectItem.Raise(data->itemId);
  EventManager::Save::UpdateSaveSystem.Raise();
  if (engine::UIParticleFlight* effect = shine.get()) effect->Play();
  UpdateState(true);
}

}  // namespace Game
