#pragma once
// AI_DoorInteractionHelper: a trigger volume on one side of a door. The
// player passing through it sets the rotation the door opens to next (away
// from the player, without moving the door); a task character or a pet
// reaching it opens a closed, unlocked door toward that rotation, with the
// auto-close armed.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collision_listener.h"

namespace engine {
class Collider;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Interactable_SingleDoor;

class AI_DoorInteractionHelper : public engine::Component, public engine::ICollisionListener {
 public:
  HOUSE_COMPONENT(AI_DoorInteractionHelper)
  static void Describe(engine::FieldSet<AI_DoorInteractionHelper>& f);

  // Authored.
  engine::Ref<Interactable_SingleDoor> _door;
  engine::Vec3 _openToVector{0, 90, 0};  // local Euler degrees the door opens to from this side
  bool aiCanInteract = true;             // characters and pets open the door from this side

  // Trigger volume (ICollisionListener).
  void OnTriggerEnter(const engine::Collider& other) override;
};

}  // namespace Game
