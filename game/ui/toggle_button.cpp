/*
 * Swaps two scene objects to show a switch as on or off. It stores no flag, so the owner keeps the
 * value and calls SetState after every change.
 */
#include "game/ui/toggle_button.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Game {

void ToggleButton::Describe(engine::FieldSet<ToggleButton>& f) {
  f.Field("onState", &ToggleButton::onState);
  f.Field("onTxt", &ToggleButton::onTxt);
  f.Field("offState", &ToggleButton::offState);
  f.Field("offTxt", &ToggleButton::offTxt);
  f.Field("btn", &ToggleButton::btn);
}

void ToggleButton::SetState(bool state) {
  engine::SetActive(onState, state);
  engine::SetActive(offState, !state);
}

}  // namespace Game
