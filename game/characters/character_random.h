#pragma once
// The characters' random draws (patrol starts, reminder and voice clips): one
// seeded generator per engine, so a headless run replays the same draws.

#include "engine/core/engine.h"
#include "game/core/random_range.h"

namespace Game {

struct CharacterRunState {
  SeededRandom random{0x5eed'c4a7ull};
};

inline SeededRandom& CharacterRandom(engine::Engine& engine) { return engine.State<CharacterRunState>().random; }

}  // namespace Game
