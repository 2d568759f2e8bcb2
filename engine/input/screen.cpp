/*
 * Gets the engine's Screen, adding it on first use, and keeps each side at least one pixel.
 */
#include "engine/input/screen.h"

#include <algorithm>

namespace engine {

Screen& Screen::Of(Engine& engine) {
  if (auto* screen = engine.GetSystem<Screen>()) return *screen;
  return engine.AddSystem<Screen>();
}

void Screen::SetSize(Vec2 pixels) { size_ = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)}; }

}  // namespace engine
