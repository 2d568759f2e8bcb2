/*
 * Filling runs as one sequence: the bottle moves under the tap, the water runs, and the end
 * callback reports the use, returns control and puts the changed bottle back in the hand. The
 * callbacks hold Refs, so they check what still exists before touching it.
 */
#include "game/household/interactable_water_tap.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/particle_effect.h"
#include "game/household/household_use.h"
#include "game/player/player_interaction_handler.h"

namespace Game {

void InteractableWaterTap::Describe(engine::FieldSet<InteractableWaterTap>& f) {
  f.Include<BaseInteractable>();
  f.Field("waterParticle", &InteractableWaterTap::waterParticle);
  f.Field("dropPos", &InteractableWaterTap::dropPos);
}

void InteractableWaterTap::InteractionAction(IPickable& item) {
  using namespace Household;
  DisableAndHide();
  engine::TweenRunner& tweens = Tweens(engine());
  // Read once and kept for the end callback, so the bottle goes back to the handler that was
  // current at the start.
  const UsePlayer player = UsePlayer::Read();
  engine::Ref<InteractableWaterTap> self(this);
  engine::Ref<engine::GameObject> bottle = ItemObject(item);
  engine::Transform& t = item.Transform();
  if (engine::GameObject* holder = dropPos.get()) t.SetParent(&holder->transform(), true);

  engine::SequenceHandle fill = tweens.CreateSequence();
  // Turn and move start together and the longer one takes 0.3 s, so the water starts at 0.3 s and
  // the end callback comes at 2.3 s.
  fill.Append(tweens.Rotate(t, engine::Vec3{0, 0, 0}, 0.25f, engine::TweenSpace::Local))
      .Join(tweens.Move(t, engine::Vec3{0, 0, 0}, 0.3f, engine::TweenSpace::Local))
      .AppendCallback([self] {
        InteractableWaterTap* tap = self.get();
        if (!tap) return;
        ShowProcess(tap->transform().position(), kFillSeconds);
        PlaySound(SoundEffect::WaterSplash);
        if (engine::ParticleEffect* water = tap->waterParticle.get()) water->Play();
      })
      .AppendInterval(kFillSeconds)
      .AppendCallback([self, bottle, player] {
        InteractableWaterTap* tap = self.get();
        IPickable* held = PickableOf(bottle);
        if (tap)
          if (engine::ParticleEffect* water = tap->waterParticle.get()) water->Stop();
        // Reported before ChangeType, so the report carries the type the bottle had when it was
        // brought.
        if (tap && held) tap->BaseInteractable::InteractionAction(*held);
        // Comes before the check on the bottle, so that a vanished bottle cannot leave input off.
        EnableAndShow();
        if (!held) return;
        ChangeType(*held, ItemType::FilledWaterBottle);
        if (PlayerInteractionHandler* handler = player.handler.get()) handler->PickItem(*held, held->Transform().gameObject());
      });
}

void InteractableWaterTap::IdleInteraction(IPickable* item) {
  BaseInteractable::IdleInteraction(item);
  if (engine::ParticleEffect* water = waterParticle.get()) water->Play();
  Household::PlayHaptic(GameHaptic::MediumImpact);
}

}  // namespace Game
