#pragma once
// OutOfBounds: a trigger volume below and around the house that brings fallen
// items back. A carried item (on the item layer) that enters it is hidden and
// Items::RespawnItem sends every item of its type home (the registry keeps the
// one in the player's hand). A delivery box whose delivery is still active
// comes back as it is: with its goods and its task.

#include <string>

#include "engine/physics/collision_listener.h"
#include "engine/core/component.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class OutOfBounds : public engine::Component, public engine::ICollisionListener {
 public:
  HOUSE_COMPONENT(OutOfBounds)
  static void Describe(engine::FieldSet<OutOfBounds>& f);

  std::string itemLayer = "InteractableProps";     // layer name of the carried items

  void OnTriggerEnter(const engine::Collider& other) override;
};

}  // namespace Game
