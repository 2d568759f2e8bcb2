/*
 * Small settings-screen helpers that run stored actions and show a slider's value as a whole
 * number.
 */
#include "game/player/settings_components.h"

#include <cmath>
#include <string>

#include "engine/assets/field_set.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Game {

void Setting::Describe(engine::FieldSet<Setting>&) {}

void Setting::Default() {
  // Actions run in list order; empty entries are skipped because calling an empty std::function
  // throws.
  for (const auto& action : Default_Values)
    if (action) action();
}

void DropDownManager::Describe(engine::FieldSet<DropDownManager>&) {}

void DropDownManager::HandleInput(int index) {
  // The range is tested before indexing. With three actions, -1 and 3 are only logged, as is an
  // empty slot.
  if (index < 0 || index >= static_cast<int>(OnChangedValue.size()) || !OnChangedValue[size_t(index)]) {
    engine::LogWarning("DropDownManager on {}: no action for option {}", gameObject().name(), index);
    return;
  }
  OnChangedValue[size_t(index)]();
}

void DisplaySliderValue::Describe(engine::FieldSet<DisplaySliderValue>& f) {
  f.Field("slider", &DisplaySliderValue::slider);
  f.Field("Text", &DisplaySliderValue::Text);
}

void DisplaySliderValue::OnEnable() {
  if (engine::Slider* s = slider.get()) Listen(s->onValueChanged, &DisplaySliderValue::Set_Value);
}

void DisplaySliderValue::Start() {
  // Fills the label with the initial value, which no change event has reported yet.
  if (engine::Slider* s = slider.get()) Set_Value(s->value());
}

// Halves go to the even neighbour: 2.5 shows as 2 and 3.5 as 4.
void DisplaySliderValue::Set_Value(float value) {
  engine::Text* label = Text.get();
  if (!label) {
    engine::LogWarning("No TextmeshproUGUI");
    return;
  }
  // nearbyint rounds in the default mode: to nearest, midpoints to even.
  label->text = std::to_string(static_cast<long long>(std::nearbyint(value)));
}

}  // namespace Game
