#pragma once
// InteractableKettle: fills a washed feeder bottle with water. The player steps
// to interactionPos and looks at the bottle, which stands at feederPos; the
// kettle tilts to its waterPour pose and pours for 2.5 s, the bottle's lid open
// and its water rising; the kettle goes back, the bottle returns to the hand,
// the use is reported as WashedFeeder and the bottle becomes WaterFilledFeeder.
// It hands the bottle back itself, so it is authored as no interaction end point.
//
//   {"type": "InteractableKettle", "fields": {"interactableType": "WaterKettle",
//     "requiredItems": ["WashedFeeder"], "isInteractionEndPoint": false, "water": "...",
//     "feederPos": "...", "interactionPos": "...", "waterPour": "..."}}

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

namespace Game {

class InteractableKettle : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableKettle)
  static void Describe(engine::FieldSet<InteractableKettle>& f);

  static constexpr float kWalkSeconds = 0.25f;
  static constexpr float kLookSeconds = 0.2f;
  static constexpr float kFillSeconds = 2.5f;

  engine::Ref<engine::ParticleEffect> water;       // the pouring stream
  engine::Ref<engine::GameObject> feederPos;       // where the bottle stands while filled
  engine::Ref<engine::GameObject> interactionPos;  // where the player stands
  engine::Ref<engine::GameObject> waterPour;       // the kettle's pose while it pours

  void FillWater(IPickable& item);

 protected:
  void InteractionAction(IPickable& item) override;
};

}  // namespace Game
