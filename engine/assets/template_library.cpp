/*
 * Loads templates in two steps: staging parses and checks them into a separate list, and Commit
 * moves that list into the map. Staging leaves the map alone, so an error in the last file of a
 * folder discards the whole batch. LoadFolder and AddText run both steps themselves; a caller of
 * StageFolder must commit the list itself for the templates to be found.
 */
#include "engine/assets/template_library.h"

#include <algorithm>

#include "engine/assets/json_text.h"

namespace engine {

using nlohmann::json;

LoadResult TemplateLibrary::LoadFolder(const std::filesystem::path& folder) {
  Staged staged;
  if (LoadResult result = StageFolder(folder, staged); !result) return result;
  Commit(std::move(staged));
  return LoadResult::Ok();
}

LoadResult TemplateLibrary::AddText(std::string_view fileLabel, std::string_view text, std::string_view singleId) {
  std::string error;
  std::optional<json> document = ParseJson(text, fileLabel, error);
  if (!document) return LoadResult::Fail(error);
  Staged staged;
  if (LoadResult result = StageDocument(std::string(fileLabel), std::move(*document), singleId, staged); !result)
    return result;
  Commit(std::move(staged));
  return LoadResult::Ok();
}

LoadResult TemplateLibrary::StageFolder(const std::filesystem::path& folder, Staged& staged) const {
  for (const auto& file : FilesUnder(folder, ".json")) {
    std::string error;
    std::optional<json> document = ReadJsonFile(file, error);
    if (!document) return LoadResult::Fail(error);
    // The id comes from the path relative to the folder, without its extension. The generic form
    // uses forward slashes on each platform, so ids in the data match everywhere. It goes unused
    // when the file holds a "templates" map.
    std::filesystem::path relative = file.lexically_relative(folder);
    relative.replace_extension();
    if (LoadResult result = StageDocument(FileLabel(file), std::move(*document), relative.generic_string(), staged);
        !result)
      return result;
  }
  return LoadResult::Ok();
}

LoadResult TemplateLibrary::StageDocument(const std::string& fileLabel, json document, std::string_view singleId,
                                          Staged& staged) const {
  if (!document.is_object())
    return LoadResult::Fail(fileLabel + ": expected a template object or {\"templates\": {...}}, got " +
                            std::string(JsonKind(document)));
  auto list = document.find("templates");
  if (list == document.end()) return StageOne(fileLabel, std::string(singleId), std::move(document), staged);
  // The key "templates" decides how the file is read, so it cannot sit beside the fields of a
  // single template.
  if (document.size() != 1)
    return LoadResult::Fail(fileLabel + ": a templates file holds only \"templates\"");
  if (!list->is_object())
    return LoadResult::Fail(fileLabel + ": \"templates\": expected an object {id: template}, got " +
                            std::string(JsonKind(*list)));
  // Each root is moved out of the document, which is this call's own copy and is dropped
  // afterwards.
  for (auto& [id, root] : list->items())
    if (LoadResult result = StageOne(fileLabel, id, std::move(root), staged); !result) return result;
  return LoadResult::Ok();
}

LoadResult TemplateLibrary::StageOne(const std::string& fileLabel, std::string id, json root, Staged& staged) const {
  if (id.empty()) return LoadResult::Fail(fileLabel + ": a template needs an id");
  if (!root.is_object())
    return LoadResult::Fail(fileLabel + ": template \"" + id + "\": expected an object, got " +
                            std::string(JsonKind(root)));
  // An id may clash with a committed template or with one staged earlier in the same batch, so
  // both are searched. The message names the file that defined it first.
  const TemplateSource* earlier = Find(id);
  for (const auto& s : staged)
    if (s->id == id) earlier = s.get();
  if (earlier)
    return LoadResult::Fail(fileLabel + ": template \"" + id + "\" is already defined in " + earlier->file);
  // Each source has its own heap block, so its address holds while the list grows and when Commit
  // moves the pointer into the map.
  staged.push_back(std::make_unique<TemplateSource>(TemplateSource{std::move(id), fileLabel, std::move(root)}));
  return LoadResult::Ok();
}

void TemplateLibrary::Commit(Staged staged) {
  for (auto& s : staged) {
    std::string id = s->id;
    // An existing id would keep its old source and drop the new one. Staging rules that out,
    // provided nothing else was committed in between.
    templates_.emplace(std::move(id), std::move(s));
  }
}

const TemplateSource* TemplateLibrary::Find(std::string_view id) const {
  auto it = templates_.find(id);
  return it == templates_.end() ? nullptr : it->second.get();
}

std::vector<std::string_view> TemplateLibrary::Ids() const {
  std::vector<std::string_view> out;
  // The views point at the map's keys, so they last as long as their templates stay in the
  // library.
  for (const auto& [id, source] : templates_) out.push_back(id);
  return out;
}

}  // namespace engine
