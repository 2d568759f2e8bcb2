#pragma once
// The window's frame loop: real time, one engine frame per pass (the frame's
// Render step draws and shows it), until the engine quits or a limit is hit.

#include <optional>

#include "engine/core/engine.h"

namespace engine {

class WindowEvents;

struct WindowLoopSettings {
  std::optional<long> frames;     // stop after this many frames
  std::optional<double> seconds;  // stop after this many real seconds
  float maxDeltaTime = 0.1f;      // a longer frame (a stall, a drag of the window) counts as this
  int frameRateCap = 60;          // frames per second at most when the game sets no target (0: none)
  // Every frame counts this much time instead of the real clock's (0: off): the look, the walk and an input
  // script's timing then follow frames, as headless, however slowly a software renderer draws them.
  float fixedStep = 0;
};

struct WindowLoopResult {
  long frames = 0;
  double seconds = 0;  // real time spent in the loop
};

// Pumps window events and runs engine frames with the real clock's unscaled delta.
WindowLoopResult RunWindowLoop(Engine& engine, WindowEvents& events, const WindowLoopSettings& settings);

}  // namespace engine
