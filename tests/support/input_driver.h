#pragma once
// InputDriver: the automatic player's hands. It gives only what a person gives:
// movement keys held, a look drag on the screen, key taps (E interact, Q drop).
// Everything is queued into engine::Input for the coming frame.

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/math.h"

namespace engine {
class Input;
}  // namespace engine

namespace autoplay {

struct LookGain {
  float yawPerPixel = 0.1f;    // degrees of turn a pixel of drag gives, all frames of its decay together
  float pitchPerPixel = 0.025f;
  bool invertX = false, invertY = true;
};

class InputDriver {
 public:
  InputDriver(engine::Vec2 screenSize, LookGain gain) : screen_(screenSize), gain_(gain) {}

  // This frame's wishes; Flush queues them.
  void Walk(engine::Vec2 local) { walk_ = local; }                  // x right, y forward; zero stands
  void Turn(float yawError, float pitchError) { turn_ = {yawError, pitchError}; }  // degrees still to turn
  void Tap(std::string key) { tap_ = std::move(key); }
  // A click on the screen, at its centre unless told where (pixels, as the mouse reads them).
  void TapScreen(std::optional<engine::Vec2> at = std::nullopt) {
    screenTap_ = true;
    screenTapAt_ = at.value_or(screen_ * 0.5f);
  }
  // Lets go of everything (a panel is up, or the run is over).
  void Release() { walk_ = {}; turn_.reset(); }

  void Flush(engine::Input& input);

 private:
  void FlushKeys(engine::Input& input);
  void FlushLook(engine::Input& input);

  engine::Vec2 screen_;
  LookGain gain_;
  engine::Vec2 walk_;
  std::optional<engine::Vec2> turn_;
  std::optional<std::string> tap_;
  std::set<std::string> held_;
  std::optional<std::string> tapUp_;  // the tapped key goes up the frame after
  bool screenTap_ = false, screenTapUp_ = false;
  engine::Vec2 screenTapAt_;
  enum class Finger { Up, Down, Lifting } finger_ = Finger::Up;
  engine::Vec2 fingerAt_;
};

}  // namespace autoplay
