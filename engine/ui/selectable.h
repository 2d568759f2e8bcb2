#pragma once
// Selectable: the base of the controls (Button, Slider, Toggle): the
// interactable flag and the colour tint of a target graphic that follows the
// control's state (normal, highlighted while a pointer is over it, pressed,
// disabled). A control that is not interactable still catches the pointers
// that hit it; it just does nothing with them.

#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

// Tints per state, multiplied by colorMultiplier.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;              // seconds of real time
  static void Describe(FieldSet<ColorBlock>& f);
};

class Selectable : public UIComponent,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State : uint8_t { Normal, Highlighted, Pressed, Disabled };
  static void Describe(FieldSet<Selectable>& f);  // scene-file fields of every control

  // Interaction.
  bool interactable = true;
  bool IsInteractable() const;            // own flag and every canvas group above

  // Look.
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;             // tinted; empty: the graphic on this object
  State currentState() const;

  // Pointer (the event system calls these; subclasses extend them).
  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerEnter(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;
  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;                 // the tint fade
  Graphic* ResolveTarget();

 private:
  Color TargetTint(State state) const;
  void StartFade(Color target, bool instant);

  bool pointerDown_ = false;
  bool pointerInside_ = false;
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeElapsed_ = 0;
  bool fading_ = false;
  mutable CanvasGroupChain groups_;       // asked every frame by the tint
};

}  // namespace engine
