#pragma once
// InteractableMilkMachine: fills a mug. The player walks to targetTransform
// facing the machine, holds the mug under its stream and steps back; the mug
// becomes newItemType in the hand and steams. It reports no use: the task
// hears the mug's type change. An empty-handed use switches the stream.
// It hands the mug back itself, so it is authored as no interaction end point.

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class InteractableMilkMachine : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableMilkMachine)
  static void Describe(engine::FieldSet<InteractableMilkMachine>& f);

  static constexpr engine::Vec3 kStepBack{0.0f, 0.2f, -0.5f};

  engine::Ref<engine::ParticleEffect> waterParticle;  // the machine's stream
  engine::Ref<engine::GameObject> targetTransform;    // where the player stands
  engine::Ref<engine::GameObject> targetLookAt;       // what the camera looks at on the way
  engine::Ref<engine::GameObject> handTarget;         // where the hand goes
  ItemType newItemType = ItemType{};                 // what the mug becomes (set in the scene)

  void ToggleParticle();
  void ActionCompleted(IPickable* item);  // input back, the interaction UI, the mug's new type and steam

 protected:
  void InteractionAction(IPickable& item) override;
  void IdleInteraction(IPickable* item) override;
};

}  // namespace Game
