/*
 * Lights the fire when a task for the Fire character is activated, and puts it out with the item
 * in the hand. A use starts two things side by side: a real-time delay that silences and hides the
 * flames, and the spray chore. The end of the chore gives input back and only then reports the
 * use.
 */
#include "game/household/interactable_fire.h"

#include "engine/assets/field_set.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/physics/collider.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/hand_chore.h"

namespace Game {

void InteractableFire::Describe(engine::FieldSet<InteractableFire>& f) {
  f.Include<BaseInteractable>();
  f.Field("targetLookAt", &InteractableFire::targetLookAt);
  f.Field("fire", &InteractableFire::fire);
  f.Field("trigger", &InteractableFire::trigger);
  f.Field("fireSource", &InteractableFire::fireSource);
}

void InteractableFire::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableFire::OnNewTaskAdded);
}

void InteractableFire::OnNewTaskAdded(const Task& task) {
  // Only the first character of the task counts, so a task that lists Fire in second place lights
  // nothing.
  if (task.taskCharacters.empty() || task.taskCharacters.front().character != TaskCharacter::Fire) return;
  engine::SetActive(fire, true);
  if (engine::Collider* c = trigger.get()) c->SetEnabled(true);
}

void InteractableFire::InteractionAction(IPickable& item) {
  using namespace Household;
  HideAndDisable();
  PlaySound(SoundEffect::Spray);
  const UsePlayer player = UsePlayer::Read();
  PrepareReach(player, item, false);
  // Off from the start of the spray, and switched on again by OnNewTaskAdded for the next fire.
  if (engine::Collider* c = trigger.get()) c->SetEnabled(false);
  // The Refs are copied into locals, so the delayed call can put the flames out without reaching
  // back into this component.
  engine::Ref<engine::AudioSource> sound = fireSource;
  engine::Ref<engine::GameObject> flames = fire;
  engine().DelayRealtime(kFlamesOutSeconds, [sound, flames] {
    if (engine::AudioSource* s = sound.get()) {
      s->Stop();
      s->SetClip(nullptr);
    }
    engine::SetActive(flames, false);
  });
  engine::Engine* eng = &engine();
  engine::Ref<InteractableFire> self(this);
  engine::Ref<engine::GameObject> held = ItemObject(item);
  PlayChore(*eng, player, targetLookAt, kSprayMotion, [held] { PlayMist(held); }, [eng, player, self, held] {
    player.SetRig(false);
    TweenWeight(*eng, player, 0.0f, kReachSeconds);
    // Input is given back before the lookups below, so it returns even when the item or this
    // object is gone. In that case the use goes unreported.
    EnableAndShow();
    IPickable* h = PickableOf(held);
    // The base version is named explicitly, because a virtual call would enter this override again
    // and start another spray.
    if (InteractableFire* fire = self.get(); fire && h) fire->BaseInteractable::InteractionAction(*h);
  });
}

}  // namespace Game
