#pragma once
// Rect: an axis-aligned rectangle in screen pixels (origin bottom left, y up),
// given by its lower-left corner and its size.

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0;            // lower-left corner
  float width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  // Corners and extent.
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }

  // Tests (edges count as inside).
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const Rect& o) const { return o.x <= xMax() && o.xMax() >= x && o.y <= yMax() && o.yMax() >= y; }
  // The common part; an empty rect (zero size) where there is none.
  Rect Intersect(const Rect& o) const {
    Vec2 lo{std::max(x, o.x), std::max(y, o.y)};
    Vec2 hi{std::min(xMax(), o.xMax()), std::min(yMax(), o.yMax())};
    if (hi.x < lo.x || hi.y < lo.y) return {lo.x, lo.y, 0, 0};
    return FromMinMax(lo, hi);
  }
  // The same rect with a positive width and height (a negative scale flips it).
  Rect Normalized() const {
    return FromMinMax({std::min(x, xMax()), std::min(y, yMax())}, {std::max(x, xMax()), std::max(y, yMax())});
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace engine
