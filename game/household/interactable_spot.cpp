#include "game/household/interactable_spot.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/player/base_pickable_object.h"

namespace Game {

void InteractableSpot::Describe(engine::FieldSet<InteractableSpot>& f) {
  f.Include<BaseInteractable>();
}

void InteractableSpot::InteractionAction(IPickable& pickable) {
  BaseInteractable::InteractionAction(pickable);  // reports the use with the item's type
  ParkUsedItem(*this, pickable);
}

void InteractableSpot::ParkUsedItem(engine::Component& owner, IPickable& pickable, double seconds) {
  engine::GameObject& item = pickable.Transform().gameObject();
  item.SetActive(false);
  item.transform().SetParent(nullptr, true);
  engine::Ref<engine::GameObject> parked(&item);
  owner.DelayRealtime(seconds, [parked] {
    engine::GameObject* object = parked.get();
    if (!object || object->activeSelf()) return;  // already back (a new task brought it)
    // An item without the pickable base stays hidden.
    if (auto* base = object->GetComponent<BasePickableObject>()) base->ResetObject();
  });
}

void RegisterHouseholdComponents(engine::ComponentRegistry& registry) { registry.Register<InteractableSpot>(); }

}  // namespace Game
