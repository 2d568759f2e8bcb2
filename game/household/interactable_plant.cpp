/*
 * Waters the plant as a chain of callbacks: BeginPour, the walk to interactionPos, then Pour,
 * whose first callback reports the use and whose second parks the can and gives control back.
 * Plant and can are captured as Refs and looked up again in each callback, as either may be gone
 * by then.
 */
#include "game/household/interactable_plant.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/world/particle_effect.h"
#include "game/household/hand_chore.h"

namespace Game {

void InteractablePlant::Describe(engine::FieldSet<InteractablePlant>& f) {
  f.Include<BaseInteractable>();
  f.Field("splash", &InteractablePlant::splash);
  f.Field("interactionPos", &InteractablePlant::interactionPos);
}

void InteractablePlant::InteractionAction(IPickable& item) {
  for (ItemType required : requiredItems)
    if (required == ItemType::WaterCan) WaterPlant(item);
}

void InteractablePlant::WaterPlant(IPickable& item) {
  using namespace Household;
  const UsePlayer player = BeginPour();
  engine::Engine* eng = &engine();
  engine::Ref<InteractablePlant> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  WalkTo(*eng, player, interactionPos, kStepSeconds, [eng, player, self, held] {
    Pour(*eng, player, self ? self->splash : engine::Ref<engine::ParticleEffect>{},
         [self, held] {
           // The qualified call runs the base version; a plain one would land in this class's
           // override and start watering again.
           IPickable* h = PickableOf(held);
           if (InteractablePlant* plant = self.get(); plant && h) plant->BaseInteractable::InteractionAction(*h);
         },
         [eng, player, held] {
           if (IPickable* h = PickableOf(held)) ParkItem(*eng, *h);
           EnableAndShow();
           RaiseEmptyHand();
         });
  });
}

}  // namespace Game
