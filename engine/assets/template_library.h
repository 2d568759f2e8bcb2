#pragma once
// TemplateLibrary: reusable object trees (prefabs) by id, kept as the JSON
// of a scene-file object and built by the SceneLoader on each instantiation.
//
// Files under data/templates/:
//   - one template per file: the file is an object description and its id is
//     the path below templates/ without ".json" ("door", "kitchen/kettle");
//   - or several: {"templates": {"door": {...object...}, "kettle": {...}}}.
// An id may be defined once; loading is all-or-nothing per call.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/load_result.h"

namespace engine {

// One template: its id, the file it came from (for messages) and its root object description.
struct TemplateSource {
  std::string id;
  std::string file;
  nlohmann::json root;
};

class TemplateLibrary {
 public:
  using Staged = std::vector<std::unique_ptr<TemplateSource>>;

  // --- Loading (nothing is kept from a call that fails; the caller logs)
  LoadResult LoadFolder(const std::filesystem::path& folder);
  // `singleId` names the template when the text is one object description.
  LoadResult AddText(std::string_view fileLabel, std::string_view text, std::string_view singleId);

  // Two-step loading for the AssetDatabase, which commits templates and assets together.
  LoadResult StageFolder(const std::filesystem::path& folder, Staged& staged) const;
  void Commit(Staged staged);

  // --- Lookups
  const TemplateSource* Find(std::string_view id) const;
  bool Has(std::string_view id) const { return Find(id) != nullptr; }
  std::vector<std::string_view> Ids() const;  // sorted
  size_t size() const { return templates_.size(); }

 private:
  LoadResult StageDocument(const std::string& fileLabel, nlohmann::json document, std::string_view singleId,
                           Staged& staged) const;
  LoadResult StageOne(const std::string& fileLabel, std::string id, nlohmann::json root, Staged& staged) const;

  std::map<std::string, std::unique_ptr<TemplateSource>, std::less<>> templates_;
};

}  // namespace engine
