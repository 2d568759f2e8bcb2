#pragma once
// InteractableManager: the registry of usable objects by InteractionTarget.
//
// The first object registered for a target keeps the slot for the life of the
// scene; later ones are ignored. Task steps show and hide an object's waypoint
// through it, and every waypoint shown also becomes the hint's target.

#include <map>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class BaseInteractable;

class InteractableManager : public engine::Component {
 public:
  HOUSE_COMPONENT(InteractableManager)
  static void Describe(engine::FieldSet<InteractableManager>& f);

  // Registry (bus handler).
  void RegisterItem(InteractionTarget target, BaseInteractable& interactable);

  // Lookup.
  BaseInteractable* Get(InteractionTarget target) const;  // null when absent (or destroyed)

  // Waypoints (bus handlers).
  void ShowWaypoint(InteractionTarget target);
  void HideWaypoint(InteractionTarget target);

 protected:
  void OnEnable() override;

 private:
  std::map<InteractionTarget, engine::Ref<BaseInteractable>> interactableObj_;
};

}  // namespace Game
