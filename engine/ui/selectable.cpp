/*
 * Derives a control's state from pointer flags and interactability and shows it as a tint on the
 * target graphic. The pointer handlers only record flags; Update works out the state, maps it to a
 * tint and starts a fade when that tint differs from the last fade target. Because the state is
 * polled, a change to the interactable flag, a canvas group or the colours needs no notification.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Color Multiply(Color c, float m) { return {c.r * m, c.g * m, c.b * m, c.a * m}; }

}  // namespace

bool Selectable::IsInteractable() const { return interactable && groups_.AllowsInteraction(gameObject()); }

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  // A press dragged off the control drops to Normal, and shows as Pressed again if the pointer
  // returns, because leaving does not clear pointerDown_.
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

Graphic* Selectable::ResolveTarget() {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().GetComponent<Graphic>();
}

Color Selectable::TargetTint(State state) const {
  if (transition != SelectableTransition::ColorTint) return Color::White();
  switch (state) {
    case State::Normal: return Multiply(colors.normalColor, colors.colorMultiplier);
    case State::Highlighted: return Multiply(colors.highlightedColor, colors.colorMultiplier);
    case State::Pressed: return Multiply(colors.pressedColor, colors.colorMultiplier);
    case State::Disabled: return Multiply(colors.disabledColor, colors.colorMultiplier);
  }
  return Color::White();
}

void Selectable::StartFade(Color target, bool instant) {
  Graphic* graphic = ResolveTarget();
  if (!graphic) return;
  if (instant || colors.fadeDuration <= 0) {
    graphic->tint = fadeTo_ = target;
    fading_ = false;
    return;
  }
  // Starting from the tint shown now lets a fade interrupted halfway change direction without a
  // jump.
  fadeFrom_ = graphic->tint;
  fadeTo_ = target;
  fadeElapsed_ = 0;
  fading_ = true;
}

void Selectable::OnEnable() { StartFade(TargetTint(currentState()), true); }

void Selectable::OnDisable() {
  // Forgetting the pointer here keeps the control from coming back pressed or highlighted when it
  // is enabled again.
  pointerDown_ = pointerInside_ = false;
  if (Graphic* graphic = ResolveTarget()) graphic->tint = Color::White();
  fading_ = false;
}

void Selectable::Update() {
  Color target = TargetTint(currentState());
  if (!(target == fadeTo_)) StartFade(target, false);
  if (!fading_) return;
  Graphic* graphic = ResolveTarget();
  if (!graphic) return;
  fadeElapsed_ += time().unscaledDeltaTime;
  float t = Clamp01(fadeElapsed_ / colors.fadeDuration);
  graphic->tint = Lerp(fadeFrom_, fadeTo_, t);
  if (t >= 1.0f) fading_ = false;
}

void Selectable::OnPointerDown(PointerEventData&) { pointerDown_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

}  // namespace engine
