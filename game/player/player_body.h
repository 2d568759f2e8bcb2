#pragma once
// Small components of the player body:
//   PlayerAnimator   drives the first-person hand rig from the bus:
//                    PlayerAnimations::IsMoving -> "isMoving" on the up-down,
//                    right-hand and left-hand animators; PickTrigger -> "pickUp"
//                    on the right hand.
//   PlayerFootstep   plays the footstep clips in turn, one each time the body
//                    has walked more than stepDistance on the ground.
//   PlayerPosition   once at scene start: after the onboarding tutorial the body
//                    takes the living room's start point; before it (or with no
//                    answer) it stays where the scene put it.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class PlayerAnimator : public engine::Component {
 public:
  HOUSE_COMPONENT(PlayerAnimator)
  static void Describe(engine::FieldSet<PlayerAnimator>& f);

  engine::Ref<engine::Animator> animatorRightHand;
  engine::Ref<engine::Animator> animatorLeftHand;
  engine::Ref<engine::Animator> animatorUpDown;

  // Bus handlers.
  void SetMovingAnim(bool moving);
  void SetPickTrigger();

 protected:
  void OnEnable() override;
};

class PlayerFootstep : public engine::Component {
 public:
  HOUSE_COMPONENT(PlayerFootstep)
  static void Describe(engine::FieldSet<PlayerFootstep>& f);

  float stepDistance = 2.0f;                         // distance walked between two footsteps
  std::vector<engine::AudioClipPtr> footstepClips;   // played in turn
  std::vector<std::string> footstepClipNames;        // scene data: clip library names, added at start
  engine::Ref<engine::AudioSource> audioSource;

  // State.
  float distanceMoved() const { return distanceMoved_; }
  int footstepsPlayed() const { return currentFootStep_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void PlayFootstep();

  engine::Ref<engine::CharacterController> controller_;
  float distanceMoved_ = 0.0f;
  engine::Vec3 lastPosition_;
  int currentFootStep_ = 0;
};

class PlayerPosition : public engine::Component {
 public:
  HOUSE_COMPONENT(PlayerPosition)
  static void Describe(engine::FieldSet<PlayerPosition>& f);

  engine::Ref<engine::GameObject> playerStartingPos;  // the living room's start point

 protected:
  void Start() override;
};

}  // namespace Game
