#pragma once
// First-person walking on the player body's character capsule.
//
// MovementController turns a two-axis input (the touch joystick, with the
// keyboard filling any axis the stick leaves at rest) into a horizontal
// velocity relative to the body's facing, eases the velocity toward it,
// applies gravity and moves the capsule (collide and slide). It runs only
// while input is allowed: EventManager::InputEvents DisableInput and
// DisableMovement stop it, EnableInput and EnableMovement allow it again; the
// events are not counted, so one enable undoes any number of disables. While
// stopped nothing happens at all (no gravity, no move, no IsMoving event) and
// the velocity is kept, so walking resumes from it.
//
// The walking values come from a PlayerMovementData asset (or its defaults
// when none is named), copied when the component wakes: Walk_Speed and
// Acceleration change this run's copy only, never the authored asset.
//
// NonMobileInput writes the keyboard's WASD / arrow keys, normalised, into the
// controller's External_Input_Movement every frame while it is allowed.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/player/player_data.h"

namespace engine {
class AudioSource;
class CharacterController;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Joystick;

class MovementController : public engine::Component {
 public:
  HOUSE_COMPONENT(MovementController)
  static void Describe(engine::FieldSet<MovementController>& f);

  // Flags no game logic sets; an on-screen control may.
  bool Input_Sprint = false;
  bool Input_Jump = false;
  bool Input_Crouch = false;

  // Authored.
  engine::Ref<Joystick> m_Joystick;                        // absent: the scene's joystick once one exists
  const PlayerMovementData* playerMovementData = nullptr;  // the authored values; null: defaults
  float m_RunSpeed = 3.0f;                                 // while sprinting
  float m_CrouchSpeed = 0.5f;                              // while crouching
  float m_JumpForce = 1.0f;                                // vertical speed of a jump
  float m_Gravity = 10.0f;                                 // downward acceleration while airborne
  float m_LandMomentum = 2.0f;                             // landing recovery; at rest its start value
  float m_MinFallLand = -10.0f;                            // a landing counts below this vertical speed
  engine::AudioClipPtr m_JumpSound, m_LandSound;           // set by code (no clip field kind yet)
  static constexpr float kStickToGround = -1.0f;           // vertical speed held while grounded

  // Second input source (the keyboard).
  engine::Vec2 External_Input_Movement;

  // Walking values of this run (a copy of the authored asset).
  float Walk_Speed() const { return movementData_.walkSpeed; }
  void SetWalk_Speed(float speed) { movementData_.walkSpeed = speed; }
  float Acceleration() const { return movementData_.acceleration; }
  void SetAcceleration(float acceleration) { movementData_.acceleration = acceleration; }
  const PlayerMovementData& movementData() const { return movementData_; }

  // State.
  engine::Vec3 movementDirection() const { return m_MovementDirection; }  // current velocity
  void SetMovementDirection(engine::Vec3 velocity) { m_MovementDirection = velocity; }
  bool inputAllowed() const { return inputAllowed_; }
  bool isMoving() const { return isMoving_; }
  bool isFloating() const { return m_IsFloating; }
  float landMomentum() const { return m_LandMomentum; }
  engine::CharacterController* capsule() const;

  // Bus handlers (EventManager::InputEvents).
  void EnableInput() { inputAllowed_ = true; }
  void DisableInput() { inputAllowed_ = false; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Step(float dt);
  void FindJoystick();                 // the scene's joystick, when none is assigned
  void PlaySound(const engine::AudioClipPtr& clip);

  PlayerMovementData movementData_;
  const PlayerMovementData* copiedFrom_ = nullptr;      // the asset movementData_ was copied from
  engine::Ref<engine::CharacterController> controller_;
  engine::Ref<engine::AudioSource> audioSource_;         // the body's own (added when missing)
  engine::Vec3 m_MovementDirection;
  float m_OriginalLandMomentum = 2.0f;
  bool m_IsFloating = false;
  bool inputAllowed_ = true;
  bool isMoving_ = false;
  uint64_t joystickMissedAt_ = ~uint64_t(0);  // the engine's activation count when no joystick was found
  // A grounded player standing still: the last collide-and-slide left it where it was, so the
  // next one would too, until its transform moves (see Step).
  bool resting_ = false;
  uint64_t restingPose_ = 0;                   // the transform's change count then
};

class NonMobileInput : public engine::Component {
 public:
  HOUSE_COMPONENT(nonMobileInput)  // the scene files' name of it
  static void Describe(engine::FieldSet<NonMobileInput>& f);

  bool isCameraMovementAllowed() const { return allowed_; }

  // Bus handlers (EventManager::InputEvents).
  void Allow() { allowed_ = true; }
  void Forbid() { allowed_ = false; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<MovementController> controller_;
  bool allowed_ = true;
};

}  // namespace Game
