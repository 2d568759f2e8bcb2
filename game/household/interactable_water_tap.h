#pragma once
// InteractableWaterTap: fills a water bottle. The bottle is set under the tap
// (dropPos), the water runs for 2 s with the process bar, the use is reported
// with the held type and the bottle, now FilledWaterBottle, is picked back into
// the hand. The tap never empties the hand itself. An empty-handed use
// (hasIdleAction) only runs the water.

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class InteractableWaterTap : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableWaterTap)
  static void Describe(engine::FieldSet<InteractableWaterTap>& f);

  static constexpr float kFillSeconds = 2.0f;

  engine::Ref<engine::ParticleEffect> waterParticle;  // running water
  engine::Ref<engine::GameObject> dropPos;            // the holder under the tap

 protected:
  void InteractionAction(IPickable& item) override;
  void IdleInteraction(IPickable* item) override;
};

}  // namespace Game
