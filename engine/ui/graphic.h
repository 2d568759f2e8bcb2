#pragma once
// Graphic: a drawn UI element (Image or Text) with a colour and a flag that
// makes it a target of pointer hit tests. An element without a RectTransform
// covers its parent's rect.
//
// Image: a coloured rect with a sprite name, optionally filled partly (bars,
// cool-down dials). Sprites are names only; the renderer draws the colour and,
// when it has no file of that name, the name. A picture made at run time (a
// camera's capture) is shown through `texture` instead of a sprite.

#include <memory>
#include <string>

#include "engine/input/rect.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"

namespace engine {

class RectTransform;
class RenderTexture;

class Graphic : public UIComponent {
 public:
  // What it is (the renderer draws the two differently).
  enum class Kind : uint8_t { Image, Text };
  virtual Kind kind() const = 0;
  static void Describe(FieldSet<Graphic>& f);  // scene-file fields (color, raycastTarget)

  // Look.
  Color color = Color::White();
  Color tint = Color::White();            // run-time multiplier of a control's colour transition (not saved)

  // Pointer.
  bool raycastTarget = true;              // takes part in hit tests (and stops pointers)

  // Place.
  Rect screenRect() const;                // pixels, origin bottom left
  RectTransform& rectTransform();         // get or add

  UIRole uiRole() const override { return UIRole::Graphic; }
};

class Image : public Graphic {
 public:
  static void Describe(FieldSet<Image>& f);  // scene-file fields

  // Picture.
  std::string sprite;                     // sprite name; empty: a plain coloured rect
  bool preserveAspect = false;
  std::shared_ptr<RenderTexture> texture;  // drawn in place of the sprite when set (not saved)

  // Partial fill (type Filled).
  ImageType type = ImageType::Simple;
  float fillAmount = 1.0f;                // 0..1
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;                     // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                                          // Radial360: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;              // Radial360

  // Drawing aids for the renderer.
  float clampedFill() const;              // fillAmount within 0..1 (1 for Simple images)
  Rect FilledRect(const Rect& full) const;  // Horizontal / Vertical: the covered part of `full`
  struct RadialFill {
    float startDegrees;                   // counter-clockwise from +x, screen axes (y up)
    float sweepDegrees;                   // negative: clockwise
  };
  RadialFill Radial() const;

  Kind kind() const override { return Kind::Image; }
  HOUSE_COMPONENT(Image)
};

}  // namespace engine
