#include "game/player/pickable_out_of_bounds.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/assets/enum_table.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/event_manager.h"
#include "game/player/base_pickable_object.h"
#include "game/player/item_manager.h"
#include "game/player/pickable_delivery_box.h"

namespace Game {

void OutOfBounds::Describe(engine::FieldSet<OutOfBounds>& f) { f.Field("itemLayer", &OutOfBounds::itemLayer); }

void OutOfBounds::Respawn(BasePickableObject& item) {
  if (auto* box = dynamic_cast<DeliveryBox*>(&item); box && box->isTaskActive) {
    box->ReturnHome();
    return;
  }
  item.ResetObject();
}

void OutOfBounds::OnTriggerEnter(const engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  const int layer = engine::PhysicsWorld::Of(engine()).layers().NameToLayer(itemLayer);
  if (layer < 0 || object.layer() != layer) return;
  auto* fallen = object.GetComponent<BasePickableObject>();
  if (!fallen) return;
  std::optional<BasePickableObject*> asked = EventManager::Items::GetCurrentHeldItem.Ask();
  const BasePickableObject* held = asked ? *asked : nullptr;
  if (fallen == held) return;

  const ItemType type = fallen->GetItemType();
  engine::LogInfo("{} fell out of the house; {} items go home", fallen->name(), engine::EnumToString(type));
  object.SetActive(false);
  // The registry's items of the type, but never the one in the hand.
  bool fallenDone = false;
  if (ItemManager* registry = engine().FindObjectOfType<ItemManager>()) {
    for (BasePickableObject* item : registry->ItemsOf(type)) {
      if (item == held) continue;
      fallenDone = fallenDone || item == fallen;
      Respawn(*item);
    }
  }
  if (!fallenDone) Respawn(*fallen);
}

}  // namespace Game
