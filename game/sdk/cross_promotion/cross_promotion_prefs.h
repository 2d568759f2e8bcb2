#pragma once
// CrossPromotionPrefs: a small typed key-value store in a text file of its own
// ("orvcps.data" in the profile folder), apart from the engine's preferences.
// Cross-promotion keeps in it the clicked flag of every promoted game and the
// saved icon and promo images (PNG in Base64), so a clicked game is not offered
// again and images are not fetched again in later runs.
//
// File: one line of entries joined by " ; ", each "key : value : type" with the
// type "System.String", "System.Int32", "System.Boolean" or "System.Single";
// ":" and ";" inside keys and values are written "\:" and "\;".
//
// The load never lets one bad entry break the store: a piece with fewer than
// three fields, an unknown type tag or a value that does not convert is skipped
// with a warning, and of a key written twice the later value wins. Flush writes
// only a changed table (deletions count as changes), through a temporary file
// that is flushed and renamed over the old one, so a crash leaves the old file
// or the new, never a torn one; a failed write is logged and answers false.
//
//   auto& prefs = CrossPromotionPrefs::Of(engine);   // the engine's store, loaded on first use
//   prefs.SetBool("adClicked_com.studio.game", true);
//   prefs.Flush();

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/engine.h"

namespace OrvCore::Utilities {

class CrossPromotionPrefs : public engine::EngineSystem {
 public:
  static constexpr std::string_view TAG = "CrossPromotionPrefs";
  static constexpr std::string_view PARAMETERS_SEPERATOR = ";";
  static constexpr std::string_view KEY_VALUE_SEPERATOR = ":";
  static constexpr std::string_view kFileName = "orvcps.data";

  using Value = std::variant<std::string, int, bool, float>;

  // The engine's store: the file in the profile folder (a store kept in memory only
  // when the preferences have no folder).
  static CrossPromotionPrefs& Of(engine::Engine& engine);
  explicit CrossPromotionPrefs(std::filesystem::path fileName);  // loads it when it exists; empty: memory only

  bool HasKey(std::string_view key) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetBool(std::string_view key, bool value);
  // Absent, or stored with another type: nothing / 0 / false.
  std::optional<std::string> GetString(std::string_view key) const;
  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  // Absent: the default is added (marking the table changed) and returned.
  std::string GetString(std::string_view key, std::string_view defaultValue);
  int GetInt(std::string_view key, int defaultValue);
  float GetFloat(std::string_view key, float defaultValue);
  bool GetBool(std::string_view key, bool defaultValue);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file when the table changed; true when nothing needed writing or the write landed.
  bool Flush();
  const std::filesystem::path& getFileName() const { return fileName_; }
  bool hashTableChanged() const { return hashTableChanged_; }
  const std::map<std::string, Value, std::less<>>& entries() const { return table_; }

  // The file's line, and back (exposed for tests of the format).
  std::string Serialize() const;
  static std::map<std::string, Value, std::less<>> Deserialize(std::string_view line);

 private:
  void Set(std::string_view key, Value value);
  void Load();

  std::map<std::string, Value, std::less<>> table_;  // ordered, so a file is the same for the same table
  bool hashTableChanged_ = false;
  std::filesystem::path fileName_;
};

}  // namespace OrvCore::Utilities
