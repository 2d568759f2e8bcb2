#pragma once
// The house's hinged doors.
//
// Interactable_SingleDoor: a door leaf the player opens and closes with an
// empty-hand use. It swings (0.5 s, collider off meanwhile) between two local
// rotations, closes by itself 3 s after being opened once nobody stands in
// its doorway (DoorCloser), refuses the player while its area is locked
// ("Area Locked") and, during the onboarding, sends the player on ("Go to
// Science Class"). The fridge door derives from it and overrides Open(vector).
//
// Interactable_DoubleDoor: toggles a pair of single doors together; it asks
// neither the onboarding nor the doors' locks.
//
// The pending auto-close is one routine handle, cleared whenever that routine
// ends (it closed the door, the door was closed or locked first, or the door
// was disabled), so a later opening always arms a fresh one. During the
// onboarding no auto-close is armed: the door stays open until used again.

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween_handle.h"
#include "game/player/base_interactable.h"
#include "game/player/interaction_interfaces.h"

namespace engine {
class Collider;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class DoorCloser;

class Interactable_SingleDoor : public BaseInteractable, public IName {
 public:
  HOUSE_COMPONENT(Interactable_SingleDoor)
  static void Describe(engine::FieldSet<Interactable_SingleDoor>& f);

  static constexpr float kSwingSeconds = 0.5f;         // one swing, game time
  static constexpr double kAutoCloseSeconds = 3.0;     // between doorway checks, game time
  static constexpr float kSoundVolume = 0.7f;
  static constexpr float kToastSeconds = 1.5f;
  static constexpr std::string_view kOnboardingToast = "Go to Science Class";
  static constexpr std::string_view kLockedToast = "Area Locked";
  static constexpr std::string_view kOpenPrompt = "Open";
  static constexpr std::string_view kClosePrompt = "Close";

  // Authored.
  bool isUnlocked = true;                        // the player and characters may open it
  engine::Vec3 targetVectorOpen{0, 90, 0};       // local Euler degrees when open (side triggers rewrite it)
  engine::Vec3 targetVectorClose;                // local Euler degrees when closed
  engine::Ref<engine::Collider> _collider;       // off while swinging; default: this object's solid collider
  engine::Ref<DoorCloser> closer;                // the doorway; none: the doorway counts as empty

  // State.
  bool isOpen = false;                           // set when a swing starts
  bool isSwinging() const { return tweener.IsActive(); }
  bool autoClosePending() const { return static_cast<bool>(_closeRoutine); }

  // Name prompt (IName): "Close" while open, "Open" while closed.
  std::string_view Name() const override;

  // Opening and closing.
  virtual void Open(engine::Vec3 vector);        // swing open toward `vector` and arm the auto-close
  void Open();                                   // toward targetVectorOpen; no auto-close
  void Close();                                  // when open; no sound
  void Lock();                                   // refuse the player and characters; cancel the auto-close
  void ToggleDoor();                             // the player's use once allowed; also the double door's

 protected:
  void Awake() override;
  void OnDisable() override;                     // the engine stops the auto-close routine
  void IdleInteraction(IPickable* pickable) override;

  void Animate(engine::Vec3 vector);             // the swing; replaces a running one
  void ArmAutoClose();
  void CancelAutoClose();

 private:
  static bool OnboardingRunning();               // no answer counts as finished
  engine::Routine AutoCloseRoutine();

  engine::TweenHandle tweener;                   // the running swing
  engine::RoutineHandle _closeRoutine;           // the pending auto-close
};

class Interactable_DoubleDoor : public BaseInteractable {
 public:
  HOUSE_COMPONENT(Interactable_DoubleDoor)
  static void Describe(engine::FieldSet<Interactable_DoubleDoor>& f);

  // Authored.
  std::vector<engine::Ref<Interactable_SingleDoor>> interactableDoors;  // toggled in this order

 protected:
  void IdleInteraction(IPickable* pickable) override;
};

}  // namespace Game
