/*
 * Fills in a ParkingChore with the sofa's spray settings and effects and leaves the whole sequence
 * to PlayParkingChore. The sofa's only later part is the callback, which runs the base interaction
 * on the used item.
 */
#include "game/household/interactable_sofa.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/world/particle_effect.h"
#include "game/household/hand_chore.h"

namespace Game {

void InteractableSofa::Describe(engine::FieldSet<InteractableSofa>& f) {
  f.Include<BaseInteractable>();
  f.Field("targetLookAt", &InteractableSofa::targetLookAt);
  f.Field("smell", &InteractableSofa::smell);
  f.Field("sparkle", &InteractableSofa::sparkle);
}

void InteractableSofa::InteractionAction(IPickable& item) {
  using namespace Household;
  ParkingChore chore;
  chore.sound = SoundEffect::Spray;
  chore.motion = kSprayMotion;
  chore.lookAt = targetLookAt;
  chore.stopped = smell;
  chore.finishing = sparkle;
  // The callback can outlive the sofa, so it checks this Ref first.
  engine::Ref<InteractableSofa> self(this);
  PlayParkingChore(engine(), item, std::move(chore), [self](IPickable& used) {
    if (InteractableSofa* sofa = self.get()) sofa->BaseInteractable::InteractionAction(used);
  });
}

}  // namespace Game
