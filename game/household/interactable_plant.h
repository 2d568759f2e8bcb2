#pragma once
// InteractablePlant: watered with the can. The player steps to interactionPos
// (0.5 s), the can tilts fully (1 s, the use is reported), water splashes for
// 2 s, the can comes level (0.5 s) and is parked (home after 15 s of real time).
// Without a WaterCan among its required items the plant does nothing.
//
//   {"type": "InteractablePlant", "fields": {"interactableType": "Plant", "requiredItems": ["WaterCan"],
//     "isInteractionEndPoint": false, "splash": "...", "interactionPos": "..."}}

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class InteractablePlant : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractablePlant)
  static void Describe(engine::FieldSet<InteractablePlant>& f);

  static constexpr float kStepSeconds = 0.5f;

  engine::Ref<engine::ParticleEffect> splash;
  engine::Ref<engine::GameObject> interactionPos;  // where the player stands to water

  void WaterPlant(IPickable& item);

 protected:
  void InteractionAction(IPickable& item) override;
};

}  // namespace Game
