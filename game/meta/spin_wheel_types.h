#pragma once
// The spin wheel's records and its arithmetic, shared by the wheel
// (SpinWheelManager), its payout (SpinWheelRewardManager) and the house's
// wheel object (InteractableSpinWheel, game_household).
//
// A spin: duration uniform in [min, max] seconds (both ends possible), then
// 4..9 whole turns and 0..7 segment steps of 45 degrees, drawn in that order;
// the disc eases out (cubic) from its start angle over the duration. The
// winning segment is read from the disc's final local z angle: segment 0
// spans -22.5..+22.5 degrees around 0, and a disc turned by +45 degrees
// shows segment 7.

#include <cstdint>
#include <string>

#include "engine/assets/enum_table.h"
#include "game/core/random_range.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

#define GAME_SPIN_WHEEL_REWARD_TYPE_LIST(X) \
  X(Cash, 0) X(Pet, 1) X(EnergyDrink, 2) X(Watch, 3) X(Vase, 4) X(Accessories, 5) X(Clothes, 6)
HOUSE_ENUM(SpinWheelRewardType, std::int32_t, GAME_SPIN_WHEEL_REWARD_TYPE_LIST)

// One segment's reward (authored on the wheel, in segment order).
struct SpinWheelRewardData {
  std::string rewardName;
  SpinWheelRewardType rewardType = SpinWheelRewardType::Cash;
  float amount = 0.0f;                 // a Cash reward's cash, truncated toward zero when paid
  std::string rewardIcon;              // sprite
  bool canConvertToCash = false;       // turns into a cash segment once its pool is owned
  int cashRewardWhenConverted = 200;

  static void Describe(engine::FieldSet<SpinWheelRewardData>& f);
};

struct SpinWheelMath {
  SpinWheelMath() = delete;

  static constexpr int kSegments = 8;
  static constexpr float kSegmentDegrees = 45.0f;
  static constexpr int kMinTurns = 4, kMaxTurns = 9;
  static constexpr int kFallbackCash = 200;  // a prize with nothing left to give pays this

  struct Spin {
    float duration = 0.0f;
    int turns = 0;
    int steps = 0;
    float target() const { return static_cast<float>(steps) * kSegmentDegrees + static_cast<float>(turns) * 360.0f; }
  };

  static Spin Draw(SeededRandom& random, float minDuration, float maxDuration);
  // The disc's angle `elapsed` seconds into a spin from `start`.
  static float AngleAt(float start, const Spin& spin, float elapsed);
  // 0..7 from a local z angle in degrees (any value, negative too).
  static int WinningSegment(float angle);
  // Uniform in [min, max], both ends possible.
  static float UniformFloat(SeededRandom& random, float min, float max);
};

}  // namespace Game
