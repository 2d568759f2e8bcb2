/*
 * Holds a value in a range and converts between it and positions along the slider's rect. A
 * pointer position becomes a fraction of the rect, then a value, and every setter ends in Set,
 * which clamps, updates the anchors and then notifies. The direction is applied when reading the
 * pointer and when placing the anchors, so the stored value does not depend on it.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

namespace {

bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

float Slider::ClampValue(float v) const {
  // minValue may be the larger of the two, while std::clamp needs its bounds in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// Clamped again on reading, since the public range fields can change after value_ was stored.
float Slider::value() const { return ClampValue(value_); }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (minValue == maxValue) return 0.0f;
  // Also works for an inverted range: from 10 to 0, the value 8 gives -2 / -10 = 0.2.
  return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Lerp(minValue, maxValue, Clamp01(normalized))); }

void Slider::Set(float v, bool notify) {
  float before = value();
  value_ = ClampValue(v);
  UpdateVisuals();
  if (notify && value_ != before) onValueChanged.Raise(value_);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = Vertical(direction) ? 1 : 0;
  const bool reversed = Reversed(direction);
  auto set = [axis](Vec2& v, float value) { (axis ? v.y : v.x) = value; };
  // Only the anchors along the sliding axis are written. At n = 0.25 the fill spans 0 to 0.25, or
  // 0.75 to 1 when reversed.
  if (RectTransform* fill = fillRect.get()) {
    set(fill->anchorMin, reversed ? 1.0f - n : 0.0f);
    set(fill->anchorMax, reversed ? 1.0f : n);
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1.0f - n : n;
    set(handle->anchorMin, at);
    set(handle->anchorMax, at);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::SetFromPointer(Vec2 screenPoint) {
  Rect r = ResolveNode(gameObject()).ScreenRect();
  float t = Vertical(direction) ? (r.height > 0 ? (screenPoint.y - r.y) / r.height : 0.0f)
                                : (r.width > 0 ? (screenPoint.x - r.x) / r.width : 0.0f);
  t = Clamp01(t);
  SetNormalizedValue(Reversed(direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace engine
