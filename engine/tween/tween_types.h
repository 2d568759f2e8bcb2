#pragma once
// Small value types shared by the tween runner, its handles and its callers.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// How a tween with several loops plays them.
#define ENGINE_LOOP_TYPE_LIST(X) \
  X(Restart)      /* each loop starts again from the start value */          \
  X(Yoyo)         /* every second loop plays backwards */                    \
  X(Incremental)  /* each loop starts where the last ended, adding the change */

enum class LoopType : uint8_t {
#define ENGINE_LOOP_TYPE_MEMBER(name) name,
  ENGINE_LOOP_TYPE_LIST(ENGINE_LOOP_TYPE_MEMBER)
#undef ENGINE_LOOP_TYPE_MEMBER
};

std::string_view LoopTypeName(LoopType type);                     // "Yoyo"; "" outside the list
std::optional<LoopType> LoopTypeFromName(std::string_view name);  // exact, case-sensitive

inline constexpr int kEndlessLoops = -1;  // SetLoops(kEndlessLoops): until killed

// Which pose of a transform a tween reads and writes.
enum class TweenSpace : uint8_t {
  World,  // position(), rotation()
  Local,  // localPosition(), localRotation()
};

// How a rotation given as Euler angles is reached.
enum class RotateMode : uint8_t {
  Shortest,   // the end orientation, the shortest way (a 360 degree end means no turn)
  Beyond360,  // the Euler angles themselves are interpolated: (0, 360, 0) is one full turn
};

// Shakes: a run of kicks in seeded directions, settling back to the start pose.
struct ShakeSettings {
  int vibrato = 10;          // kicks per second
  float randomness = 90.0f;  // degrees each kick may turn away from plain back-and-forth (0..180)
  bool fadeOut = true;       // kicks shrink towards the end
  uint32_t seed = 0;         // 0: the runner's next seed (deterministic per run)
};

}  // namespace engine
