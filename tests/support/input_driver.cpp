#include "tests/support/input_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace autoplay {

namespace {

constexpr float kAxisShare = 0.38f;   // a component of the walk this large holds its key (eight directions)
constexpr float kTurnShare = 0.3f;    // part of the error turned each frame: the drag's decay adds the rest
constexpr float kMaxStep = 60.0f;     // pixels a frame, as a quick finger
constexpr float kDragReach = 0.42f;   // of the screen from the centre before the finger lifts and starts again
constexpr float kSettled = 0.4f;      // degrees: close enough, the finger lifts

}  // namespace

void InputDriver::Flush(engine::Input& input) {
  FlushKeys(input);
  FlushLook(input);
  tap_.reset();
  // A click, not a touch: the look drag's finger stays its own.
  if (screenTapUp_) {
    input.QueueMouseButton(0, false);
    screenTapUp_ = false;
  } else if (screenTap_) {
    input.QueueMouseMove(screenTapAt_);
    input.QueueMouseButton(0, true);
    screenTapUp_ = true;
  }
  screenTap_ = false;
}

void InputDriver::FlushKeys(engine::Input& input) {
  std::set<std::string> want;
  const float length = walk_.Length();
  if (length > 1e-3f) {
    const engine::Vec2 dir = walk_ * (1.0f / length);
    if (dir.y > kAxisShare) want.insert("w");
    if (dir.y < -kAxisShare) want.insert("s");
    if (dir.x > kAxisShare) want.insert("d");
    if (dir.x < -kAxisShare) want.insert("a");
  }
  for (const std::string& key : held_)
    if (!want.contains(key)) input.QueueKey(key, false);
  for (const std::string& key : want)
    if (!held_.contains(key)) input.QueueKey(key, true);
  held_ = std::move(want);

  if (tapUp_) {
    input.QueueKey(*tapUp_, false);
    tapUp_.reset();
  } else if (tap_) {
    input.QueueKey(*tap_, true);
    tapUp_ = tap_;
  }
}

void InputDriver::FlushLook(engine::Input& input) {
  const engine::Vec2 centre = screen_ * 0.5f;
  const bool settled = !turn_ || (std::abs(turn_->x) < kSettled && std::abs(turn_->y) < kSettled);
  switch (finger_) {
    case Finger::Lifting:
      finger_ = Finger::Up;  // a touch changes once a frame: this frame is the lift's
      return;
    case Finger::Up:
      if (settled) return;
      fingerAt_ = centre;
      input.QueueTouch(0, engine::TouchPhase::Began, fingerAt_);
      finger_ = Finger::Down;
      return;
    case Finger::Down: break;
  }
  if (settled) {
    input.QueueTouch(0, engine::TouchPhase::Ended, fingerAt_);
    finger_ = Finger::Lifting;
    return;
  }
  const float sx = gain_.invertX ? -1.0f : 1.0f;
  // Inverted (the shipped setting): a drag down the screen turns the view down, pitch down being positive.
  const float sy = gain_.invertY ? -1.0f : 1.0f;
  engine::Vec2 step{turn_->x * kTurnShare / gain_.yawPerPixel * sx, turn_->y * kTurnShare / gain_.pitchPerPixel * sy};
  step.x = std::clamp(step.x, -kMaxStep, kMaxStep);
  step.y = std::clamp(step.y, -kMaxStep * 3, kMaxStep * 3);
  const engine::Vec2 next = fingerAt_ + step;
  if (std::abs(next.x - centre.x) > screen_.x * kDragReach || std::abs(next.y - centre.y) > screen_.y * kDragReach) {
    input.QueueTouch(0, engine::TouchPhase::Ended, fingerAt_);
    finger_ = Finger::Lifting;
    return;
  }
  fingerAt_ = next;
  input.QueueTouch(0, engine::TouchPhase::Moved, fingerAt_);
}

}  // namespace autoplay
