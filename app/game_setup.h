#pragma once
// Puts the engine's systems and the game's data into a fresh engine, the same
// way for the window and for headless runs.

#include <cstddef>
#include <filesystem>
#include <optional>

#include "engine/assets/load_result.h"
#include "engine/core/engine.h"

namespace house {

struct GameSetup {
  std::filesystem::path dataDir;
  std::filesystem::path profileDir;
  bool window = false;  // sound on a device, full-screen ads that count down
  std::optional<std::filesystem::path> servicesFile;  // settings of the services stand-ins
};

// The build order the game's scenes load by (scenes/scenes.json).
inline constexpr size_t kGameSceneCount = 4;
inline constexpr const char* kGameScenes = "0 boot, 1 splash, 2 main menu, 3 gameplay";

// Adds the systems, registers every component and asset type, loads the data
// folder and the first scene. A broken data folder (one without the game's
// scenes included) or services file fails with one line naming the file and
// the field.
engine::LoadResult SetUpGame(engine::Engine& engine, const GameSetup& setup);

}  // namespace house
