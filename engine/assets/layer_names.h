#pragma once
// Layer numbers by name, for the "layer" of objects in scene files.
// The defaults are the engine's built-in layers; data/layers.json adds the
// game's: {"layers": {"Interactable": 8, "Player": 9}} (0..31).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/load_result.h"

namespace engine {

class LayerNames {
 public:
  static constexpr int kLayerCount = 32;

  LayerNames();  // Default 0, TransparentFX 1, Ignore Raycast 2, Water 4, UI 5

  // --- Names
  bool Set(std::string_view name, int layer);  // false when the number is outside 0..31
  std::optional<int> Find(std::string_view name) const;
  std::string_view NameOf(int layer) const;    // "" when unnamed
  const std::map<std::string, int, std::less<>>& all() const { return byName_; }

  // --- Loading: adds the names of a layers file (not logged; the caller logs)
  LoadResult Load(const std::filesystem::path& file);

 private:
  std::map<std::string, int, std::less<>> byName_;
};

}  // namespace engine
