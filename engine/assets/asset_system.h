#pragma once
// AssetSystem: the data side of the engine, owned by the Engine and reached
// from components with `engine().GetSystem<AssetSystem>()`. It holds the
// component registry, the asset database (with templates and resources),
// the scene list and the loader, and makes the engine load scenes from it.
//
//   auto& data = engine.AddSystem<engine::AssetSystem>(engine);
//   RegisterGameComponents(data.components());
//   data.assets().RegisterType<DayData>("DayData");
//   if (!data.Load("data")) return 1;      // logged; names file, object and field
//   engine.LoadSceneNow(0);

#include <filesystem>
#include <string_view>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/load_result.h"
#include "engine/assets/scene_catalog.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/engine.h"

namespace engine {

class AssetSystem : public EngineSystem {
 public:
  explicit AssetSystem(Engine& engine);

  // --- Types (register every component and asset type before Load)
  ComponentRegistry& components() { return components_; }
  const ComponentRegistry& components() const { return components_; }
  AssetDatabase& assets() { return assets_; }
  const AssetDatabase& assets() const { return assets_; }

  // --- Loading. With a cache folder, Load keeps there the stamp of data whose checks passed, and
  // skips the checks while the data and the program stay the same.
  void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  // data/layers.json (optional), data/scenes/scenes.json (optional), then templates,
  // assets and resources. On success the engine loads scenes from the list. The error is logged.
  LoadResult Load(const std::filesystem::path& dataDir);
  // A check of every scene file, run by Load on the file's built objects (SceneLoader::AddSceneCheck).
  void AddSceneCheck(SceneLoader::SceneCheck check) { loader_.AddSceneCheck(std::move(check)); }
  const SceneCatalog& scenes() const { return scenes_; }
  const SceneLoader& loader() const { return loader_; }

  // --- Run time
  // A new instance of a template under `parent`, or as a root of the active scene; null on error (logged).
  GameObject* Instantiate(std::string_view templateId, Transform* parent = nullptr);
  template <typename T>
  const T* Get(std::string_view id) const {
    return assets_.Get<T>(id);
  }

 private:
  Engine& engine_;
  ComponentRegistry components_;
  AssetDatabase assets_;
  SceneCatalog scenes_;
  SceneLoader loader_;
  std::filesystem::path cacheFolder_;
};

}  // namespace engine
