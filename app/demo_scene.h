#pragma once
// The demo scene, built in code: what `house` shows until the game's scenes
// load from data. A camera tagged "MainCamera" over a floor with a few
// coloured shapes (one outlined, as an aimed-at object is), a directional
// light, a line and a sparkle effect; a UI canvas with a bottom panel, a HUD
// strip and the `playBtn` button in pure red, whose click logs "playBtn pressed".
// The same scene runs in the window and headless, so input scripts can press
// the button either way.

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace house {

inline constexpr const char* kDemoPlayButton = "playBtn";
inline constexpr engine::Color kDemoPlayButtonColor{1.0f, 0.0f, 0.0f, 1.0f};

// Builds the demo into the engine's active scene (adds the UI and render systems it needs).
void BuildDemoScene(engine::Engine& engine);

}  // namespace house
