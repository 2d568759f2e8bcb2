#pragma once
// DoorCloser: the doorway of a door, a trigger volume that keeps the set of
// people standing in it (the player, task characters, the baby, pets). The
// door closes by itself only while the set is empty.
//
// The set holds colliders, not a running count: an exit of a collider that
// never entered (or entered as nobody the door cares about) changes nothing,
// and a collider that was disabled, deactivated or destroyed inside no longer
// counts, even when its exit is recognised no more (a destroyed object's
// components are gone by the time the physics world reports the exit).

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collision_listener.h"

namespace engine {
class Collider;
}  // namespace engine

namespace Game {

class DoorCloser : public engine::Component, public engine::ICollisionListener {
 public:
  HOUSE_COMPONENT(DoorCloser)

  // Occupancy.
  int peopleCount() const;                        // live occupants now in the doorway
  bool SafeToClose() const { return peopleCount() == 0; }
  bool Contains(const engine::Collider& collider) const;

  // Trigger volume (ICollisionListener).
  void OnTriggerEnter(const engine::Collider& other) override;
  void OnTriggerExit(const engine::Collider& other) override;

 protected:
  void OnDisable() override;                      // a deactivated doorway hears no exits: forget everyone

 private:
  static bool StillInside(const engine::Ref<engine::Collider>& occupant);
  void ForgetGone();

  std::vector<engine::Ref<engine::Collider>> occupants_;  // each collider once
};

}  // namespace Game
