#pragma once
// InteractableDiningTable: wiped with the sponge (2.47 s; the dirt fades over
// 2 s, the sponge is parked) or set with the clean dishes, which leave the hand
// at once, slide onto _cleanDishesPosition in 1 s and are parked 10 s later, so
// they come home 25 s after the use. Any other held type does nothing.
//
//   {"type": "InteractableDiningTable", "fields": {"interactableType": "DiningTable",
//     "requiredItems": ["Sponge", "CleanDishes"], "isInteractionEndPoint": false, "targetLookAt": "...",
//     "cleanParticle": "...", "clearParticle": "...", "dirt": "...", "_cleanDishesPosition": "..."}}

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace Game {

class InteractableDiningTable : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableDiningTable)
  static void Describe(engine::FieldSet<InteractableDiningTable>& f);

  static constexpr float kDirtFadeSeconds = 2.0f;
  static constexpr float kDishesMoveSeconds = 1.0f;
  static constexpr double kDishesOnTableSeconds = 10.0;

  engine::Ref<engine::ParticleEffect> cleanParticle;
  engine::Ref<engine::ParticleEffect> clearParticle;
  engine::Ref<engine::GameObject> targetLookAt;
  engine::Ref<engine::MeshRenderer> dirt;
  engine::Ref<engine::GameObject> _cleanDishesPosition;

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  void SpongeInteraction(IPickable& item);
  void CleanDishesInteraction(IPickable& item);
};

}  // namespace Game
