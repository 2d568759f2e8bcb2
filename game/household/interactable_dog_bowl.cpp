/*
 * Reports the use, swaps the item in the hand for the food shown in the bowl, and clears the bowl
 * again through a timed call.
 */
#include "game/household/interactable_dog_bowl.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"

namespace Game {

void Interactable_DogBowl::Describe(engine::FieldSet<Interactable_DogBowl>& f) {
  f.Include<BaseInteractable>();
  f.Field("placedFood", &Interactable_DogBowl::placedFood);
}

void Interactable_DogBowl::InteractionAction(IPickable& item) {
  // Reported first, while the item is still active and in the hand; ActivateFood then hides and
  // detaches it.
  BaseInteractable::InteractionAction(item);
  ActivateFood(item);
}

void Interactable_DogBowl::ActivateFood(IPickable& item) {
  engine::SetActive(placedFood, true);
  // Hidden off the hand, so the hand holds nothing it no longer shows.
  item.Transform().gameObject().SetActive(false);
  item.Transform().SetParent(nullptr, true);
  Invoke("DeactivateFood", kFoodSeconds, [this] { DeactivateFood(); });
}

void Interactable_DogBowl::DeactivateFood() { engine::SetActive(placedFood, false); }

}  // namespace Game
