#pragma once
// Button: a control with click listeners (pointer released over the button it
// went down on) and press-down listeners (the moment a pointer goes down on it).
// A script or a test presses it with Press().

#include "engine/core/signal.h"
#include "engine/input/pressable.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public Pressable {
 public:
  static void Describe(FieldSet<Button>& f);  // scene-file fields

  // Listeners.
  Signal<void()> onClick;
  Signal<void()> onPointerDown;  // press-down

  // Pointer.
  void OnPointerDown(PointerEventData& event) override;
  void OnPointerClick(PointerEventData& event) override;

  // Pressing without a pointer: the press-down listeners, then the click listeners.
  bool CanBePressed() const override;     // active, enabled, interactable
  void Press() override;

  HOUSE_COMPONENT(Button)
};

}  // namespace engine
