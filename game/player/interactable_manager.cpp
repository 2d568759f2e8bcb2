/*
 * Keeps a map from interaction target to object that is filled by bus events and read back through
 * Get. OnEnable attaches the handlers; the two waypoint handlers look their object up through Get,
 * so a target without a live object makes them do nothing.
 */
#include "game/player/interactable_manager.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/event_manager.h"
#include "game/player/base_interactable.h"

namespace Game {

// Adds no fields: the map is filled at run time by registrations.
void InteractableManager::Describe(engine::FieldSet<InteractableManager>& /*f*/) {}

void InteractableManager::OnEnable() {
  Listen(EventManager::Interactions::InteractableRegister, &InteractableManager::RegisterItem);
  Listen(EventManager::Waypoints::ShowInteractionTargetWaypoint, &InteractableManager::ShowWaypoint);
  Listen(EventManager::Waypoints::HideInteractionTargetWaypoint, &InteractableManager::HideWaypoint);
}

void InteractableManager::RegisterItem(InteractionTarget target, BaseInteractable& interactable) {
  interactableObj_.try_emplace(target, &interactable);  // the first one keeps the slot
}

BaseInteractable* InteractableManager::Get(InteractionTarget target) const {
  auto it = interactableObj_.find(target);
  return it == interactableObj_.end() ? nullptr : it->second.get();
}

void InteractableManager::ShowWaypoint(InteractionTarget target) {
  BaseInteractable* interactable = Get(target);
  if (!interactable) return;
  interactable->EnableWaypoint();
  if (EventManager::Hints::AssignHintTarget.HandlerCount() > 0)
    EventManager::Hints::AssignHintTarget.Raise(&interactable->gameObject().transform());
}

// Hiding touches the object's waypoint only; nothing is raised on AssignHintTarget here.
void InteractableManager::HideWaypoint(InteractionTarget target) {
  if (BaseInteractable* interactable = Get(target)) interactable->DisableWaypoint();
}

}  // namespace Game
