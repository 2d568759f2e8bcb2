/*
 * Drives a face by tweening blend shape weights on one mesh. Awake finds the mesh and maps the
 * shapes it has to indices, which the later steps look up; Start then begins the blink loop. An
 * expression is turned into a shape and a target weight, the whole face is tweened to 0, and the
 * new shape rises once that time has passed. Running expression tweens are kept by shape index so
 * that the next expression can kill them, while blinking runs in a separate looping sequence.
 */
#include "game/characters/expressions_handler.h"

#include <algorithm>
#include <array>

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/blend_shapes.h"
#include "game/characters/character_random.h"

namespace Game {

void ExpressionsHandler::ExpressionValue::Describe(engine::FieldSet<ExpressionValue>& f) {
  f.Field("expression", &ExpressionValue::expression);
  f.Field("value", &ExpressionValue::value);
}

void ExpressionsHandler::Describe(engine::FieldSet<ExpressionsHandler>& f) {
  f.Field("canBlink", &ExpressionsHandler::canBlink);
  f.Field("_mesh", &ExpressionsHandler::_mesh);
  f.Field("expressionValues", &ExpressionsHandler::expressionValues);
}

void ExpressionsHandler::Awake() {
  // An authored mesh wins; the search through the children is just the fallback.
  if (!_mesh) {
    if (auto* mesh = gameObject().GetComponentInChildren<engine::BlendShapes>(true))
      _mesh = engine::Ref<engine::BlendShapes>(mesh);
  }
  const engine::BlendShapes* mesh = _mesh.get();
  if (!mesh) return;
  constexpr std::array<std::pair<BlendShapes, const char*>, 5> names{{{BlendShapes::Anger, "Anger"},
                                                                        {BlendShapes::Smile, "Smile"},
                                                                        {BlendShapes::Sad, "Sad"},
                                                                        {BlendShapes::Eyelid1, "Eyelid1"},
                                                                        {BlendShapes::Eyelid2, "Eyelid2"}}};
  // A shape the mesh lacks gets no entry, so ShapeIndex answers -1 for it and callers skip that
  // shape.
  for (auto [shape, name] : names)
    if (const int index = mesh->GetBlendShapeIndex(name); index >= 0) expresssionIndex[shape] = index;
}

void ExpressionsHandler::Start() {
  if (canBlink) BlinkEye();
}

void ExpressionsHandler::OnDestroy() {
  eyeblink.Kill();
  for (auto& [index, tween] : _tweeners) tween.Kill();
}

int ExpressionsHandler::ShapeIndex(BlendShapes shape) const {
  auto found = expresssionIndex.find(shape);
  return found == expresssionIndex.end() ? -1 : found->second;
}

int ExpressionsHandler::ValueOf(Expression exp) const {
  // With duplicate entries for one expression, the first in the list counts.
  auto found = std::ranges::find(expressionValues, exp, &ExpressionValue::expression);
  return found == expressionValues.end() ? 100 : found->value;
}

float ExpressionsHandler::Weight(int index) const {
  const engine::BlendShapes* mesh = _mesh.get();
  return mesh ? mesh->GetBlendShapeWeight(index) : 0.0f;
}

engine::TweenHandle ExpressionsHandler::TweenShape(int index, float from, float to) {
  // The setter captures a Ref and looks it up on each step, so a mesh destroyed in mid-tween is
  // skipped.
  engine::Ref<engine::BlendShapes> mesh = _mesh;
  return engine::TweenRunner::Of(engine())
      .FromTo(from, to, kShapeSeconds, [mesh, index](float w) {
        if (auto* face = mesh.get()) face->SetBlendShapeWeight(index, w);
      })
      .SetTarget(*this);
}

namespace {

// The shape an expression shows on; false for those that show none.
bool ShapeOf(Expression exp, ExpressionsHandler::BlendShapes& shape) {
  switch (exp) {
    case Expression::Anger: shape = ExpressionsHandler::BlendShapes::Anger; return true;
    case Expression::Sad: shape = ExpressionsHandler::BlendShapes::Sad; return true;
    // These three share one shape but can still differ in strength, since ValueOf goes by
    // expression: with Smile authored at 40 and Laugh at 90, the same shape rises to 40 or 90.
    case Expression::Surprise:
    case Expression::Smile:
    case Expression::Laugh: shape = ExpressionsHandler::BlendShapes::Smile; return true;
    default: return false;
  }
}

}  // namespace

void ExpressionsHandler::Express(Expression exp, float duration) {
  const int value = ValueOf(exp);
  if (exp == Expression::Blink) {
    // BlinkEye overwrites the sequence handle, so it is called here just when no loop is running.
    // The duration plays no part for Blink.
    if (canBlink && !eyeblink.IsActive()) BlinkEye();
    return;
  }
  BlendShapes shape{};
  if (!ShapeOf(exp, shape)) return;  // None, Sleep
  if (const int index = ShapeIndex(shape); index >= 0) GiveExpression(index, duration, value);
}

void ExpressionsHandler::SetFacialExpression(Expression exp) {
  const int value = ValueOf(exp);
  BlendShapes shape{};
  if (exp == Expression::Sleep) {
    // The blink loop has to end first, or it would open the lids again. Later expressions open the
    // eyes through the reset but don't resume blinking; Express with Blink does, if canBlink is
    // set.
    eyeblink.Kill();
    eyeblink = {};
    if (const int lid = ShapeIndex(BlendShapes::Eyelid1); lid >= 0) SetExpression(lid, value);
    shape = BlendShapes::Eyelid2;
  } else if (!ShapeOf(exp, shape)) {
    return;
  }
  // For Sleep this is the second reset in a row. It doesn't cancel the first lid, because both
  // lids start closing only after the delay, when both resets have already killed the old tweens.
  if (const int index = ShapeIndex(shape); index >= 0) SetExpression(index, value);
}

void ExpressionsHandler::GiveExpression(int index, float time, int value) {
  if (!_mesh) return;
  engine::Ref<ExpressionsHandler> self(this);
  ResetExpression([self, index, time, value] {
    ExpressionsHandler* handler = self.get();
    if (!handler) return;
    // Read after the reset, so this is normally 0, and it is also the weight the shape returns to.
    // With time 3 and value 80: reset until 0.2 s, up to 80 by 0.4 s, held until 3.4 s, back down
    // by 3.6 s.
    const float w = handler->Weight(index);
    handler->_tweeners[index] =
        handler->TweenShape(index, w, static_cast<float>(value)).OnComplete([self, index, time, value, w] {
          if (ExpressionsHandler* h = self.get())
            h->_tweeners[index] = h->TweenShape(index, static_cast<float>(value), w).SetDelay(time);
        });
  });
}

void ExpressionsHandler::SetExpression(int index, int value) {
  if (!_mesh) return;
  engine::Ref<ExpressionsHandler> self(this);
  ResetExpression([self, index, value] {
    if (ExpressionsHandler* handler = self.get())
      handler->_tweeners[index] = handler->TweenShape(index, handler->Weight(index), static_cast<float>(value));
  });
}

void ExpressionsHandler::ResetExpression(std::function<void()> onComplete) {
  // Old tweens must die before the fade starts, or both would write the same weights. The fade
  // covers the eyelids too.
  for (auto& [index, tween] : _tweeners) tween.Kill();
  for (auto [shape, index] : expresssionIndex) TweenShape(index, Weight(index), 0.0f);
  DelayRealtime(kShapeSeconds, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void ExpressionsHandler::BlinkEye() {
  const int lid1 = ShapeIndex(BlendShapes::Eyelid1);
  const int lid2 = ShapeIndex(BlendShapes::Eyelid2);
  // The first lid is required; a mesh without the second blinks with the first alone.
  if (!_mesh || lid1 < 0) return;
  auto& tweens = engine::TweenRunner::Of(engine());
  const float interval = static_cast<float>(CharacterRandom(engine()).Range(2, 6));  // 2..5 s, drawn once
  eyeblink = tweens.CreateSequence();
  // Join runs the second lid alongside the first. One loop is 0.2 s closing, 0.2 s opening and
  // then the pause, so an interval of 3 gives a blink every 3.4 s, the first one at once.
  eyeblink.Append(TweenShape(lid1, 0.0f, 100.0f));
  if (lid2 >= 0) eyeblink.Join(TweenShape(lid2, 0.0f, 100.0f));
  eyeblink.Append(TweenShape(lid1, 100.0f, 0.0f));
  if (lid2 >= 0) eyeblink.Join(TweenShape(lid2, 100.0f, 0.0f));
  eyeblink.AppendInterval(interval).SetLoops(engine::kEndlessLoops).SetTarget(*this);
}

}  // namespace Game
