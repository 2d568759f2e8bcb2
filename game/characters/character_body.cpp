/*
 * Turns a character's head towards a target and plays footsteps as it walks. LookAtTarget sets up
 * the constraint, tweens its weight up and schedules StopLooking, which tweens it back down and
 * drops the source once the fade ends. The footstep part adds up the distance between frames while
 * the agent is moving, and plays the next clip when the sum passes stepDistance.
 */
#include "game/characters/character_body.h"

#include "engine/anim/rig.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/tween/tween_runner.h"

namespace Game {

// --- LookAtHandler

void LookAtHandler::Describe(engine::FieldSet<LookAtHandler>& f) { f.Field("head", &LookAtHandler::head); }

engine::LookAtConstraint* LookAtHandler::constraint() const {
  engine::GameObject* bone = head.get();
  return bone ? bone->GetComponent<engine::LookAtConstraint>() : nullptr;
}

void LookAtHandler::LookAtTarget(engine::Transform& target, float duration) {
  // Cancels the timer of an earlier look, which would otherwise end this one too soon.
  StopLooking();
  engine::GameObject* bone = head.get();
  if (!bone) return;
  engine::LookAtConstraint* look = constraint();
  if (!look) look = &bone->AddComponent<engine::LookAtConstraint>();
  // The old target is still source 0 when its fade-out has not finished; removing it keeps the
  // head from being pulled towards two targets.
  if (look->sourceCount() > 0) look->RemoveSource(0);
  look->weight = 0.0f;
  look->constraintActive = true;
  LookWithDelay(0.0f, kLookWeight, *look, true);
  look->AddSource({engine::Ref<engine::GameObject>(&target.gameObject()), 1.0f});
  // With a duration of 3, the weight rises from 0 to 0.5 s, starts to fall at 3 s and the source
  // goes at about 3.5 s.
  Invoke("StopLooking", duration, [this] { StopLooking(); });
}

void LookAtHandler::StopLooking() {
  if (!head) return;
  // No source means no look to end, so a call after a finished fade-out starts no new tween.
  if (engine::LookAtConstraint* look = constraint(); look && look->sourceCount() > 0)
    LookWithDelay(look->weight, 0.0f, *look, false);
  CancelInvoke("StopLooking");
}

void LookAtHandler::LookWithDelay(float start, float target, engine::LookAtConstraint& constraint, bool isActive) {
  // A fade-out left running would keep writing the weight and, on completion, switch the
  // constraint off and remove source 0, by then the new target.
  if (isActive) _rotationTweener.Kill();
  // The callbacks run in later frames, so they hold a Ref and check it instead of keeping the bare
  // reference.
  engine::Ref<engine::LookAtConstraint> look(&constraint);
  _rotationTweener = engine::TweenRunner::Of(engine())
                         .FromTo(start, target, kTurnSeconds,
                                 [look](float w) {
                                   if (auto* c = look.get()) c->weight = w;
                                 })
                         .SetTarget(constraint)
                         .OnComplete([look, isActive] {
                           engine::LookAtConstraint* c = look.get();
                           if (!c) return;
                           c->constraintActive = isActive;
                           // The source stays until the weight has reached its target, so the head
                           // turns back gradually instead of snapping.
                           if (!isActive) c->RemoveSource(0);
                         });
}

// --- AI_Footsteps

void AI_Footsteps::Describe(engine::FieldSet<AI_Footsteps>& f) {
  f.Field("stepDistance", &AI_Footsteps::stepDistance);
  f.Field("footstepClips", &AI_Footsteps::footstepClips);
  f.Field("audioSource", &AI_Footsteps::audioSource);
}

void AI_Footsteps::Start() {
  if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>())
    navMeshAgent = engine::Ref<engine::NavMeshAgent>(agent);
  if (!audioSource) {
    if (auto* source = gameObject().GetComponent<engine::AudioSource>())
      audioSource = engine::Ref<engine::AudioSource>(source);
  }
  // Starting from the current pose keeps the distance from the origin out of the first step.
  lastPosition = transform().position();
  lastPositionChanges = transform().changeCount();
}

void AI_Footsteps::Update() {
  // Standing where it stood adds no distance, so the agent's velocity need not be asked; an
  // unchanged change count says so without reading the pose.
  const engine::Transform& body = transform();
  if (body.changeCount() == lastPositionChanges && distanceMoved <= stepDistance) return;
  const engine::Vec3 now = body.position();
  lastPositionChanges = body.changeCount();
  if (now == lastPosition && distanceMoved <= stepDistance) return;
  if (const engine::NavMeshAgent* agent = navMeshAgent.get()) {
    const engine::Vec3 v = agent->velocity();
    // This is the squared speed, so the agent must move faster than 0.1 units per second to count.
    if (engine::Dot(v, v) > 0.01f) {
      distanceMoved += engine::Distance(now, lastPosition);
      if (distanceMoved > stepDistance) {
        PlayFootstep();
        // The surplus is dropped: with stepDistance 2 and moves of 0.9, the sum reaches 2.7 on the
        // third move, a step plays and counting restarts at 0, not 0.7.
        distanceMoved = 0.0f;
      }
    }
  }
  // Updated even when the agent is too slow, so a shift made without walking is not added to a
  // later step.
  lastPosition = now;
}

void AI_Footsteps::PlayFootstep() {
  if (footstepClips.empty()) return;  // nothing to play (and no modulo by zero)
  // With three clips, the fifth step has counter 4 and plays index 1.
  const std::string& name = footstepClips[static_cast<size_t>(currentFootStep) % footstepClips.size()];
  ++currentFootStep;
  engine::AudioSource* source = audioSource.get();
  auto* audio = engine().GetSystem<engine::AudioSystem>();
  if (source && audio) source->PlayOneShot(audio->clips().Get(name), 0.1f);
}

}  // namespace Game
