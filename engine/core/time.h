#pragma once
// Frame time as the game reads it. Owned by the Engine; read through Engine::time().

#include <cstdint>

namespace engine {

struct Time {
  // Scaled (game) time: stands still at time scale 0.
  float deltaTime = 0.0f;        // seconds of game time in this frame
  double time = 0.0;             // game seconds since start
  // Unscaled (real) time: runs on through pauses. Headless runs simulate it.
  float unscaledDeltaTime = 0.0f;
  double unscaledTime = 0.0;
  // Fixed steps (physics and FixedUpdate).
  float fixedDeltaTime = 1.0f / 50.0f;
  double fixedTime = 0.0;        // game seconds at the current fixed step
  bool inFixedStep = false;
  // Frames.
  uint64_t frameCount = 0;       // frames started since start
  float timeScale = 1.0f;        // global; 0 stops game time, physics and scaled waits
  float maximumDeltaTime = 1.0f / 3.0f;  // longest game step a slow frame may take
};

}  // namespace engine
