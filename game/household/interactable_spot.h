#pragma once
// InteractableSpot: a plain use target of the house. It takes a required item,
// reports the use (ItemUseEvent through the base) and parks the item: the item
// leaves the hand, lies hidden at the scene root and comes back to its home
// pose after kParkSeconds of real time (sooner when a task needs it again), so
// a used item is never lost. Aimed at, it shows its displayName in the prompt.
//
//   {"type": "InteractableSpot", "fields": {"interactableType": "Plant", "requiredItems": ["WaterCan"],
//                                            "isInteractionEndPoint": true}}

#include <string_view>

#include "game/player/base_interactable.h"

namespace engine {
template <typename T>
class FieldSet;
class ComponentRegistry;
}  // namespace engine

namespace Game {

class InteractableSpot : public BaseInteractable, public IName {
 public:
  HOUSE_COMPONENT(InteractableSpot)
  static void Describe(engine::FieldSet<InteractableSpot>& f);

  // The name prompt: its displayName ("Coffee machine").
  std::string_view Name() const override { return BaseInteractable::Name(); }

  static constexpr double kParkSeconds = 15.0;  // real time from a use to the item's reset

  void InteractionAction(IPickable& pickable) override;

  // Parks a used item: hidden at the scene root, reset to its home pose later.
  static void ParkUsedItem(engine::Component& owner, IPickable& pickable, double seconds = kParkSeconds);
};

void RegisterHouseholdComponents(engine::ComponentRegistry& registry);

}  // namespace Game
