#pragma once
// InteractableJuicer: turns an apple into a glass of juice. The apple drops
// into the jug, the player stands at interactionPos and looks at the juicer,
// the juice rises for 5 s under the process bar; then the bell rings, the juice
// glass is shown and the apple is parked; 1 s later (real time) control comes
// back, the hand is emptied and the use is reported.

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class BasePickableObject;

class InteractableJuicer : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableJuicer)
  static void Describe(engine::FieldSet<InteractableJuicer>& f);

  static constexpr float kWalkSeconds = 0.5f;
  static constexpr float kFillSeconds = 5.0f;
  static constexpr double kCompleteSeconds = 6.0;  // real time from the fill's start
  static constexpr engine::Vec3 kProcessOffset{0.0f, -0.15f, 0.0f};

  engine::Ref<engine::ParticleEffect> grind;         // grinding effect
  engine::Ref<engine::GameObject> juiceFill;         // the juice in the jug; its Z scale is the level
  engine::Ref<engine::GameObject> jugBody;           // the jug the apple drops into
  engine::Ref<BasePickableObject> juiceGlass;        // shown when the juice is ready
  engine::Ref<engine::GameObject> interactionPos;    // where the player stands

  void MakeJuice(IPickable& item);
  void CompleteAction(IPickable* item);

 protected:
  void InteractionAction(IPickable& item) override;
};

}  // namespace Game
