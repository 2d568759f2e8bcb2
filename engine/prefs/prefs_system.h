#pragma once
// PrefsSystem: the engine's preferences store in the frame. Owns the store,
// flushes it at the end of every frame that changed something, and on quit.

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

class PrefsSystem : public EngineSystem {
 public:
  // Opens `prefs.db` in the profile folder; an empty folder keeps the store in memory.
  explicit PrefsSystem(const std::filesystem::path& profileDir = {});
  // The engine's store; a store in memory is added when none was set up.
  static PrefsStore& Of(Engine& engine);

  PrefsStore& store() { return store_; }

  void EndFrame(Engine&) override;
  void OnApplicationQuit(Engine&) override { store_.Flush(); }

 private:
  PrefsStore store_;
};

}  // namespace engine
