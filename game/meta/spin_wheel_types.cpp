/*
 * Lists a reward's authored fields and does the wheel's arithmetic. Draw fixes a spin once,
 * AngleAt then gives the disc's angle from the start and the elapsed time alone, and
 * WinningSegment reads the prize from an angle.
 */
#include "game/meta/spin_wheel_types.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_set.h"

namespace Game {

void SpinWheelRewardData::Describe(engine::FieldSet<SpinWheelRewardData>& f) {
  f.Field("rewardName", &SpinWheelRewardData::rewardName);
  f.Field("rewardType", &SpinWheelRewardData::rewardType);
  f.Field("amount", &SpinWheelRewardData::amount, engine::FieldRange{0, 1000000});
  f.Field("rewardIcon", &SpinWheelRewardData::rewardIcon);
  f.Field("canConvertToCash", &SpinWheelRewardData::canConvertToCash);
  f.Field("cashRewardWhenConverted", &SpinWheelRewardData::cashRewardWhenConverted, engine::FieldRange{0, 1000000});
}

float SpinWheelMath::UniformFloat(SeededRandom& random, float min, float max) {
  // 53 bits over [0, 1] closed, so both ends can come up.
  const double unit = static_cast<double>(random.Next() >> 11) / static_cast<double>((1ULL << 53) - 1);
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

SpinWheelMath::Spin SpinWheelMath::Draw(SeededRandom& random, float minDuration, float maxDuration) {
  Spin spin;
  spin.duration = UniformFloat(random, minDuration, maxDuration);
  // Range leaves out its upper bound, hence the + 1 here and none for the steps.
  spin.turns = random.Range(kMinTurns, kMaxTurns + 1);
  spin.steps = random.Range(0, kSegments);
  return spin;
}

float SpinWheelMath::AngleAt(float start, const Spin& spin, float elapsed) {
  // Lands on the exact target and keeps a zero duration out of the division below.
  if (spin.duration <= 0.0f || elapsed >= spin.duration) return start + spin.target();
  const float t = std::clamp(elapsed / spin.duration, 0.0f, 1.0f);
  const float left = 1.0f - t;
  // Halfway through, left is 0.5, so 1 - 0.125 = 0.875 of the way is done.
  return start + spin.target() * (1.0f - left * left * left);
}

int SpinWheelMath::WinningSegment(float angle) {
  double a = std::fmod(static_cast<double>(angle), 360.0);
  if (a < 0) a += 360.0;
  // The half segment centres each segment on its angle: +45 gives 337.5, or 7.5 segments, so 7.
  // The outer fmod brings 382.5, from angle 0, back to 22.5 and segment 0.
  const double from = std::fmod(360.0 - a + kSegmentDegrees / 2.0, 360.0);
  return std::clamp(static_cast<int>(std::floor(from / kSegmentDegrees)), 0, kSegments - 1);
}

}  // namespace Game
