#pragma once
// ItemManager: the registry of carried items by ItemType.
//
// Only the authored trackedTypes are kept: an item of another type is not
// registered, and every request for such a type does nothing. Each type's list
// keeps registration order and may hold an item more than once. Lookups take
// the first item of the type whose scene object is active; the pick-up
// waypoint (and the hint target) go to it.

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"

namespace engine {
class Transform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class BasePickableObject;
class Task;

class ItemManager : public engine::Component {
 public:
  HOUSE_COMPONENT(ItemManager)
  static void Describe(engine::FieldSet<ItemManager>& f);

  // Authored: the item types this registry tracks.
  std::vector<ItemType> trackedTypes;

  // Registry (bus handlers).
  void RegisterItem(ItemType itemType, BasePickableObject& item);
  void UnRegisterItem(ItemType itemType, BasePickableObject& item);  // removes the first equal entry

  // Lookups.
  BasePickableObject* GetItem(ItemType itemType) const;              // the first active item, or null
  engine::Transform* GetItemTransform(ItemType itemType) const;
  std::vector<BasePickableObject*> ItemsOf(ItemType itemType) const; // live entries in order

  // Waypoints and respawn (bus handlers).
  void ShowWaypoint(ItemType itemType);
  void HideWaypoint(ItemType itemType);
  void RespawnObject(ItemType itemType);                             // every item of the type home, except the held one
  void RespawnObject(const Task& task);                              // hidden items of the task's pick-up steps home

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void EnsureKeys();

  std::map<ItemType, std::vector<engine::Ref<BasePickableObject>>> itemsData_;
};

}  // namespace Game
