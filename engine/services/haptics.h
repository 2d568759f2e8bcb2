#pragma once
// Haptics: the device's haptics library, as a stand-in that logs and counts
// the patterns it is asked to play (this machine has no vibration motor).
// On a device without haptics every request is a no-op (not counted).
//
//   engine::Haptics::Of(engine).Play(engine::HapticPattern::Success);
//
// Requests play at once, one by one: two in the same frame are two plays.

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

// The library's patterns, numbered as the library numbers them.
enum class HapticPattern : int {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
};
inline constexpr size_t kHapticPatternCount = 7;
std::string_view HapticPatternName(HapticPattern pattern);  // "Success"; "" outside the list

class Haptics final : public EngineSystem {
 public:
  explicit Haptics(bool deviceHasHaptics = true) : deviceHasHaptics_(deviceHasHaptics) {}
  static Haptics& Of(Engine& engine);  // get or add (a device with haptics)

  // Device.
  bool deviceHasHaptics() const { return deviceHasHaptics_; }
  void SetDeviceHasHaptics(bool has) { deviceHasHaptics_ = has; }

  // Playing.
  void Play(HapticPattern pattern);  // logs "Haptics: play <pattern>" (debug) and counts it

  // What was played.
  int playCount() const { return total_; }
  int playCount(HapticPattern pattern) const;
  HapticPattern lastPattern() const { return last_; }  // Selection before any play

 private:
  bool deviceHasHaptics_;
  std::array<int, kHapticPatternCount> counts_{};
  int total_ = 0;
  HapticPattern last_ = HapticPattern::Selection;
};

}  // namespace engine
