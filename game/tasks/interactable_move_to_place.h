#pragma once
// InteractableMoveToPlace: the place a move-to step sends the player to (the
// garden, say), a trigger volume named by its interactableType. A task that
// becomes active with a move-to step at this target opens it: the trigger and
// its glow come on and, while the player's collider stands inside, the place
// reports PlaceReachedEvent(interactableType) each physics step until that
// step completes (the step may wait for earlier ones). The task's completion
// or the step's closes it again. It takes no aim (put it on the
// "IgnoreRaycast" layer) and an item used on it does nothing.
//
//   {"type": "InteractableMoveToPlace", "fields": {"interactableType": "AppleTree",
//       "_collider": "gardenPlace", "_particles": "gardenPlaceGlow", "waypointIndicator": "gardenPlaceWaypoint"}}

#include "engine/core/ref.h"
#include "engine/physics/collision_listener.h"
#include "game/player/base_interactable.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Game {

class Task;
class TaskData;

class InteractableMoveToPlace : public BaseInteractable, public engine::ICollisionListener {
 public:
  HOUSE_COMPONENT(InteractableMoveToPlace)
  static void Describe(engine::FieldSet<InteractableMoveToPlace>& f);

  engine::Ref<engine::Collider> _collider;    // the trigger volume
  engine::Ref<engine::GameObject> _particles;  // the glow (may be empty)

  bool isOpen() const { return openTask_ != nullptr; }

  void OnTaskActive(const Task& task);
  void OnStepComplete(const Task& task, const TaskData& step);
  void OnTaskComplete(const Task& task);

  void OnTriggerEnter(const engine::Collider& other) override { Reached(other); }
  void OnTriggerStay(const engine::Collider& other) override { Reached(other); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void InteractionAction(IPickable&) override {}

 private:
  void Open(const Task* task);
  void Reached(const engine::Collider& other);

  const Task* openTask_ = nullptr;  // a data asset: it outlives the scene
};

}  // namespace Game
