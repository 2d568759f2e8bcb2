#pragma once
// InteractableFeederHeater: the bottle warmer. The use is reported at once;
// the empty feeder bottle goes into the well, dips for 1 s, warms for 2 s,
// rises for 1 s and comes back into the hand as MilkFilledBottle (input off
// throughout). Not an interaction end point: the bottle stays held.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class InteractableFeederHeater : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableFeederHeater)
  static void Describe(engine::FieldSet<InteractableFeederHeater>& f);

  static constexpr float kDipSeconds = 1.0f;
  static constexpr float kWarmSeconds = 2.0f;
  static constexpr float kDepth = 1.0f;

  engine::Ref<engine::GameObject> feederDropPoint;  // the well; it dips and rises
  engine::Vec3 feederScale{1, 1, 1};
  engine::Ref<engine::GameObject> effects;
  engine::Ref<engine::ParticleEffect> steam;

  void BottlePlacement(IPickable& item);

 protected:
  void InteractionAction(IPickable& item) override;
};

}  // namespace Game
