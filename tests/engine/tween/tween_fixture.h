#pragma once
// A real engine with a tween runner, stepped at 60 frames per second.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_runner.h"

namespace engine {

inline constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  GameObject& Make(std::string name = "object", Vec3 position = {}) {
    GameObject& object = engine.CreateObject(std::move(name));
    object.transform().SetPosition(position);
    return object;
  }
  // Whole frames covering `seconds` of game time (at time scale 1).
  void Run(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60.0)), kFrame); }
  void Frames(int count) { engine.RunFrames(count, kFrame); }

  Engine engine;
  TweenRunner& tweens = TweenRunner::Of(engine);
};

}  // namespace engine
