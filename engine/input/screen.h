#pragma once
// Screen: the size of the drawing surface and its safe area, as the game sees
// them. The window sets them (and on every resize); headless runs keep the
// portrait default of 1080x1920.
//
// Coordinates: the engine's screen pixels have their origin at the bottom
// left with y up (touches, UI rects, the safe area). Windows and their event
// systems count from the top left with y down; the conversions below are the
// one place where the two meet.

#include <optional>

#include "engine/core/engine.h"
#include "engine/input/rect.h"

namespace engine {

class Screen : public EngineSystem {
 public:
  static constexpr Vec2 kDefaultSize{1080, 1920};

  static Screen& Of(Engine& engine);   // get or add

  // Size in pixels.
  Vec2 size() const { return size_; }
  float width() const { return size_.x; }
  float height() const { return size_.y; }
  Rect rect() const { return {0, 0, size_.x, size_.y}; }
  void SetSize(Vec2 pixels);            // sizes below one pixel are raised to one

  // Safe area: the part of the screen free of notches and rounded corners.
  // Follows the whole screen until set.
  Rect safeArea() const { return safeArea_ ? *safeArea_ : rect(); }
  void SetSafeArea(Rect area) { safeArea_ = area; }
  void ResetSafeArea() { safeArea_.reset(); }

  // Conversions between window pixels (origin top left, y down) and screen pixels.
  Vec2 WindowToScreen(Vec2 window) const { return {window.x, size_.y - window.y}; }
  Vec2 ScreenToWindow(Vec2 screen) const { return {screen.x, size_.y - screen.y}; }
  Rect ScreenToWindow(const Rect& screen) const {  // the same area, lower-left corner now top left
    return {screen.x, size_.y - screen.yMax(), screen.width, screen.height};
  }
  // A fraction of the window (0..1 on each axis, origin top left) to screen pixels.
  Vec2 WindowFractionToScreen(Vec2 fraction) const {
    return {fraction.x * size_.x, (1.0f - fraction.y) * size_.y};
  }

 private:
  Vec2 size_ = kDefaultSize;
  std::optional<Rect> safeArea_;
};

}  // namespace engine
