/*
 * Describes the filling of a mug as a StationReach and leaves the walk, the hand and the stream to
 * PlayStationReach. Its onBack callback leads to ActionCompleted, which returns control and
 * changes the mug. An empty-handed use takes a separate path that only toggles the stream.
 */
#include "game/household/interactable_milk_machine.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/world/particle_effect.h"
#include "game/household/household_use.h"
#include "game/player/pickable_changeables.h"

namespace Game {

void InteractableMilkMachine::Describe(engine::FieldSet<InteractableMilkMachine>& f) {
  f.Include<BaseInteractable>();
  f.Field("waterParticle", &InteractableMilkMachine::waterParticle);
  f.Field("targetTransform", &InteractableMilkMachine::targetTransform);
  f.Field("targetLookAt", &InteractableMilkMachine::targetLookAt);
  f.Field("handTarget", &InteractableMilkMachine::handTarget);
  f.Field("newItemType", &InteractableMilkMachine::newItemType);
}

void InteractableMilkMachine::InteractionAction(IPickable& item) {
  using namespace Household;
  engine::Ref<InteractableMilkMachine> self(this);
  engine::Ref<engine::GameObject> mug = ItemObject(item);
  StationReach reach;
  // Without an authored standing place the machine's own position is used.
  reach.stand = targetTransform ? targetTransform->transform().position() : transform().position();
  reach.turnBody = true;
  reach.lookAt = targetLookAt;
  reach.hand = handTarget;
  reach.stream = waterParticle;
  reach.sound = SoundEffect::CoffeeMachine;
  reach.stepBack = kStepBack;
  // No use report: the task hears the mug's type change.
  reach.onBack = [self, mug] {
    // ActionCompleted turns input on itself, so returning here keeps EnableAndShow from running
    // twice.
    if (InteractableMilkMachine* machine = self.get()) return machine->ActionCompleted(PickableOf(mug));
    EnableAndShow();  // the object is gone: control still comes back
  };
  PlayStationReach(engine(), UsePlayer::Read(), std::move(reach));
}

// Control comes back before the null check, so losing the mug on the way can't leave input off.
// The type changes for whatever item arrives, but only a PickableMug with a particle steams.
void InteractableMilkMachine::ActionCompleted(IPickable* item) {
  Household::EnableAndShow();
  if (!item) return;
  Household::ChangeType(*item, newItemType);
  if (auto* cup = item->Transform().gameObject().GetComponent<PickableMug>())
    if (engine::ParticleEffect* steam = cup->particle.get()) steam->Play();
}

void InteractableMilkMachine::ToggleParticle() {
  engine::ParticleEffect* stream = waterParticle.get();
  if (!stream) return;
  // The stream's own playing state is the switch, so no separate flag can drift from it; the sound
  // belongs to switching on only.
  if (stream->isPlaying()) {
    stream->Stop(true);
    return;
  }
  stream->Play();
  Household::PlaySound(SoundEffect::CoffeeMachine);
}

void InteractableMilkMachine::IdleInteraction(IPickable* item) {
  BaseInteractable::IdleInteraction(item);
  ToggleParticle();
  Household::PlayHaptic(GameHaptic::MediumImpact);
}

}  // namespace Game
