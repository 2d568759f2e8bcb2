#pragma once
// Small body components of a character:
//   LookAtHandler  turns the head (a look-at constraint on the head bone) to a
//                  target: in to 60 % in 0.5 s, back out after the duration
//   AI_Footsteps   one footstep per stepDistance walked, cycling its clips

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace engine {
template <typename T>
class FieldSet;
class AudioSource;
class GameObject;
class LookAtConstraint;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Game {

class LookAtHandler : public engine::Component {
 public:
  HOUSE_COMPONENT(LookAtHandler)
  static void Describe(engine::FieldSet<LookAtHandler>& f);

  static constexpr float kLookWeight = 0.6f;
  static constexpr float kTurnSeconds = 0.5f;

  engine::Ref<engine::GameObject> head;   // the head bone

  void LookAtTarget(engine::Transform& target, float duration);
  void StopLooking();
  void LookWithDelay(float start, float target, engine::LookAtConstraint& constraint, bool isActive);
  engine::LookAtConstraint* constraint() const;

 private:
  engine::TweenHandle _rotationTweener;
};

class AI_Footsteps : public engine::Component {
 public:
  HOUSE_COMPONENT(AI_Footsteps)
  static void Describe(engine::FieldSet<AI_Footsteps>& f);

  float stepDistance = 2.0f;
  std::vector<std::string> footstepClips;     // clip names, played in order
  engine::Ref<engine::AudioSource> audioSource;

  void PlayFootstep();
  int footstepsPlayed() const { return currentFootStep; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::NavMeshAgent> navMeshAgent;
  float distanceMoved = 0.0f;
  engine::Vec3 lastPosition{};
  uint64_t lastPositionChanges = ~uint64_t{0};  // the transform's change count when lastPosition was read
  int currentFootStep = 0;
};

}  // namespace Game
