/*
 * Puts typed reads and writes on top of the engine's preferences store and settles the
 * first-launch flag while being constructed. Of finds the engine's instance or adds it, so the
 * flag is read from the store once and then served from memory.
 */
#include "game/sdk/orv_core_prefs.h"

#include <limits>

#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_system.h"

namespace OrvCore::Utilities {

OrvCorePrefs& OrvCorePrefs::Of(engine::Engine& engine) {
  if (OrvCorePrefs* prefs = engine.GetSystem<OrvCorePrefs>()) return *prefs;
  return engine.AddSystem<OrvCorePrefs>(engine::PrefsSystem::Of(engine));
}

OrvCorePrefs::OrvCorePrefs(engine::PrefsStore& store) : store_(store) {
  isFirstLaunch_ = GetInt(kFirstLaunchKey, 1) == 1;
  if (isFirstLaunch_) {
    // Stored at once, so a run that ends early still counts as the first.
    SetInt(kFirstLaunchKey, 0);
    Save();
  }
}

// Only a stored 1 is true: a stored 2 reads as false even when the default is true.
bool OrvCorePrefs::GetBool(std::string_view key, bool defaultValue) const {
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

int OrvCorePrefs::GetInt(std::string_view key, int defaultValue) const {
  // Kept in 64 bits until the range check. Narrowed first, 4294967297 would become 1 and pass as a
  // real value.
  const std::int64_t value = store_.GetInt(key, defaultValue);
  // A value outside int (written by something else) reads as the default.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(value);
}

float OrvCorePrefs::GetFloat(std::string_view key, float defaultValue) const {
  return static_cast<float>(store_.GetFloat(key, defaultValue));
}

std::string OrvCorePrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  return store_.GetString(key, defaultValue);
}

// The setters do not flush; call Save when a value must be on disk at once.
void OrvCorePrefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
void OrvCorePrefs::SetInt(std::string_view key, int value) { store_.SetInt(key, value); }
void OrvCorePrefs::SetFloat(std::string_view key, float value) { store_.SetFloat(key, value); }
void OrvCorePrefs::SetString(std::string_view key, std::string_view value) { store_.SetString(key, value); }
void OrvCorePrefs::Save() { store_.Flush(); }

}  // namespace OrvCore::Utilities
