#pragma once
// Interactable_DogBowl: the dog food is reported at once and vanishes (it is
// not sent home from here; a new task brings it back), the food shows in the
// bowl for 10 s. The player keeps control.

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace Game {

class Interactable_DogBowl : public BaseInteractable {
 public:
  HOUSE_COMPONENT(Interactable_DogBowl)
  static void Describe(engine::FieldSet<Interactable_DogBowl>& f);

  static constexpr float kFoodSeconds = 10.0f;  // game time, a named call

  engine::Ref<engine::GameObject> placedFood;

  void ActivateFood(IPickable& item);
  void DeactivateFood();

 protected:
  void InteractionAction(IPickable& item) override;
};

}  // namespace Game
