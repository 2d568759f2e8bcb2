/*
 * Builds one tween from authored text and number fields and controls it through a handle. Start
 * records the target's pose and makes the tween, and DOPlay and DORestart make a new one when
 * needed. Each new tween starts from the pose the target has at that moment, which is why
 * DORestart puts the recorded pose back first.
 */
#include "engine/world/tween_animation.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tween_types.h"

namespace engine {

void TweenAnimation::Describe(FieldSet<TweenAnimation>& f) {
  f.Field("target", &TweenAnimation::target);
  f.Field("animationType", &TweenAnimation::animationType);
  f.Field("endValue", &TweenAnimation::endValue);
  f.Field("isRelative", &TweenAnimation::isRelative);
  f.Field("duration", &TweenAnimation::duration);
  f.Field("ease", &TweenAnimation::ease);
  f.Field("loops", &TweenAnimation::loops);
  f.Field("loopType", &TweenAnimation::loopType);
  f.Field("autoPlay", &TweenAnimation::autoPlay);
  f.Field("isActive", &TweenAnimation::isActive);
}

Transform* TweenAnimation::Target() {
  if (GameObject* object = target.get()) return &object->transform();
  return &transform();
}

void TweenAnimation::CaptureStart() {
  Transform* t = Target();
  // Only the first call records. Later ones must not, or a restart would return to wherever the
  // motion had left the target.
  if (!t || captured_) return;
  captured_ = true;
  startPosition_ = t->localPosition();
  startRotation_ = t->localRotation();
  startScale_ = t->localScale();
}

void TweenAnimation::Start() {
  CaptureStart();
  if (!isActive) return;
  Make();
  // A new tween runs at once, so it is paused here to wait for DOPlay.
  if (!autoPlay) tween_.Pause();
}

void TweenAnimation::Make() {
  Transform* t = Target();
  if (!t) return;
  TweenRunner& runner = TweenRunner::Of(engine());
  if (animationType == "LocalMove") {
    tween_ = runner.Move(*t, endValue, duration, TweenSpace::Local);
  } else if (animationType == "LocalRotate") {
    tween_ = runner.Rotate(*t, endValue, duration, TweenSpace::Local);
  } else if (animationType == "Scale") {
    tween_ = runner.Scale(*t, endValue, duration);
  } else {
    LogError("{}: TweenAnimation: unknown animationType \"{}\"", gameObject().name(), animationType);
    // Leaves tween_ as it was; no new tween is made for an unknown type.
    return;
  }
  if (std::optional<Ease> e = EaseFromName(ease)) {
    tween_.SetEase(*e);
  } else {
    LogError("{}: TweenAnimation: unknown ease \"{}\"", gameObject().name(), ease);
  }
  const std::optional<LoopType> type = LoopTypeFromName(loopType);
  // An unknown name is logged and the tween then loops as Restart. An unknown ease above is logged
  // too, and the tween keeps the ease it was made with.
  if (!type) LogError("{}: TweenAnimation: unknown loopType \"{}\"", gameObject().name(), loopType);
  tween_.SetLoops(loops, type.value_or(LoopType::Restart)).SetRelative(isRelative);
}

void TweenAnimation::DOPlay() {
  CaptureStart();
  if (tween_.IsActive()) {
    tween_.Play();
  } else {
    Make();
  }
}

void TweenAnimation::DOPause() { tween_.Pause(); }

void TweenAnimation::DORestart() {
  CaptureStart();
  // The old tween goes first, so that it cannot go on moving the target after the reset. The new
  // one plays even when autoPlay is off, as only Start pauses.
  tween_.Kill();
  if (Transform* t = Target()) {
    t->SetLocalPosition(startPosition_);
    t->SetLocalRotation(startRotation_);
    t->SetLocalScale(startScale_);
  }
  Make();
}

}  // namespace engine
