#pragma once
// TweenAnimation: a tween authored in a scene file instead of code: what it
// moves (its own object unless `target` names another), the kind of motion,
// the end value, duration, easing and loops. Marked active, it is made when
// the component starts (playing at once with autoPlay, else paused at its
// start); not marked active, it is made by the first DOPlay. Restarting puts
// the target back to the pose it had when the component started, so a prop
// replays the same motion however often it is used.
//
//   {"type": "TweenAnimation", "fields": {"animationType": "LocalRotate", "endValue": [0, 0, -60],
//     "duration": 0.6, "ease": "InOutSine", "loops": 2, "loopType": "Yoyo", "autoPlay": false}}
//
// animationType: "LocalMove" (local position), "LocalRotate" (local Euler
// degrees) or "Scale" (local scale); isRelative makes endValue a change from
// the start.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class GameObject;
template <typename T>
class FieldSet;

class TweenAnimation : public Component {
 public:
  HOUSE_COMPONENT(TweenAnimation)
  static void Describe(FieldSet<TweenAnimation>& f);

  // Authored.
  Ref<GameObject> target;                 // empty: this object
  std::string animationType = "LocalMove";
  Vec3 endValue;
  bool isRelative = false;
  float duration = 1.0f;
  std::string ease = "OutQuad";
  int loops = 1;                          // -1: endless
  std::string loopType = "Restart";
  bool autoPlay = true;
  bool isActive = true;                   // the tween exists from the start

  // Control, as the tween library's authored tweens offer it.
  void DOPlay();                          // resume; makes the tween when there is none (or it has ended)
  void DOPause();
  void DORestart();                       // from the start pose, playing
  bool IsPlaying() const { return tween_.IsPlaying(); }
  bool HasTween() const { return tween_.IsActive(); }

 protected:
  void Start() override;

 private:
  Transform* Target();                    // its own transform unless `target` is set
  void Make();                            // a fresh tween from the current pose
  void CaptureStart();

  TweenHandle tween_;
  bool captured_ = false;
  Vec3 startPosition_, startScale_;
  Quat startRotation_;
};

}  // namespace engine
