#include "game/characters/ai_item_refrences.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "game/core/event_manager.h"

namespace Game {

void HandItem::Describe(engine::FieldSet<HandItem>& f) {
  f.Field("item", &HandItem::item);
  f.Field("prop", &HandItem::prop);
}

void AI_ItemRefrences::Describe(engine::FieldSet<AI_ItemRefrences>& f) { f.Field("items", &AI_ItemRefrences::items); }

void AI_ItemRefrences::OnEnable() {
  Listen(EventManager::Character::DisableNPCItems, &AI_ItemRefrences::DisableAllItems);
}

void AI_ItemRefrences::EnableItem(ItemType item) {
  for (const HandItem& held : items)
    if (held.item == item)
      engine::SetActive(held.prop, true);
}

void AI_ItemRefrences::DisableAllItems() {
  for (const HandItem& held : items)
    engine::SetActive(held.prop, false);
}

}  // namespace Game
