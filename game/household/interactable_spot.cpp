#include "game/household/interactable_spot.h"

#include "engine/assets/field_set.h"
#include "game/household/household_use.h"

namespace Game {

void InteractableSpot::Describe(engine::FieldSet<InteractableSpot>& f) {
  f.Include<BaseInteractable>();
}

void InteractableSpot::InteractionAction(IPickable& pickable) {
  BaseInteractable::InteractionAction(pickable);  // reports the use with the item's type
  Household::ParkItem(engine(), pickable);
}

}  // namespace Game
