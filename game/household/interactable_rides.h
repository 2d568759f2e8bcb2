#pragma once
// The garden's rides, used empty-handed: the first use seats the player and
// starts an endless back-and-forth, the next takes the player off again. While
// riding, walking, looking and the HUD's bottom buttons are off, but interaction
// stays on, so the player leaves by using the ride again. Rides report nothing
// and pay no experience (the base idle use is not called).
//
// Leaving puts the player back at the world position it boarded from, under
// its former parent, whatever that parent's own pose.
//
//   {"type": "InteractableSeesaw", "fields": {"hasIdleAction": true, "seat": "...", "lookAtPoint": "...",
//     "sitPos1": "...", "sitPos2": "...", "clip": "seesaw", "solidCollider": "..."}}
//   {"type": "InteractableSwing", "fields": {"hasIdleAction": true, "seat": "...", "leaveTrigger": "...",
//     "solidCollider": "..."}}
//   {"type": "InteractableTrampoline", "fields": {"hasIdleAction": true, "rotationTarget": 90,
//     "jumpPos1": "...", "jumpPos2": "...", "clip": "boing"}}

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/player/base_interactable.h"

namespace engine {
class BoxCollider;
}  // namespace engine

namespace Game {

class MovementController;
class PlayerReferenceManager;

class InteractableSeesaw : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableSeesaw)
  static void Describe(engine::FieldSet<InteractableSeesaw>& f);

  static constexpr float kTilt = 12.0f;
  static constexpr float kRockSeconds = 1.5f;
  static constexpr float kLookSeconds = 0.5f;
  static constexpr float kToStartSeconds = 0.5f;

  engine::Ref<MovementController> player;          // set while riding
  engine::Ref<engine::GameObject> playerParent;
  engine::Ref<engine::GameObject> seat;            // the rocking beam
  engine::Ref<engine::GameObject> lookAtPoint;
  engine::Ref<engine::GameObject> sitPos1;
  engine::Ref<engine::GameObject> sitPos2;
  std::string clip;
  engine::Vec3 interactionPos;                     // world position at boarding
  engine::SequenceHandle rideSeq1;
  engine::SequenceHandle rideSeq2;
  engine::Ref<engine::BoxCollider> solidCollider;

  void TakeRide();
  void LeaveRide();

 protected:
  void Start() override;
  void IdleInteraction(IPickable* pickable) override;
};

class InteractableSwing : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableSwing)
  static void Describe(engine::FieldSet<InteractableSwing>& f);

  static constexpr float kSwingSeconds = 1.5f;
  static constexpr float kBackDegrees = 10.0f;
  static constexpr float kForthDegrees = -45.0f;
  static constexpr float kRestSeconds = 0.25f;

  engine::Ref<MovementController> player;
  engine::Ref<engine::GameObject> playerParent;
  engine::Ref<engine::GameObject> seat;
  engine::Vec3 interactionPos;
  engine::SequenceHandle rideSeq;
  engine::Ref<engine::BoxCollider> leaveTrigger;
  engine::Ref<engine::BoxCollider> solidCollider;

  void TakeRide();
  void LeaveRide();

 protected:
  void IdleInteraction(IPickable* pickable) override;
};

class InteractableTrampoline : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableTrampoline)
  static void Describe(engine::FieldSet<InteractableTrampoline>& f);

  static constexpr float kJumpSeconds = 1.0f;

  float rotationTarget = 0.0f;                     // the yaw the player turns to
  engine::Ref<PlayerReferenceManager> player;      // set while riding
  engine::Ref<engine::GameObject> playerParent;
  engine::Ref<engine::GameObject> jumpPos1;
  engine::Ref<engine::GameObject> jumpPos2;
  std::string clip;
  engine::Vec3 interactionPos;
  engine::SequenceHandle rideSeq;                  // built at every boarding, killed at leaving

  void TakeRide();
  void LeaveRide();

 protected:
  void IdleInteraction(IPickable* pickable) override;
};

}  // namespace Game
