/*
 * Turns pointer events and scripted presses into the button's signals, which are raised only while
 * it is interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine {

void Button::OnPointerDown(PointerEventData& event) {
  // The base class runs first, so the check below sees any change it made.
  Selectable::OnPointerDown(event);
  if (IsInteractable()) onPointerDown.Raise();
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Raise();
}

bool Button::CanBePressed() const { return isActiveAndEnabled() && !isDestroying() && IsInteractable(); }

void Button::Press() {
  if (!CanBePressed()) return;
  onPointerDown.Raise();
  if (CanBePressed()) onClick.Raise();  // the press-down may have switched it off
}

}  // namespace engine
