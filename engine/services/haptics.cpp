/*
 * Checks each requested pattern against the list, then logs it and updates the count per pattern,
 * the total and the last pattern together. A request on a device without haptics, or with a number
 * outside the list, changes none of them.
 */
#include "engine/services/haptics.h"

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, kHapticPatternCount> kNames = {
    "Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact", "HeavyImpact"};

// A cast can put any int into the enum, so the value is checked before it indexes an array: -1
// fails the first test, 7 the second.
bool InRange(HapticPattern pattern) {
  return static_cast<int>(pattern) >= 0 && static_cast<size_t>(pattern) < kHapticPatternCount;
}
}  // namespace

std::string_view HapticPatternName(HapticPattern pattern) {
  return InRange(pattern) ? kNames[static_cast<size_t>(pattern)] : std::string_view{};
}

Haptics& Haptics::Of(Engine& engine) {
  if (auto* haptics = engine.GetSystem<Haptics>()) return *haptics;
  return engine.AddSystem<Haptics>();
}

void Haptics::Play(HapticPattern pattern) {
  if (!deviceHasHaptics_) return;
  if (!InRange(pattern)) {
    LogWarning("Haptics: unknown pattern {} ignored", static_cast<int>(pattern));
    return;
  }
  LogDebug("Haptics: play {}", HapticPatternName(pattern));
  ++counts_[static_cast<size_t>(pattern)];
  ++total_;
  last_ = pattern;
}

int Haptics::playCount(HapticPattern pattern) const {
  return InRange(pattern) ? counts_[static_cast<size_t>(pattern)] : 0;
}

}  // namespace engine
