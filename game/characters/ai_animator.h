#pragma once
// AI_Animator: a character's animation driver. The walk blend follows the
// nav-mesh agent through "speed" (1 at the agent's full speed); base-layer
// states cross-fade by name; layer 1 is the upper body ("Idle" turns it off).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <typename T>
class FieldSet;
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace Game {

class AI_Animator : public engine::Component {
 public:
  HOUSE_COMPONENT(AI_Animator)
  static void Describe(engine::FieldSet<AI_Animator>& f);

  static constexpr float kCrossFade = 0.05f;  // normalised transition of both layers
  static int32_t speedKey();                  // hash of "speed"

  void Move();                                // speed = |velocity|^2 / agent speed^2 (0 without an agent)
  void SetMovementSpeed(float speed);
  void Stop() { SetMovementSpeed(0.0f); }
  void CrossFadeState(std::string_view stateName);          // "" does nothing; "Movement" also idles layer 1
  void SetUpperBody(std::string_view stateName, float duration);
  std::string currentAnim() const;            // the base layer's state
  float speed() const;

  engine::Animator* animator() const { return _animator.get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::NavMeshAgent> _agent;
};

}  // namespace Game
