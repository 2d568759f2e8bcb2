/*
 * Turns a JSON list of scene files into entries whose position is their build index, then finds
 * them by index or by name. Load works on a local vector and swaps it in as its last step, so a
 * failed load keeps the earlier entries. Both lookups return pointers into the member vector,
 * which the next successful Load invalidates.
 */
#include "engine/assets/scene_catalog.h"

#include "engine/assets/json_text.h"
#include "engine/core/file_read.h"

namespace engine {

LoadResult SceneCatalog::Load(const std::filesystem::path& listFile) {
  std::string error;
  std::optional<nlohmann::json> document = ReadJsonFile(listFile, error);
  if (!document) return LoadResult::Fail(error);
  const std::string label = FileLabel(listFile);
  // A top level that is not an object gets the end iterator here, so it shares one message with an
  // object that lacks the key.
  auto scenes = document->is_object() ? document->find("scenes") : document->end();
  if (!document->is_object() || scenes == document->end())
    return LoadResult::Fail(label + ": field \"scenes\": missing (expected {\"scenes\": [file, ...]})");
  if (!scenes->is_array())
    return LoadResult::Fail(label + ": field \"scenes\": expected a list of scene files, got " +
                            std::string(JsonKind(*scenes)));

  std::vector<Entry> entries;
  const std::filesystem::path folder = listFile.parent_path();
  for (size_t i = 0; i < scenes->size(); ++i) {
    const nlohmann::json& item = (*scenes)[i];
    const std::string where = label + ": scenes[" + std::to_string(i) + "]";
    Entry entry;
    entry.buildIndex = static_cast<int>(i);
    // Stays null for a number or an object without "file", so one test below rejects those
    // together with empty and non-string names.
    const nlohmann::json* file = nullptr;
    if (item.is_string()) {
      file = &item;
    } else if (item.is_object()) {
      for (const auto& [key, value] : item.items())
        if (key != "name" && key != "file") return LoadResult::Fail(where + ": unknown key \"" + key + "\" (keys: name, file)");
      auto f = item.find("file");
      if (f != item.end()) file = &*f;
      if (auto n = item.find("name"); n != item.end()) {
        if (!n->is_string()) return LoadResult::Fail(where + ": \"name\": expected string, got " + std::string(JsonKind(*n)));
        entry.name = n->get_ref<const std::string&>();
      }
    }
    if (!file || !file->is_string() || file->get_ref<const std::string&>().empty())
      return LoadResult::Fail(where + ": expected a scene file name or {\"name\", \"file\"}");
    std::string refused;
    std::optional<std::filesystem::path> inside = ResolveInside(folder, file->get_ref<const std::string&>(), refused);
    if (!inside) return LoadResult::Fail(where + ": \"file\": " + refused);
    entry.file = std::move(*inside);
    // An absent or empty name takes the stem: "a/menu.json" becomes "menu". A later "b/menu.json"
    // without a name then fails the duplicate test below.
    if (entry.name.empty()) entry.name = entry.file.stem().string();
    // With an error code the test does not throw; a path that cannot be queried counts as missing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(entry.file, ec))
      return LoadResult::Fail(where + ": " + FileLabel(entry.file) + ": missing file");
    for (const Entry& other : entries)
      if (other.name == entry.name) return LoadResult::Fail(where + ": the name \"" + entry.name + "\" is used twice");
    entries.push_back(std::move(entry));
  }
  entries_ = std::move(entries);
  return LoadResult::Ok();
}

const SceneCatalog::Entry* SceneCatalog::Find(int buildIndex) const {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= entries_.size()) return nullptr;
  return &entries_[static_cast<size_t>(buildIndex)];
}

const SceneCatalog::Entry* SceneCatalog::Find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace engine
