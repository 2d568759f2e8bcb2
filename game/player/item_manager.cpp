#include "game/player/item_manager.h"

#include <algorithm>
#include <optional>

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"  // inline accessors only: the steps of a task
#include "game/player/base_pickable_object.h"

namespace Game {
namespace {

// The waypoint switch of the carried-item side; an item without one shows no
// waypoint (the hint target is still set).
template <typename Item>
void SetItemWaypoint(Item& item, bool on) {
  if constexpr (requires { item.EnableWaypoint(); item.DisableWaypoint(); }) {
    if (on) item.EnableWaypoint();
    else item.DisableWaypoint();
  }
}

// RespawnObject is overloaded: the bus needs the member it attaches spelled out.
constexpr void (ItemManager::*kRespawnType)(ItemType) = &ItemManager::RespawnObject;
constexpr void (ItemManager::*kRespawnForTask)(const Task&) = &ItemManager::RespawnObject;

}  // namespace

void ItemManager::Describe(engine::FieldSet<ItemManager>& f) {
  f.Field("trackedTypes", &ItemManager::trackedTypes);
}

void ItemManager::Awake() { EnsureKeys(); }

void ItemManager::EnsureKeys() {
  for (ItemType type : trackedTypes) itemsData_.try_emplace(type);
}

void ItemManager::OnEnable() {
  EnsureKeys();
  Listen(EventManager::Interactions::PickUpItemRegister, &ItemManager::RegisterItem);
  Listen(EventManager::Interactions::PickUpItemUnRegister, &ItemManager::UnRegisterItem);
  Listen(EventManager::Waypoints::ShowPickUpWaypoint, &ItemManager::ShowWaypoint);
  Listen(EventManager::Waypoints::HidePickUpWaypoint, &ItemManager::HideWaypoint);
  Listen(EventManager::Items::RespawnItem, kRespawnType);
  Listen(EventManager::Tasks::OnTaskActivated, kRespawnForTask);
}

// --- Registry

void ItemManager::RegisterItem(ItemType itemType, BasePickableObject& item) {
  EnsureKeys();  // trackedTypes may be set after the component woke
  auto it = itemsData_.find(itemType);
  if (it == itemsData_.end()) return;  // untracked type
  it->second.emplace_back(&item);
}

void ItemManager::UnRegisterItem(ItemType itemType, BasePickableObject& item) {
  auto it = itemsData_.find(itemType);
  if (it == itemsData_.end()) return;
  auto& list = it->second;
  auto entry = std::ranges::find_if(list, [&](const auto& ref) { return ref.get() == &item; });
  if (entry != list.end()) list.erase(entry);
}

// --- Lookups

std::vector<BasePickableObject*> ItemManager::ItemsOf(ItemType itemType) const {
  std::vector<BasePickableObject*> out;
  if (auto it = itemsData_.find(itemType); it != itemsData_.end()) {
    for (const auto& ref : it->second)
      if (BasePickableObject* item = ref.get()) out.push_back(item);
  }
  return out;
}

BasePickableObject* ItemManager::GetItem(ItemType itemType) const {
  for (BasePickableObject* item : ItemsOf(itemType))
    if (item->gameObject().activeSelf()) return item;
  return nullptr;
}

engine::Transform* ItemManager::GetItemTransform(ItemType itemType) const {
  BasePickableObject* item = GetItem(itemType);
  return item ? &item->gameObject().transform() : nullptr;
}

// --- Waypoints and respawn

void ItemManager::ShowWaypoint(ItemType itemType) {
  BasePickableObject* item = GetItem(itemType);
  if (!item) return;
  SetItemWaypoint(*item, true);
  if (EventManager::Hints::AssignHintTarget.HandlerCount() > 0)
    EventManager::Hints::AssignHintTarget.Raise(&item->gameObject().transform());
}

void ItemManager::HideWaypoint(ItemType itemType) {
  if (BasePickableObject* item = GetItem(itemType)) SetItemWaypoint(*item, false);
}

void ItemManager::RespawnObject(const Task& task) {
  // Items hidden by an earlier use come back for the task's pick-ups; items in play stay where they are.
  for (const TaskData* step : task.taskData) {
    if (!step || step->GetTaskType() != TaskType::PickUp || !itemsData_.contains(step->GetItemType())) continue;
    for (BasePickableObject* item : ItemsOf(step->GetItemType()))
      if (!item->gameObject().activeSelf()) item->ResetObject();
  }
}

void ItemManager::RespawnObject(ItemType itemType) {
  // The item in the player's hand stays there: a reset would pull it out of the hand.
  const std::optional<BasePickableObject*> asked = EventManager::Items::GetCurrentHeldItem.Ask();
  const BasePickableObject* held = asked ? *asked : nullptr;
  for (BasePickableObject* item : ItemsOf(itemType))
    if (item != held) item->ResetObject();
}

}  // namespace Game
