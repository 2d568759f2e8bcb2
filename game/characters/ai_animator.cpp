/*
 * Feeds a character's Animator from its movement and from named state requests. Awake caches the
 * animator and the agent as Refs, and the methods fetch them again on use, so a missing animator
 * turns requests into no-ops and reads into defaults. Move writes the walk parameter on demand;
 * nothing here calls it each frame.
 */
#include "game/characters/ai_animator.h"

#include "engine/anim/animator.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"

namespace Game {

void AI_Animator::Describe(engine::FieldSet<AI_Animator>& /*f*/) {}

// The name is hashed once, on the first call, and the key is then shared by all characters.
int32_t AI_Animator::speedKey() {
  static const int32_t key = engine::Animator::StringToHash("speed");
  return key;
}

void AI_Animator::Awake() {
  engine::GameObject& self = gameObject();
  // The animator may sit on a child model, but the agent has to be on this very object.
  if (auto* animator = self.GetComponentInChildren<engine::Animator>(true)) _animator = engine::Ref<engine::Animator>(animator);
  if (auto* agent = self.GetComponent<engine::NavMeshAgent>()) _agent = engine::Ref<engine::NavMeshAgent>(agent);
}

void AI_Animator::Move() {
  const engine::NavMeshAgent* agent = _agent.get();
  // A speed of 0 would divide by zero: such an agent stands.
  if (!agent || agent->speed <= 0.0f) {
    SetMovementSpeed(0.0f);
    return;
  }
  const engine::Vec3 v = agent->velocity();
  // The ratio stays squared, so the blend rises slowly at first: moving at 2 with an agent speed
  // of 4 gives 4 / 16 = 0.25, not 0.5.
  SetMovementSpeed(engine::Dot(v, v) / (agent->speed * agent->speed));
}

void AI_Animator::SetMovementSpeed(float value) {
  if (auto* animator = _animator.get()) animator->SetFloatIfPresent(speedKey(), value);
}

float AI_Animator::speed() const {
  const engine::Animator* animator = _animator.get();
  return animator && animator->HasParameter(speedKey()) ? animator->GetFloat(speedKey()) : 0.0f;
}

void AI_Animator::CrossFadeState(std::string_view stateName) {
  if (stateName.empty()) return;
  if (auto* animator = _animator.get()) animator->CrossFade(stateName, kCrossFade, 0);
  if (stateName == "Movement") SetUpperBody("Idle", kCrossFade);
}

void AI_Animator::SetUpperBody(std::string_view stateName, float duration) {
  if (stateName.empty()) return;
  engine::Animator* animator = _animator.get();
  // Layer 1 exists only from two layers up; simpler controllers ignore upper-body requests.
  if (!animator || animator->layerCount() < 2) return;
  animator->CrossFade(stateName, duration, 1);
  // The weight switches at once and does not follow the cross-fade's duration.
  animator->SetLayerWeight(1, stateName == "Idle" ? 0.0f : 1.0f);
}

std::string AI_Animator::currentAnim() const {
  const engine::Animator* animator = _animator.get();
  return animator ? std::string(animator->GetCurrentClipName(0)) : std::string();
}

}  // namespace Game
