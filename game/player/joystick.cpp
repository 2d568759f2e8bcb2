/*
 * Turns pointer positions into a clamped knob offset and two rounded axis values. A press arms the
 * area flag, sets the pivot or moves the ring as the mode asks, then runs the drag handler, so
 * presses and moves share one path: area test, offset, clamp, axes. A release or a touch outside
 * the area goes through ResetPointer instead. Start has to run first, because it records the
 * canvas and the home position that a reset writes back.
 */
#include "game/player/joystick.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Game {

using engine::Vec2;

namespace {

// Normalised, or zero for a vector of length 1e-5 or less.
Vec2 Normalized(Vec2 v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Keeps a zero or tiny vector from being divided by its own length.
  if (length <= 1e-5f) return {};
  return {v.x / length, v.y / length};
}

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

float Joystick::RoundAxis(float value) {
  // nearbyint follows the default rounding mode: to nearest, midpoints to even.
  double scaled = std::nearbyint(double(value) * 1000.0) / 1000.0;
  // A small negative value rounds to -0.0, which compares equal to 0.0 and is returned as plain
  // zero: -0.0004 gives 0, while 0.12345 gives 0.123.
  return scaled == 0.0 ? 0.0f : float(scaled);
}

void Joystick::SetMode(int mode) {
  if (mode < 0 || mode > 3) return;
  m_JoystickMode = JoystickMode(mode);
}

void Joystick::Start() {
  canvas_ = gameObject().GetComponentInParent<engine::Canvas>();
  // Start goes on without a canvas; Scale then answers 1, so pixels count as canvas units.
  if (!canvas_) engine::LogError("Joystick is not in the canvas!");
  if (m_JoystickTouchArea) touchAreaImage_ = m_JoystickTouchArea->gameObject().GetComponent<engine::Image>();
  if (m_HandleRectTransform) {
    // With pivot and anchors centred, an anchored position of zero puts the knob in the middle of
    // its parent.
    m_HandleRectTransform->pivot = {0.5f, 0.5f};
    m_HandleRectTransform->anchorMin = {0.5f, 0.5f};
    m_HandleRectTransform->anchorMax = {0.5f, 0.5f};
    m_HandleRectTransform->anchoredPosition = {};
  }
  // The home must be read before ResetPointer, which in the floating modes writes
  // originalPosition_ back to the ring.
  if (m_HandleBaseRectTransform) originalPosition_ = m_HandleBaseRectTransform->anchoredPosition;
  ResetPointer();
  ApplyMode();
}

void Joystick::ApplyMode() {
  const bool ringShown = !RingFloats();
  if (m_HandleBaseRectTransform) {
    m_HandleBaseRectTransform->gameObject().SetActive(ringShown);
    if (ringShown && !(originalPosition_.x == 0 && originalPosition_.y == 0))
      m_HandleBaseRectTransform->anchoredPosition = originalPosition_;
  }
  // The touch area catches touches in every mode but Fixed, where only the ring does.
  if (touchAreaImage_) touchAreaImage_->SetEnabled(m_JoystickMode != JoystickMode::Fixed);
}

// Never returns zero or less, since OffsetFor divides by it.
float Joystick::Scale() const {
  float s = canvas_ ? canvas_->scaleFactor() : 1.0f;
  return s > 0 ? s : 1.0f;
}

// Without an authored area every point counts as inside.
bool Joystick::InTouchArea(Vec2 p) const {
  // The area's own screen rectangle (pixels, origin bottom left), edges inside.
  if (!m_JoystickTouchArea) return true;
  return m_JoystickTouchArea->screenRect().Contains(p);
}

// Leaves pointerIsInArea_ as it is, so a reset in the middle of a drag does not let the same touch
// start again.
void Joystick::ResetPointer() {
  if (RingFloats() && m_HandleBaseRectTransform) {
    m_HandleBaseRectTransform->gameObject().SetActive(false);
    m_HandleBaseRectTransform->anchoredPosition = originalPosition_;
  }
  if (m_HandleRectTransform) m_HandleRectTransform->anchoredPosition = {};
  inputLocalPosition_ = {};
  horizontal_ = 0.0f;
  vertical_ = 0.0f;
}

void Joystick::OnPointerDown(engine::PointerEventData& event) {
  pointerIsInArea_ = true;
  if (m_JoystickMode == JoystickMode::FixedFloating) {
    fixedFloatPivot_ = event.position;
  } else if (RingFloats() && m_HandleBaseRectTransform) {
    m_HandleBaseRectTransform->gameObject().SetActive(true);
    m_HandleBaseRectTransform->SetScreenPosition(event.position);
  }
  // Runs after the pivot or ring is placed, because OffsetFor measures from it.
  OnDrag(event);
}

// A ring 200 by 200 has radius 100: offset (150, 200) has length 250 and direction (0.6, 0.8), so
// it becomes (60, 80). An offset inside the radius passes unchanged, which keeps half deflection
// possible.
Vec2 Joystick::ClampToRing(Vec2 v) const {
  if (!m_HandleBaseRectTransform) return v;
  const engine::Rect ring = m_HandleBaseRectTransform->rect();
  const float radius = ring.width * 0.5f;
  if (Length(v) <= radius) return v;
  Vec2 n = Normalized(v);
  return {n.x * ring.width * 0.5f, n.y * ring.height * 0.5f};
}

Vec2 Joystick::OffsetFor(Vec2 p) {
  const float s = Scale();
  if (m_JoystickMode == JoystickMode::FixedFloating) {
    return ClampToRing({(p.x - fixedFloatPivot_.x) / s, (p.y - fixedFloatPivot_.y) / s});
  }
  if (!m_HandleBaseRectTransform) return {};
  const Vec2 centre = m_HandleBaseRectTransform->screenPosition();
  Vec2 v{(p.x - centre.x) / s, (p.y - centre.y) / s};
  // With that same ring and offset, the ring moves by (90, 120), which leaves the finger (60, 80)
  // from the new centre. The clamp below gives that same offset, although v was measured from the
  // old centre.
  if (m_JoystickMode == JoystickMode::Dynamic) {
    const engine::Rect ring = m_HandleBaseRectTransform->rect();
    if (Length(v) > ring.width * 0.5f) {
      // The ring follows the finger so that it stays on the rim.
      Vec2 n = Normalized(v);
      Vec2 move{v.x - n.x * ring.width * 0.5f, v.y - n.y * ring.height * 0.5f};
      m_HandleBaseRectTransform->anchoredPosition = m_HandleBaseRectTransform->anchoredPosition + move;
    }
  }
  return ClampToRing(v);
}

void Joystick::OnDrag(engine::PointerEventData& event) {
  // Once the flag is false the area is not tested again, so sliding back in does not revive the
  // touch; only the next press sets it.
  if (m_JoystickMode != JoystickMode::Fixed && pointerIsInArea_) pointerIsInArea_ = InTouchArea(event.position);
  if (!pointerIsInArea_) {
    ResetPointer();
    return;
  }
  inputLocalPosition_ = OffsetFor(event.position);
  if (m_HandleRectTransform) m_HandleRectTransform->anchoredPosition = inputLocalPosition_;
  if (!m_HandleBaseRectTransform) return;
  const engine::Rect ring = m_HandleBaseRectTransform->rect();
  // Dividing by half the ring's size maps the rim to 1: x = 60 on a ring 200 wide gives 0.6. A
  // ring with no size gives 0 instead of a division by zero.
  horizontal_ = ring.width > 0 ? RoundAxis(inputLocalPosition_.x / (ring.width * 0.5f)) : 0.0f;
  vertical_ = ring.height > 0 ? RoundAxis(inputLocalPosition_.y / (ring.height * 0.5f)) : 0.0f;
}

void Joystick::OnPointerUp(engine::PointerEventData& /*event*/) { ResetPointer(); }

}  // namespace Game
