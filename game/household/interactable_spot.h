#pragma once
// InteractableSpot: a plain use target of the house. It takes a required item,
// reports the use (ItemUseEvent through the base) and parks the item: the item
// leaves the hand, lies hidden at the scene root and comes back to its home
// pose after Household::kParkSeconds of real time (sooner when a task needs it again), so
// a used item is never lost. Aimed at, it shows its displayName in the prompt.
//
//   {"type": "InteractableSpot", "fields": {"interactableType": "Plant", "requiredItems": ["WaterCan"],
//                                            "isInteractionEndPoint": true}}

#include <string_view>

#include "game/player/base_interactable.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class InteractableSpot : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableSpot)
  static void Describe(engine::FieldSet<InteractableSpot>& f);

  // The name prompt: its displayName ("Coffee machine").
  std::string_view Name() const override { return BaseInteractable::Name(); }

  void InteractionAction(IPickable& pickable) override;
};

}  // namespace Game
