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
#include "game/player/pickable_delivery_box.h"

namespace Game {

void OutOfBounds::Describe(engine::FieldSet<OutOfBounds>& f) { f.Field("itemLayer", &OutOfBounds::itemLayer); }

void OutOfBounds::OnTriggerEnter(const engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  const int layer = engine::PhysicsWorld::Of(engine()).layers().NameToLayer(itemLayer);
  if (layer < 0 || object.layer() != layer) return;
  auto* fallen = object.GetComponent<BasePickableObject>();
  if (!fallen) return;
  const std::optional<BasePickableObject*> held = EventManager::Items::GetCurrentHeldItem.Ask();
  if (held && *held == fallen) return;

  const ItemType type = fallen->GetItemType();
  engine::LogInfo("{} fell out of the house; {} items go home", fallen->name(), engine::EnumToString(type));
  object.SetActive(false);
  // An active delivery box comes back as it is: its own reset waits for the delivery.
  if (auto* box = dynamic_cast<DeliveryBox*>(fallen); box && box->isTaskActive) {
    box->ReturnHome();
    return;
  }
  EventManager::Items::RespawnItem.Raise(type);
  // An item the registry does not track is brought home here, never left hidden.
  if (!object.activeSelf()) fallen->ResetObject();
}

}  // namespace Game
