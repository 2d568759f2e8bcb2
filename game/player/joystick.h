#pragma once
// Joystick: the on-screen movement stick of the HUD. It turns one finger's
// drag into two axis values, Horizontal and Vertical (three decimals; within
// the unit circle for a square ring), which the movement controller reads every
// frame. Put it on an object above the touch area and the ring (with the knob
// as the ring's child) so that it receives their pointer events.
//
// Modes (where the ring sits and how the knob's offset is measured):
//   Fixed          the ring stays home; offset from the ring's centre; no area test
//   FixedFloating  the ring stays home; offset from where the touch began
//   Float          the ring appears under the finger; offset from its centre
//   Dynamic        as Float, and the ring follows a finger that leaves its rim
// A touch that leaves the touch area (every mode but Fixed) gives no more input
// until the finger lifts.

#include "engine/assets/enum_table.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

#define GAME_JOYSTICK_MODE_LIST(X) X(Fixed, 0) X(FixedFloating, 1) X(Float, 2) X(Dynamic, 3)
HOUSE_ENUM(JoystickMode, int, GAME_JOYSTICK_MODE_LIST)

class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
 public:
  HOUSE_COMPONENT(Joystick)
  static void Describe(engine::FieldSet<Joystick>& f);

  // Authored layout.
  JoystickMode m_JoystickMode = JoystickMode::Fixed;
  engine::Ref<engine::RectTransform> m_HandleRectTransform;      // the knob
  engine::Ref<engine::RectTransform> m_HandleBaseRectTransform;  // the ring; its size is the knob's travel
  engine::Ref<engine::RectTransform> m_JoystickTouchArea;        // region that accepts joystick touches

  // Outputs.
  float Horizontal() const { return horizontal_; }
  float Vertical() const { return vertical_; }
  engine::Vec2 InputLocalPosition() const { return inputLocalPosition_; }  // knob offset, canvas units
  bool pointerIsInJoystickArea() const { return pointerIsInArea_; }

  // Settings: a mode 0 to 3, applied when the joystick next starts; larger values are ignored.
  void SetMode(int mode);

  // Pointer events of the UI layer.
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;

  // Rounds an axis value to three decimals (nearest, midpoints to even).
  static float RoundAxis(float value);

 protected:
  void Start() override;

 private:
  void ApplyMode();
  void ResetPointer();                         // knob centred, outputs 0; ring home and hidden when floating
  engine::Vec2 OffsetFor(engine::Vec2 screenPoint);
  engine::Vec2 ClampToRing(engine::Vec2 offset) const;
  bool InTouchArea(engine::Vec2 screenPoint) const;
  float Scale() const;                         // canvas pixels per unit
  bool RingFloats() const { return m_JoystickMode == JoystickMode::Float || m_JoystickMode == JoystickMode::Dynamic; }

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Image> touchAreaImage_;
  engine::Vec2 originalPosition_;              // the ring's home (anchored position)
  engine::Vec2 fixedFloatPivot_;               // FixedFloating: where the touch began (pixels)
  bool pointerIsInArea_ = false;
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
  engine::Vec2 inputLocalPosition_;
};

}  // namespace Game
