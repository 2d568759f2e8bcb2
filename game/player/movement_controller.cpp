#include "game/player/movement_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/world/camera.h"
#include "engine/world/render_world.h"
#include "game/core/event_manager.h"
#include "game/player/joystick.h"

namespace Game {

using engine::Vec2;
using engine::Vec3;

namespace {

// Moves `value` toward `target` by at most `maxDelta`.
float MoveTowards(float value, float target, float maxDelta) {
  if (std::fabs(target - value) <= maxDelta) return target;
  return value + (target > value ? maxDelta : -maxDelta);
}

float SqrLength(Vec2 v) { return v.x * v.x + v.y * v.y; }

}  // namespace

// --- MovementController

engine::CharacterController* MovementController::capsule() const { return controller_.get(); }

void MovementController::Awake() {
  // This run's own copy: changes (a sprint) never reach the authored asset.
  movementData_ = playerMovementData ? *playerMovementData : PlayerMovementData{};
  copiedFrom_ = playerMovementData;
  controller_ = gameObject().GetComponent<engine::CharacterController>();
}

void MovementController::OnEnable() {
  Listen(EventManager::InputEvents::EnableInput, &MovementController::EnableInput);
  Listen(EventManager::InputEvents::EnableMovement, &MovementController::EnableInput);
  Listen(EventManager::InputEvents::DisableInput, &MovementController::DisableInput);
  Listen(EventManager::InputEvents::DisableMovement, &MovementController::DisableInput);
}

void MovementController::Start() {
  // Code that names the asset after waking (not a scene file) still gets its copy.
  if (playerMovementData != copiedFrom_) {
    movementData_ = playerMovementData ? *playerMovementData : PlayerMovementData{};
    copiedFrom_ = playerMovementData;
  }
  if (!controller_) controller_ = gameObject().GetComponent<engine::CharacterController>();
  if (!controller_) engine::LogError("MovementController on \"{}\" has no CharacterController", gameObject().name());
  audioSource_ = gameObject().GetComponent<engine::AudioSource>();
  if (!audioSource_) audioSource_ = &gameObject().AddComponent<engine::AudioSource>();
  FindJoystick();
  m_OriginalLandMomentum = m_LandMomentum;
}

void MovementController::FindJoystick() {
  if (m_Joystick) return;
  // A scene without a joystick keeps having none until some component comes alive.
  const uint64_t activations = engine().activationCount();
  if (activations == joystickMissedAt_) return;
  m_Joystick = engine().FindObjectOfType<Joystick>();
  joystickMissedAt_ = m_Joystick ? ~uint64_t(0) : activations;
}

void MovementController::Update() {
  if (!inputAllowed_) return;
  // The HUD may open after the player wakes: look for its joystick now and then.
  if (!m_Joystick && time().frameCount % 30 == 0) FindJoystick();
  Step(time().deltaTime);
}

void MovementController::Step(float dt) {
  // 1. Input: the joystick, the keyboard filling any axis the stick leaves at rest.
  const Vec2 stick = m_Joystick ? Vec2{m_Joystick->Horizontal(), m_Joystick->Vertical()} : Vec2{};
  Vec2 input = stick;
  if (input.x == 0.0f) input.x = External_Input_Movement.x;
  if (input.y == 0.0f) input.y = External_Input_Movement.y;

  // 2. Walking or standing, for the hands.
  isMoving_ = SqrLength(input) > 0.0f;
  EventManager::PlayerAnimations::IsMoving.Raise(isMoving_);

  // 3. Speed.
  float speed = 0.0f;
  if (Input_Crouch) speed = m_CrouchSpeed;
  else if (Input_Sprint) speed = m_RunSpeed;
  else if (SqrLength(stick) == 0.0f && SqrLength(External_Input_Movement) == 0.0f) speed = 0.0f;
  else speed = movementData_.walkSpeed;

  // 4-5. Target velocity relative to the body's facing (not normalised: half deflection, half speed).
  const engine::Transform& body = transform();
  Vec3 target = (body.right() * input.x + body.forward() * input.y) * speed;
  target.y = 0.0f;
  if (Input_Sprint && Dot(target, target) < 1e-10f) target = body.forward() * speed;

  // 6. Easing of the horizontal velocity.
  const float maxDelta = movementData_.acceleration * dt;
  m_MovementDirection.x = MoveTowards(m_MovementDirection.x, target.x, maxDelta);
  m_MovementDirection.z = MoveTowards(m_MovementDirection.z, target.z, maxDelta);

  // 7. Recovery after a hard landing.
  if (m_LandMomentum < m_OriginalLandMomentum) {
    m_LandMomentum = std::min(m_LandMomentum + dt, m_OriginalLandMomentum);
    const float factor = m_OriginalLandMomentum > 0 ? m_LandMomentum / m_OriginalLandMomentum : 1.0f;
    m_MovementDirection.x *= factor;
    m_MovementDirection.z *= factor;
  }

  // 8. Vertical motion.
  engine::CharacterController* cc = controller_.get();
  const bool grounded = cc && cc->isGrounded();
  if (grounded && m_IsFloating && m_MovementDirection.y < m_MinFallLand) {
    m_LandMomentum = 0.3f;
    PlaySound(m_LandSound);
  }
  if (grounded) {
    m_IsFloating = false;
    m_MovementDirection.y = kStickToGround;
    if (Input_Jump) {
      PlaySound(m_JumpSound);
      m_MovementDirection.y = m_JumpForce;
      if (m_JumpSound) PlaySound(m_JumpSound);
    }
  } else {
    m_IsFloating = true;
    if (cc && HasFlag(cc->collisionFlags(), engine::CollisionFlags::Above)) m_MovementDirection.y = 0.0f;
    m_MovementDirection.y -= m_Gravity * dt;
  }

  // 9. Collide and slide. Standing still on the ground with nothing pressed, the same motion from
  // the same place gives the same result, so it is not worked out again until the player moves.
  if (!cc) return;
  const bool still = grounded && !Input_Jump && m_MovementDirection.x == 0.0f && m_MovementDirection.z == 0.0f &&
                     m_MovementDirection.y == kStickToGround;
  const engine::Transform& self = transform();
  if (still && resting_ && self.changeCount() == restingPose_) return;
  (void)self.position();  // read, so a move from here on moves the change count
  const uint64_t before = self.changeCount();
  cc->Move(m_MovementDirection * dt);
  resting_ = still && cc->isGrounded() && self.changeCount() == before;
  restingPose_ = self.changeCount();
}

void MovementController::PlaySound(const engine::AudioClipPtr& clip) {
  engine::AudioSource* source = audioSource_.get();
  if (!source) return;
  source->SetClip(clip);
  if (source->clip()) source->PlayOneShot(source->clip(), 0.25f);
}

// --- NonMobileInput

void NonMobileInput::OnEnable() {
  Listen(EventManager::InputEvents::EnableInput, &NonMobileInput::Allow);
  Listen(EventManager::InputEvents::EnableMovement, &NonMobileInput::Allow);
  Listen(EventManager::InputEvents::DisableInput, &NonMobileInput::Forbid);
  Listen(EventManager::InputEvents::DisableMovement, &NonMobileInput::Forbid);
}

void NonMobileInput::Start() {
  // The player's own camera counts while a day's unlock sequence has it switched off.
  const engine::Camera* own = gameObject().GetComponentInChildren<engine::Camera>(true);
  if (!engine::MainCamera(engine()) && !(own && own->gameObject().CompareTag("MainCamera")))
    engine::LogError("Can't find any main camera in scene!\n(Set your camera tag as MainCamera)");
  controller_ = gameObject().GetComponent<MovementController>();
}

void NonMobileInput::Update() {
  if (!allowed_ || !controller_) return;
  Vec2 axis = engine::Input::Of(engine()).MoveAxis();
  const float length = std::sqrt(SqrLength(axis));
  axis = length <= 1e-5f ? Vec2{} : axis / length;
  controller_->External_Input_Movement = axis;
}

}  // namespace Game
