/*
 * Keeps a name-to-number map of layers, filled with built-in names on construction and extended by
 * Load from a JSON file. Names pass through Set, which holds the numbers within 0..31, and Load
 * changes the map as a whole or not at all.
 */
#include "engine/assets/layer_names.h"

#include "engine/assets/json_text.h"

namespace engine {

LayerNames::LayerNames() {
  Set("Default", 0);
  Set("TransparentFX", 1);
  Set("Ignore Raycast", 2);
  Set("Water", 4);
  Set("UI", 5);
}

bool LayerNames::Set(std::string_view name, int layer) {
  if (layer < 0 || layer >= kLayerCount || name.empty()) return false;
  // A known name takes the new number, and several names may share one number.
  byName_.insert_or_assign(std::string(name), layer);
  return true;
}

std::optional<int> LayerNames::Find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return std::nullopt;
  return it->second;
}

std::string_view LayerNames::NameOf(int layer) const {
  // With a shared number the first name in map order wins. The view points into the map, so a
  // successful Load, which replaces the map, ends its life.
  for (const auto& [name, number] : byName_)
    if (number == layer) return name;
  return {};
}

LoadResult LayerNames::Load(const std::filesystem::path& file) {
  std::string error;
  std::optional<nlohmann::json> document = ReadJsonFile(file, error);
  if (!document) return LoadResult::Fail(error);
  const std::string label = FileLabel(file);
  auto layers = document->is_object() ? document->find("layers") : document->end();
  if (!document->is_object() || layers == document->end() || !layers->is_object())
    return LoadResult::Fail(label + ": expected {\"layers\": {name: number}}");
  // Names go into a copy, so a bad entry halfway through leaves this object as it was.
  LayerNames loaded = *this;
  for (const auto& [name, number] : layers->items()) {
    // The range is checked before narrowing to int: 4294967304 would otherwise turn into 8. A
    // value such as 8.0 is not an integer here and is refused through -1.
    long long value = number.is_number_integer() ? number.get<long long>() : -1;
    if (value < 0 || value >= kLayerCount || !loaded.Set(name, static_cast<int>(value)))
      return LoadResult::Fail(label + ": layer \"" + name + "\": expected a number 0..31, got " +
                              (number.is_number() ? number.dump() : std::string(JsonKind(number))));
  }
  *this = std::move(loaded);
  return LoadResult::Ok();
}

}  // namespace engine
