/*
 * Ties the store to the engine's frame loop, flushing when a frame ends with changes pending.
 */
#include "engine/prefs/prefs_system.h"

namespace engine {

PrefsSystem::PrefsSystem(const std::filesystem::path& profileDir) {
  if (!profileDir.empty()) store_.OpenInProfile(profileDir);
}

PrefsStore& PrefsSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<PrefsSystem>()) return system->store();
  return engine.AddSystem<PrefsSystem>().store();
}

void PrefsSystem::EndFrame(Engine&) {
  // A failed flush leaves its changes pending, so the next frame tries again.
  if (store_.HasPendingChanges()) store_.Flush();
}

}  // namespace engine
