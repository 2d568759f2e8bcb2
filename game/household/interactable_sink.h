#pragma once
// InteractableSink: the kitchen sink that washes a feeder bottle. The player
// walks to interactPos looking at targetLookAt, the hand goes under the running
// water (handTarget) and back; the use is reported with the held type, the
// bottle becomes WashedFeeder and stays in the hand, and the player steps back.
// With an empty hand (hasIdleAction) it only runs the water.
// It hands the bottle back itself, so it is authored as no interaction end point.

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class InteractableSink : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableSink)
  static void Describe(engine::FieldSet<InteractableSink>& f);

  static constexpr engine::Vec3 kStepBack{-0.75f, 0.3664f, 0.0f};

  engine::Ref<engine::ParticleEffect> waterParticle;  // running water
  engine::Ref<engine::GameObject> interactPos;        // where the player stands
  engine::Ref<engine::GameObject> targetLookAt;       // what the camera looks at on the way
  engine::Ref<engine::GameObject> handTarget;         // where the hand goes

  void ActionCompleted(IPickable* item);               // input back, then the interaction UI

 protected:
  void InteractionAction(IPickable& item) override;
  void IdleInteraction(IPickable* item) override;
};

}  // namespace Game
