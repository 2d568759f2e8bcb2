#pragma once
// OrvCorePrefs: the SDK's own preferences, on the engine's preferences store,
// and the first-launch flag. The flag is decided once per run, when the
// object is first asked for (the SDK asks for it as it starts): true when the
// stored int "orv_firstLaunch" (default 1) is 1, in which case 0 is stored at
// once. It then stays the same for the whole run, whoever reads first:
//
//   const bool first = OrvCorePrefs::Of(engine()).isFirstLaunch();
//
// One per engine (an engine is one run of the game).

#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {
class PrefsStore;
}

namespace OrvCore::Utilities {

class OrvCorePrefs : public engine::EngineSystem {
 public:
  static constexpr std::string_view kFirstLaunchKey = "orv_firstLaunch";

  // The engine's one instance; created (and the flag decided) on first use.
  static OrvCorePrefs& Of(engine::Engine& engine);
  explicit OrvCorePrefs(engine::PrefsStore& store);  // decides the flag

  // First launch.
  bool isFirstLaunch() const { return isFirstLaunch_; }  // the whole first run after install

  // Values (bools stored as 1 and 0).
  bool GetBool(std::string_view key, bool defaultValue) const;
  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  void SetBool(std::string_view key, bool value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void Save();  // writes the store to disk now

 private:
  engine::PrefsStore& store_;
  bool isFirstLaunch_ = false;
};

}  // namespace OrvCore::Utilities
