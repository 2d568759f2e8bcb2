/*
 * Drives the player's animations, footstep sounds and starting place. The animator part reacts to
 * bus events, the footstep part measures ground covered frame by frame, and the position part acts
 * once at Start. They share no state, so each can be changed without the others.
 */
#include "game/player/player_body.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "game/core/event_manager.h"

namespace Game {

namespace {

// Animator parameter ids, resolved once per process.
int32_t IsMovingId() {
  static const int32_t id = engine::Animator::StringToHash("isMoving");
  return id;
}
int32_t PickUpId() {
  static const int32_t id = engine::Animator::StringToHash("pickUp");
  return id;
}

}  // namespace

// --- PlayerAnimator

void PlayerAnimator::OnEnable() {
  Listen(EventManager::PlayerAnimations::IsMoving, &PlayerAnimator::SetMovingAnim);
  Listen(EventManager::PlayerAnimations::PickTrigger, &PlayerAnimator::SetPickTrigger);
}

void PlayerAnimator::SetMovingAnim(bool moving) {
  // Each of the three animators may be missing; the ones present get the same flag, so they stay
  // in step.
  for (engine::Animator* animator : {animatorUpDown.get(), animatorRightHand.get(), animatorLeftHand.get()})
    if (animator) animator->SetBool(IsMovingId(), moving);
}

void PlayerAnimator::SetPickTrigger() {
  if (animatorRightHand) animatorRightHand->SetTrigger(PickUpId());
}

// --- PlayerFootstep

void PlayerFootstep::Start() {
  engine::AudioClipLibrary& clips = engine::AudioSystem::Of(engine()).clips();
  for (const std::string& name : footstepClipNames) footstepClips.push_back(clips.Get(name));
  controller_ = gameObject().GetComponent<engine::CharacterController>();
  // An authored source wins; the one on this object is only a fallback, and with neither the steps
  // are silent.
  if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
  // Without this the first Update would measure from the default position and could count a false
  // stretch of ground.
  lastPosition_ = transform().position();
}

void PlayerFootstep::Update() {
  const engine::Vec3 position = transform().position();
  if (controller_ && controller_->isGrounded()) {
    const engine::Vec3 v = controller_->velocity();
    // Compares the squared speed, so 0.01 means a speed above 0.1. Slower drift adds no distance,
    // but what was gathered before a stop is kept for the next move.
    if (Dot(v, v) > 0.01f) {
      distanceMoved_ += engine::Distance(position, lastPosition_);
      if (distanceMoved_ > stepDistance) {
        PlayFootstep();
        // The overshoot is dropped: with a stepDistance of 2, a step played at 2.1 restarts from
        // 0, not 0.1.
        distanceMoved_ = 0.0f;
      }
    }
  }
  // Updated in the air and at rest too, so the ground covered by a jump is not added in one lump
  // on landing.
  lastPosition_ = position;
}

void PlayerFootstep::PlayFootstep() {
  if (footstepClips.empty()) return;
  // The count wraps round the list: with four clips, the fifth step has index 4 and plays clip 0
  // again. A null clip stays silent but still uses up its turn.
  const auto& clip = footstepClips[size_t(currentFootStep_) % footstepClips.size()];
  if (audioSource && clip) audioSource->PlayOneShot(clip, 0.1f);
  ++currentFootStep_;
}

// --- PlayerPosition

void PlayerPosition::Start() {
  // No answer counts as not completed: the body stays where the scene put it.
  const bool completed = EventManager::TutorialOnboarding::IsTutorialCompleted.Ask().value_or(false);
  // Both conditions are needed: a completed tutorial without an authored start also leaves the
  // body in place.
  if (!completed || !playerStartingPos) return;
  const engine::Transform& start = playerStartingPos->transform();
  transform().SetPositionAndRotation(start.position(), start.rotation());
}

}  // namespace Game
