#pragma once
// Puts the engine's systems and the game's data into a fresh engine, the same
// way for the window and for headless runs.

#include <filesystem>

#include "engine/assets/load_result.h"
#include "engine/core/engine.h"

namespace house {

struct GameSetup {
  std::filesystem::path dataDir;
  std::filesystem::path profileDir;
  bool window = false;  // sound on a device instead of the silent backend
};

// Adds the systems, registers every component and asset type, loads the data
// folder and the first scene. A broken data folder fails with one line naming
// the file, the object and the field.
engine::LoadResult SetUpGame(engine::Engine& engine, const GameSetup& setup);

}  // namespace house
