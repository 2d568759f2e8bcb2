/*
 * Swings door leaves between two local rotations and closes them again after a delay. A player's
 * use passes the onboarding and lock checks in IdleInteraction, then ToggleDoor changes isOpen,
 * starts the swing and raises sound and haptic. isOpen changes when a swing starts, not when it
 * ends, so a use in mid-swing reverses the door. The double door calls ToggleDoor on its leaves
 * directly.
 */
#include "game/player/door.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/core/toast.h"
#include "game/player/door_closer.h"

namespace Game {

void Interactable_SingleDoor::Describe(engine::FieldSet<Interactable_SingleDoor>& f) {
  f.Include<BaseInteractable>();
  f.Field("isUnlocked", &Interactable_SingleDoor::isUnlocked);
  f.Field("targetVectorOpen", &Interactable_SingleDoor::targetVectorOpen);
  f.Field("targetVectorClose", &Interactable_SingleDoor::targetVectorClose);
  f.Field("_collider", &Interactable_SingleDoor::_collider);
  f.Field("closer", &Interactable_SingleDoor::closer);
}

// --- Lifecycle

void Interactable_SingleDoor::Awake() {
  BaseInteractable::Awake();
  if (_collider) return;
  // An authored collider wins; otherwise the first solid one is taken. Triggers are passed over
  // because Animate switches the chosen collider off during a swing.
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>())
    if (!collider->isTrigger()) {
      _collider = collider;
      break;
    }
}

// A handle left set would make ArmAutoClose believe a close is still pending after the door is
// enabled again.
void Interactable_SingleDoor::OnDisable() { _closeRoutine = {}; }

// --- The player's use

std::string_view Interactable_SingleDoor::Name() const { return isOpen ? kClosePrompt : kOpenPrompt; }

bool Interactable_SingleDoor::OnboardingRunning() {
  const std::optional<bool> completed = EventManager::TutorialOnboarding::IsTutorialCompleted.Ask();
  return completed.has_value() && !*completed;
}

void Interactable_SingleDoor::IdleInteraction(IPickable* /*pickable*/) {
  // Asked before the lock, so a locked door shows the onboarding message while the onboarding
  // runs.
  if (OnboardingRunning()) {
    Toast::current(engine()).Show(kOnboardingToast, kToastSeconds, false);
    return;
  }
  if (!isUnlocked) {
    Toast::current(engine()).Show(kLockedToast, kToastSeconds, false);
    return;
  }
  ToggleDoor();
}

void Interactable_SingleDoor::ToggleDoor() {
  if (isOpen) {
    isOpen = false;
    CancelAutoClose();
    Animate(targetVectorClose);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::DoorClose, kSoundVolume);
  } else {
    // The virtual overload sets isOpen and arms the auto-close, so a derived door's own opening
    // runs here too.
    Open(targetVectorOpen);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::DoorOpen, kSoundVolume);
  }
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::MediumImpact);
}

// --- Opening and closing

void Interactable_SingleDoor::Open(engine::Vec3 vector) {
  if (isOpen) return;
  isOpen = true;
  Animate(vector);
  ArmAutoClose();
}

void Interactable_SingleDoor::Open() {
  if (isOpen) return;
  isOpen = true;
  Animate(targetVectorOpen);
}

void Interactable_SingleDoor::Close() {
  if (!isOpen) return;
  isOpen = false;
  CancelAutoClose();
  Animate(targetVectorClose);
}

// An open door stays open: the pending close is dropped, but Close can still shut it.
void Interactable_SingleDoor::Lock() {
  isUnlocked = false;
  CancelAutoClose();
}

void Interactable_SingleDoor::Animate(engine::Vec3 vector) {
  tweener.Kill();  // its completion does not run: the collider stays off for the new swing
  if (engine::Collider* collider = _collider.get()) collider->SetEnabled(false);
  tweener = engine::TweenRunner::Of(engine())
                .Rotate(transform(), vector, kSwingSeconds, engine::TweenSpace::Local)
                .OnComplete([collider = _collider] {
                  if (engine::Collider* c = collider.get()) c->SetEnabled(true);
                });
}

// --- Auto-close

void Interactable_SingleDoor::ArmAutoClose() {
  if (_closeRoutine || OnboardingRunning() || !isActiveAndEnabled()) return;
  _closeRoutine = StartRoutine(AutoCloseRoutine());
}

void Interactable_SingleDoor::CancelAutoClose() {
  if (!_closeRoutine) return;
  StopRoutine(_closeRoutine);
  _closeRoutine = {};
}

engine::Routine Interactable_SingleDoor::AutoCloseRoutine() {
  // Waits first, then checks, and waits a full interval again if the doorway is occupied: one that
  // clears after 4 seconds lets the door close at 6.
  do {
    co_await engine::Wait(kAutoCloseSeconds);
  } while (closer && !closer->SafeToClose());
  // Cleared by hand because CancelAutoClose would stop the very routine that is running.
  _closeRoutine = {};
  if (!isOpen) co_return;
  isOpen = false;
  Animate(targetVectorClose);
}

// --- Double door

void Interactable_DoubleDoor::Describe(engine::FieldSet<Interactable_DoubleDoor>& f) {
  f.Include<BaseInteractable>();
  f.Field("interactableDoors", &Interactable_DoubleDoor::interactableDoors);
}

void Interactable_DoubleDoor::IdleInteraction(IPickable* /*pickable*/) {
  // Each leaf flips from its own state and raises its own sound and haptic; empty references are
  // skipped.
  for (const engine::Ref<Interactable_SingleDoor>& door : interactableDoors)
    if (Interactable_SingleDoor* leaf = door.get()) leaf->ToggleDoor();
}

}  // namespace Game
