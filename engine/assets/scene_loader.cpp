/*
 * Turns scene JSON and stored templates into objects by driving a TreeBuilder in a fixed order:
 * build the tree, read the component fields, then wake or discard the roots. The file, text and
 * document entry points all lead to BuildDocument, which the scene check shares through a flag
 * that throws the result away. Templates go through TryInstantiate, whose result both Instantiate
 * overloads reduce to a pointer.
 */
#include "engine/assets/scene_loader.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/json_text.h"
#include "engine/assets/scene_catalog.h"
#include "engine/assets/tree_builder.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

SceneLoader::SceneLoader(const ComponentRegistry& components, const AssetDatabase& assets)
    : components_(components), assets_(assets) {}

// The label ends in one slash so that cutting it leaves "templates/door.json" and not
// "/templates/door.json". An empty folder clears it, and nothing is cut from the recorded paths.
void SceneLoader::SetDataFolder(const std::filesystem::path& folder) {
  dataFolderLabel_ = folder.empty() ? std::string() : FileLabel(folder);
  if (!dataFolderLabel_.empty() && !dataFolderLabel_.ends_with('/')) dataFolderLabel_ += '/';
}

LoadResult SceneLoader::BuildFile(const std::filesystem::path& file, Scene& scene, WakeRoots wake) const {
  std::string error;
  std::optional<nlohmann::json> document = ReadJsonFile(file, error);
  if (!document) {
    LogError("{}", error);
    return LoadResult::Fail(error);
  }
  return Build(FileLabel(file), *document, scene, wake);
}

LoadResult SceneLoader::BuildText(std::string_view fileLabel, std::string_view text, Scene& scene,
                                  WakeRoots wake) const {
  std::string error;
  std::optional<nlohmann::json> document = ParseJson(text, fileLabel, error);
  if (!document) {
    LogError("{}", error);
    return LoadResult::Fail(error);
  }
  return Build(fileLabel, *document, scene, wake);
}

LoadResult SceneLoader::Build(std::string_view fileLabel, const nlohmann::json& document, Scene& scene,
                              WakeRoots wake) const {
  return BuildDocument(fileLabel, document, scene, wake, /*checkOnly=*/false);
}

LoadResult SceneLoader::BuildDocument(std::string_view fileLabel, const nlohmann::json& document, Scene& scene,
                                      WakeRoots wake, bool checkOnly) const {
  TreeBuilder builder(components_, assets_, layers_, scene);
  const auto misses = checkOnly ? TreeBuilder::Misses::Skip : TreeBuilder::Misses::Record;
  // The short circuit matters: fields are read only once the whole tree stands, because a
  // reference may name an object that comes later in the file.
  if (!builder.BuildScene(document, std::string(fileLabel)) || !builder.ReadFields(dataFolderLabel_, misses)) {
    builder.DiscardRoots();
    LogError("{}", builder.error());
    return LoadResult::Fail(builder.error());
  }
  if (checkOnly) {
    for (const SceneCheck& check : sceneChecks_) {
      // Checks run after the fields are read, so they see final values on objects that have not
      // been woken. The roots they receive are destroyed right after, so a check must not keep
      // them.
      if (LoadResult result = check(fileLabel, builder.roots()); !result) {
        builder.DiscardRoots();
        LogError("{}", result.error());
        return result;
      }
    }
    builder.DiscardRoots();
  }
  else if (wake == WakeRoots::Now)
    builder.WakeRoots();
  return LoadResult::Ok();
}

LoadResult SceneLoader::CheckTemplates(Engine& engine) const {
  Scene scratch(engine, "template check", -1);
  for (std::string_view id : assets_.templates().Ids()) {
    // A new builder for each template starts its ids, object count, component limits and error
    // from nothing. The scratch scene can be shared because the roots are discarded in each round.
    TreeBuilder builder(components_, assets_, layers_, scratch);
    GameObject* root = builder.BuildInstance(*assets_.templates().Find(id), nullptr);
    const bool ok = root && builder.ReadFields(dataFolderLabel_, TreeBuilder::Misses::Skip);
    builder.DiscardRoots();
    if (!ok) {
      LogError("{}", builder.error());
      return LoadResult::Fail(builder.error());
    }
  }
  return LoadResult::Ok();
}

LoadResult SceneLoader::CheckScenes(const SceneCatalog& catalog, Engine& engine) const {
  Scene scratch(engine, "scene check", -1);
  for (const SceneCatalog::Entry& entry : catalog.entries()) {
    std::string error;
    std::optional<nlohmann::json> document = ReadJsonFile(entry.file, error);
    if (!document) {
      LogError("{}", error);
      return LoadResult::Fail(error);
    }
    // The wake argument has no effect here, since the check-only branch is taken first and
    // discards the roots.
    if (LoadResult result = BuildDocument(FileLabel(entry.file), *document, scratch, WakeRoots::Later, true); !result)
      return result;
  }
  return LoadResult::Ok();
}

LoadResult SceneLoader::TryInstantiate(std::string_view templateId, Scene& scene, Transform* parent,
                                       GameObject*& instance) const {
  // Cleared first, so a failure leaves null rather than the caller's old pointer. It is set after
  // WakeRoots returns, so it is still null while the new objects wake.
  instance = nullptr;
  const TemplateSource* source = assets_.templates().Find(templateId);
  if (!source) {
    LoadResult result = LoadResult::Fail("no template \"" + std::string(templateId) + "\" to instantiate");
    LogError("{}", result.error());
    return result;
  }
  TreeBuilder builder(components_, assets_, layers_, scene);
  GameObject* root = builder.BuildInstance(*source, parent);
  if (!root || !builder.ReadFields(dataFolderLabel_)) {
    builder.DiscardRoots();
    LogError("{}", builder.error());
    return LoadResult::Fail(builder.error());
  }
  builder.WakeRoots();
  instance = root;
  return LoadResult::Ok();
}

GameObject* SceneLoader::Instantiate(std::string_view templateId, Transform& parent) const {
  GameObject* instance = nullptr;
  TryInstantiate(templateId, parent.gameObject().scene(), &parent, instance);
  return instance;
}

GameObject* SceneLoader::Instantiate(std::string_view templateId, Scene& scene) const {
  GameObject* instance = nullptr;
  TryInstantiate(templateId, scene, nullptr, instance);
  return instance;
}

SceneSource SceneLoader::SourceFor(const SceneCatalog& catalog) const {
  return [this, &catalog](int buildIndex) -> SceneBuilder {
    const SceneCatalog::Entry* entry = catalog.Find(buildIndex);
    if (!entry) return {};
    // The path is copied into the returned builder, which therefore does not depend on the entry
    // staying in place if the catalog is reloaded. The outer function looks the index up on each
    // call and returns an empty builder for an unknown one.
    std::filesystem::path file = entry->file;
    return [this, file](Scene& scene) { return BuildFile(file, scene, WakeRoots::Later).ok(); };
  };
}

}  // namespace engine
