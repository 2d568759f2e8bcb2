/*
 * Describes the wash as a StationReach and hands it to PlayStationReach, which gets two callbacks:
 * onDone reports the use and changes the bottle's type, onBack returns control. Both hold Refs to
 * the sink and the bottle, because either may be gone by the time they run.
 */
#include "game/household/interactable_sink.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/world/particle_effect.h"
#include "game/household/household_use.h"

namespace Game {

void InteractableSink::Describe(engine::FieldSet<InteractableSink>& f) {
  f.Include<BaseInteractable>();
  f.Field("waterParticle", &InteractableSink::waterParticle);
  f.Field("interactPos", &InteractableSink::interactPos);
  f.Field("targetLookAt", &InteractableSink::targetLookAt);
  f.Field("handTarget", &InteractableSink::handTarget);
}

void InteractableSink::InteractionAction(IPickable& item) {
  using namespace Household;
  engine::Ref<InteractableSink> self(this);
  engine::Ref<engine::GameObject> bottle = ItemObject(item);
  StationReach reach;
  // Without an authored interactPos the player is sent to the sink's own position.
  reach.stand = interactPos ? interactPos->transform().position() : transform().position();
  reach.lookAt = targetLookAt;
  reach.hand = handTarget;
  reach.stream = waterParticle;
  reach.sound = SoundEffect::WaterSplash;
  reach.stepBack = kStepBack;
  reach.onDone = [self, bottle] {
    IPickable* held = PickableOf(bottle);
    // The base interaction must run before ChangeType, or it would see a WashedFeeder instead of
    // the bottle that was brought.
    if (InteractableSink* sink = self.get(); sink && held) sink->BaseInteractable::InteractionAction(*held);
    // The type change depends only on the bottle, so it happens even if the sink is gone.
    if (held) ChangeType(*held, ItemType::WashedFeeder);
  };
  reach.onBack = [self, bottle] {
    // The bottle may be null here, which is fine as ActionCompleted ignores its argument.
    if (InteractableSink* sink = self.get()) return sink->ActionCompleted(PickableOf(bottle));
    EnableAndShow();  // the object is gone: control still comes back
  };
  PlayStationReach(engine(), UsePlayer::Read(), std::move(reach));
}

void InteractableSink::ActionCompleted(IPickable* /*item*/) { Household::EnableAndShow(); }

void InteractableSink::IdleInteraction(IPickable* item) {
  BaseInteractable::IdleInteraction(item);
  if (engine::ParticleEffect* water = waterParticle.get()) water->Play();
  Household::PlayHaptic(GameHaptic::MediumImpact);
}

}  // namespace Game
