#pragma once
// SceneCatalog: the scenes the game can load by build index, from
// data/scenes/scenes.json:
//   {"scenes": ["boot.json", {"name": "Menu", "file": "menu.json"}, ...]}
// The position in the list is the build index; files are relative to the
// list's folder and must exist; a name defaults to the file's stem.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/load_result.h"

namespace engine {

class SceneCatalog {
 public:
  struct Entry {
    int buildIndex = -1;
    std::string name;
    std::filesystem::path file;
  };

  // --- Loading (replaces the list; on error the list is left as it was; the caller logs)
  LoadResult Load(const std::filesystem::path& listFile);

  // --- Lookups
  const Entry* Find(int buildIndex) const;
  const Entry* Find(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
