/*
 * An activated task arms the spot through hasIdleAction; an empty-handed use then starts the walk,
 * the guest's reaction and a timer together. The timer alone ends the talk: nothing waits for the
 * walk or the reaction, so talkTime sets the whole length.
 */
#include "game/household/interactable_guest.h"

#include <memory>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "game/characters/interactable_character.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/household_use.h"

namespace Game {

void InteractableGuest::Describe(engine::FieldSet<InteractableGuest>& f) {
  f.Include<BaseInteractable>();
  f.Field("_chatCharacter", &InteractableGuest::_chatCharacter);
  f.Field("targetTransform", &InteractableGuest::targetTransform);
  f.Field("targetLookAt", &InteractableGuest::targetLookAt);
  f.Field("talkTime", &InteractableGuest::talkTime);
}

void InteractableGuest::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableGuest::OnTaskActivated);
}

void InteractableGuest::OnTaskActivated(const Task& task) {
  // This only ever arms: a task without such a step leaves an already armed spot usable.
  if (task.HasStepAt(interactableType)) hasIdleAction = true;
}

void InteractableGuest::IdleInteraction(IPickable* /*pickable*/) {
  EventManager::InputEvents::DisableInput.Raise();
  const Household::UsePlayer player = Household::UsePlayer::Read();
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  if (engine::Transform* body = player.bodyTransform()) {
    tweens.Rotate(*body, engine::Quat::Identity(), kWalkSeconds);
    // The walk and its look-ats need both a body and a standing point; without them the talk still
    // runs its full time.
    if (engine::GameObject* stand = targetTransform.get()) {
      // One short look-at per step of the walk; each replaces the last, so they never pile up.
      auto look = std::make_shared<engine::TweenHandle>();
      tweens.Move(*body, stand->transform().position(), kWalkSeconds)
          .OnUpdate([eng = &engine(), pivot = player.pivot, lookAt = targetLookAt, look] {
            engine::GameObject* camera = pivot.get();
            engine::GameObject* point = lookAt.get();
            if (!camera || !point) return;
            look->Kill();
            *look = engine::TweenRunner::Of(*eng).LookAt(camera->transform(), point->transform().position(),
                                                         kLookSeconds);
          });
    }
  }
  if (InteractableCharacter* guest = _chatCharacter.get()) guest->InteractionAction();
  // The engine owns the wait, so control comes back even if the spot goes first.
  engine().DelayRealtime(talkTime, [self = engine::Ref<InteractableGuest>(this), target = interactableType] {
    // The spot is disarmed before the report. If the report leads straight to a new task for this
    // spot, its arming is then not wiped out.
    if (InteractableGuest* spot = self.get()) {
      spot->ActionCompleted(nullptr);
    } else {
      // With no spot left there is no flag to clear, but input was disabled at the start and must
      // still be enabled.
      EventManager::InputEvents::EnableInput.Raise();
    }
    Household::RaiseUse(ItemType::None, target);
  });
}

void InteractableGuest::ActionCompleted(IPickable* /*pickable*/) {
  EventManager::InputEvents::EnableInput.Raise();
  hasIdleAction = false;
}

}  // namespace Game
