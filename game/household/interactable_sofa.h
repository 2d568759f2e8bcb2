#pragma once
// InteractableSofa: freshened with the perfume. The smell stops, the perfume
// sprays for 3.95 s as the extinguisher does at the fire, the sofa sparkles and
// the perfume is parked (home after 15 s of real time).
//
//   {"type": "InteractableSofa", "fields": {"interactableType": "LivingRoomSofa",
//     "requiredItems": ["Perfume"], "isInteractionEndPoint": false, "targetLookAt": "...",
//     "smell": "...", "sparkle": "..."}}

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class InteractableSofa : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableSofa)
  static void Describe(engine::FieldSet<InteractableSofa>& f);

  engine::Ref<engine::GameObject> targetLookAt;
  engine::Ref<engine::ParticleEffect> smell;
  engine::Ref<engine::ParticleEffect> sparkle;

 protected:
  void InteractionAction(IPickable& item) override;
};

}  // namespace Game
