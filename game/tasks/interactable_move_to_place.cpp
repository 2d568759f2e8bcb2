/*
 * Boils the task events of the bus down to one pointer, openTask_, which Open() keeps in step with
 * the trigger and the glow. Activation sets it, the step and completion handlers clear it only for
 * that same task, and the physics callbacks raise their event through Reached() only while it is
 * set.
 */
#include "game/tasks/interactable_move_to_place.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/physics/collider.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/player/player_interaction_handler.h"

namespace Game {

void InteractableMoveToPlace::Describe(engine::FieldSet<InteractableMoveToPlace>& f) {
  f.Include<BaseInteractable>();
  f.Field("_collider", &InteractableMoveToPlace::_collider);
  f.Field("_particles", &InteractableMoveToPlace::_particles);
}

void InteractableMoveToPlace::Awake() {
  BaseInteractable::Awake();
  // Starts closed, whatever state the scene gave the collider and the glow.
  Open(nullptr);
}

void InteractableMoveToPlace::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableMoveToPlace::OnTaskActive);
  Listen(EventManager::Tasks::OnTaskStepCompleted, &InteractableMoveToPlace::OnStepComplete);
  Listen(EventManager::Tasks::OnTaskCompleted, &InteractableMoveToPlace::OnTaskComplete);
}

// A task that comes while we are off is missed, as with every armed object (Listen in OnEnable).
void InteractableMoveToPlace::OnDisable() { Open(nullptr); }

void InteractableMoveToPlace::OnTaskActive(const Task& task) {
  const bool sendsHere = std::ranges::any_of(task.taskData, [this](const TaskData* step) {
    return step && step->GetTaskType() == TaskType::MoveTo && step->GetInteractionTarget() == interactableType;
  });
  // The latest task wins: if A opened the place and B then activates with a step here, A's
  // completion no longer matches openTask_ and the place stays open for B.
  if (sendsHere) Open(&task);
}

void InteractableMoveToPlace::OnStepComplete(const Task& task, const TaskData& step) {
  if (&task != openTask_ || step.GetTaskType() != TaskType::MoveTo || step.GetInteractionTarget() != interactableType)
    return;
  Open(nullptr);
}

void InteractableMoveToPlace::OnTaskComplete(const Task& task) {
  if (&task == openTask_) Open(nullptr);
}

void InteractableMoveToPlace::Open(const Task* task) {
  openTask_ = task;
  if (engine::Collider* trigger = _collider.get()) trigger->SetEnabled(task != nullptr);
  engine::SetActive(_particles, task != nullptr);
}

void InteractableMoveToPlace::Reached(const engine::Collider& other) {
  if (!openTask_) return;
  // The search goes up through the parents, so a collider on a child object of the player counts
  // too.
  if (!other.gameObject().GetComponentInParent<PlayerInteractionHandler>()) return;  // only the player
  EventManager::Interactions::PlaceReachedEvent.Raise(interactableType);
}

}  // namespace Game
