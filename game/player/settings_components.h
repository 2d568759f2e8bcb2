#pragma once
// The controls kit's settings components: a settings screen's controls
// forward to the look and joystick setters through these (Joystick::SetMode,
// CameraLook::SetMode and the like); the actions are wired by whoever builds
// the screen.
//
//   Setting             Default() runs every set action of Default_Values, in order
//   DropDownManager     HandleInput(index) runs the action at that index of OnChangedValue
//   DisplaySliderValue  shows its slider's value on its label, as a whole number

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Slider;
class Text;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Setting : public engine::Component {
 public:
  HOUSE_COMPONENT(Setting)
  static void Describe(engine::FieldSet<Setting>& f);

  std::vector<std::function<void()>> Default_Values;  // empty entries are skipped

  void Default();
};

class DropDownManager : public engine::Component {
 public:
  HOUSE_COMPONENT(DropDownManager)
  static void Describe(engine::FieldSet<DropDownManager>& f);

  std::vector<std::function<void()>> OnChangedValue;  // one per option of the drop-down

  void HandleInput(int index);  // an index without an action: logged, nothing runs
};

class DisplaySliderValue : public engine::Component {
 public:
  HOUSE_COMPONENT(DisplaySliderValue)
  static void Describe(engine::FieldSet<DisplaySliderValue>& f);

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> Text;

  // Shows the value rounded to the nearest whole number, midpoints to the even one.
  void Set_Value(float value);

 protected:
  void OnEnable() override;  // follows the slider's changes (the scene's wiring of Set_Value)
  void Start() override;     // the slider's value at start
};

}  // namespace Game
