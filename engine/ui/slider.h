#pragma once
// Slider: a value between minValue and maxValue that a pointer sets by
// pressing or dragging along the slider's rect. It shows the value by the
// anchors of an optional fill rect and handle rect.

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
 public:
  static void Describe(FieldSet<Slider>& f);  // scene-file fields

  // Range.
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;

  // Value (clamped to the range, rounded when wholeNumbers).
  float value() const;
  void SetValue(float value);             // notifies onValueChanged when it changes
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;          // 0 at minValue, 1 at maxValue
  void SetNormalizedValue(float normalized);
  Signal<void(float)> onValueChanged;

  // Visuals.
  Ref<RectTransform> fillRect;            // stretched from the start to the value
  Ref<RectTransform> handleRect;          // anchored at the value
  void UpdateVisuals();

  // Pointer.
  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;

  HOUSE_COMPONENT(Slider)

 protected:
  void OnEnable() override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 screenPoint);

  float value_ = 0.0f;
};

}  // namespace engine
