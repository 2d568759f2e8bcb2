#pragma once
// World-space shapes used by cameras, renderers and the pointer raycaster:
// rays (here), axis-aligned boxes (Bounds, shared with physics) and screen
// rectangles (Rect, shared with input and UI: pixels, origin at the lower left).

#include "engine/core/math.h"
#include "engine/input/rect.h"
#include "engine/physics/bounds.h"

namespace engine {

// A half-line: origin plus a unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::Forward();  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
