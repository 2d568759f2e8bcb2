/*
 * A filled bottle is tweened onto the drop point, and once it sits there the use is reported
 * through the base class and the bottle can be picked up again.
 */
#include "game/household/interactable_water_dispenser.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"

namespace Game {

void InteractableWaterDispenser::Describe(engine::FieldSet<InteractableWaterDispenser>& f) {
  f.Include<BaseInteractable>();
  f.Field("bottleDropPoint", &InteractableWaterDispenser::bottleDropPoint);
  f.Field("bottleScale", &InteractableWaterDispenser::bottleScale);
}

void InteractableWaterDispenser::InteractionAction(IPickable& item) {
  // The base action is left out here because the report waits until the bottle has arrived.
  if (std::find(requiredItems.begin(), requiredItems.end(), ItemType::FilledWaterBottle) != requiredItems.end())
    BottlePlacement(item);
}

void InteractableWaterDispenser::BottlePlacement(IPickable& item) {
  using namespace Household;
  engine::Transform& bottle = item.Transform();
  engine::GameObject* spot = bottleDropPoint.get();
  if (spot) bottle.SetParent(&spot->transform(), true);
  engine::TweenRunner& tweens = Tweens(engine());
  tweens.Rotate(bottle, engine::Vec3{0, 0, 0}, kPlaceSeconds, engine::TweenSpace::Local);
  tweens.Move(bottle, engine::Vec3{0, 0, 0}, kPlaceSeconds, engine::TweenSpace::Local);
  engine::Ref<InteractableWaterDispenser> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  // The three tweens share one length, so the end of the scaling also marks the end of the turn
  // and the move.
  tweens.Scale(bottle, bottleScale, kPlaceSeconds).OnComplete([self, held] {
    InteractableWaterDispenser* dispenser = self.get();
    IPickable* placed = PickableOf(held);
    // The report needs both objects; the hand is emptied even if one is gone.
    if (dispenser && placed) {
      dispenser->BaseInteractable::InteractionAction(*placed);
      dispenser->MakeAvailableForPickup(*placed);  // it waits there for the player, so it must be aimable
    }
    RaiseEmptyHand();
  });
  // Started with the placement, not after it, so 0.3 of the 60 s pass during the move.
  resets_.Start(*this, item, spot ? &spot->transform() : bottle.parent(), kResetSeconds);
}

}  // namespace Game
