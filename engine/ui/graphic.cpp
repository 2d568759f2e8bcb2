/*
 * Works out which part of an Image its fill settings leave covered, and where a Graphic lies on
 * screen.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

Rect Graphic::screenRect() const { return ResolveNode(gameObject()).ScreenRect(); }

RectTransform& Graphic::rectTransform() { return RectTransform::Of(gameObject()); }

float Image::clampedFill() const { return type == ImageType::Filled ? Clamp01(fillAmount) : 1.0f; }

// The origin picks the edge that stays fixed: at width 200, fill 0.25 and origin 1, the rightmost
// 50 remain. A radial fill returns the full rect.
Rect Image::FilledRect(const Rect& full) const {
  float f = clampedFill();
  if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return full;
  if (fillMethod == FillMethod::Horizontal) {
    float w = full.width * f;
    return {fillOrigin == 1 ? full.xMax() - w : full.x, full.y, w, full.height};
  }
  float h = full.height * f;
  return {full.x, fillOrigin == 1 ? full.yMax() - h : full.y, full.width, h};
}

Image::RadialFill Image::Radial() const {
  static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  // The double modulo keeps the index within 0..3 for negative origins too: -1 becomes 3.
  float start = kStart[(fillOrigin % 4 + 4) % 4];
  float sweep = 360.0f * clampedFill();
  return {start, fillClockwise ? -sweep : sweep};
}

}  // namespace engine
