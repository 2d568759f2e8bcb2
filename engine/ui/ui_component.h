#pragma once
// UIComponent: the base of the UI model's components. Its role lets the UI
// passes (layout, drawing, hit testing) sort an object's components with one
// cast each.
//
// Every UI component describes its authored settings for scene files in a
// static Describe (defined in ui_registration.cpp, which also registers them).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <typename T>
class FieldSet;  // engine/assets/field_set.h

enum class UIRole : uint8_t {
  Other,            // widgets (buttons, sliders ...): reached through their interfaces
  RectTransform,
  Canvas,
  GraphicRaycaster,
  CanvasGroup,
  Graphic,          // Image, Text
  SafeArea,
  RectMask,
  LayoutGroup,
  LayoutElement,
  ContentSizeFitter,
};

class UIComponent : public Component {
 public:
  virtual UIRole uiRole() const { return UIRole::Other; }
};

}  // namespace engine
