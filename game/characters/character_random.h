#pragma once
// The characters' random draws (patrol starts, reminder and voice clips, the
// baby's and pets' timings): one seeded generator per engine, so a headless
// run replays the same draws.

#include <cstdint>

#include "engine/core/engine.h"
#include "game/core/random_range.h"

namespace Game {

struct CharacterRunState {
  SeededRandom random{0x5eed'c4a7ull};
};

inline SeededRandom& CharacterRandom(engine::Engine& engine) { return engine.State<CharacterRunState>().random; }

// Uniform in [minInclusive, maxInclusive] (both ends can come up); minInclusive when the range is empty.
inline float RandomFloat(SeededRandom& random, float minInclusive, float maxInclusive) {
  constexpr std::uint64_t kSteps = (1ull << 24) - 1;
  const float share = static_cast<float>(random.Next() % (kSteps + 1)) / static_cast<float>(kSteps);
  return maxInclusive <= minInclusive ? minInclusive : minInclusive + (maxInclusive - minInclusive) * share;
}

}  // namespace Game
