#pragma once
// SceneLoader: builds scene files and templates (prefabs) into scenes.
//
// A scene file is {"objects": [object, ...]}; an object is
//   {"id": "player", "name": "Player", "tag": "Player", "layer": 0 or "UI",
//    "active": true, "position": [x, y, z], "rotation": [x, y, z] (Euler degrees),
//    "scale": [x, y, z], "children": [object, ...],
//    "components": [{"type": "Mover", "enabled": true, "fields": {...}}, ...]}
// or an instance of a template:
//   {"id": "frontDoor", "template": "door", "position": [...],
//    "components": [...],                 // same type as one the template has: changes its fields; else added
//    "children": [...],                   // added under the instance
//    "overrides": {"handle": {...}}}      // changes to the template's object with that (local) id
// (docs/data-format.md has the whole format.)
//
// Every object is created dormant and every reference resolved before the
// first Awake, so a component may use what its fields name in Awake. Ids
// are unique in their file; a template's ids belong to one instance. On any
// error the built objects are destroyed (no lifecycle call has run on them),
// the error — naming file, object, component and field — is logged and
// returned, and the scene is as it was.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/layer_names.h"
#include "engine/assets/load_result.h"
#include "engine/core/engine.h"

namespace engine {

class AssetDatabase;
class ComponentRegistry;
class GameObject;
class Scene;
class SceneCatalog;
class Transform;

// Whether the loader wakes what it built, or leaves that to the engine (a scene load wakes the new
// scene's roots after unloading the old one).
enum class WakeRoots { Now, Later };

class SceneLoader {
 public:
  SceneLoader(const ComponentRegistry& components, const AssetDatabase& assets);

  // --- Layers by name (for "layer": "UI")
  void SetLayerNames(LayerNames names) { layers_ = std::move(names); }
  const LayerNames& layerNames() const { return layers_; }

  // --- The data folder the files come from: references they leave null are recorded as misses
  // named by the file's path inside it ("templates/player.json"), the same on every machine
  void SetDataFolder(const std::filesystem::path& folder);

  // --- Scenes: every object of the file becomes a root of `scene`
  LoadResult BuildFile(const std::filesystem::path& file, Scene& scene, WakeRoots wake = WakeRoots::Now) const;
  LoadResult BuildText(std::string_view fileLabel, std::string_view text, Scene& scene,
                       WakeRoots wake = WakeRoots::Now) const;
  LoadResult Build(std::string_view fileLabel, const nlohmann::json& document, Scene& scene,
                   WakeRoots wake = WakeRoots::Now) const;

  // --- Templates: a new instance, woken at once (so inactive if the parent is); null on error (logged)
  GameObject* Instantiate(std::string_view templateId, Transform& parent) const;
  GameObject* Instantiate(std::string_view templateId, Scene& scene) const;  // as a new root
  LoadResult TryInstantiate(std::string_view templateId, Scene& scene, Transform* parent, GameObject*& instance) const;

  // --- Checks at load: every template and scene file is built into a scratch scene of `engine` and
  // thrown away (nothing wakes, no miss is recorded), so a file that nothing has loaded yet still
  // fails the load with its file and field. The error is logged.
  LoadResult CheckTemplates(Engine& engine) const;
  LoadResult CheckScenes(const SceneCatalog& catalog, Engine& engine) const;

  // --- What the game asks of a whole scene (its days against the objects it holds): run by CheckScenes
  // on each scene file's built, unwoken roots before they are thrown away; the first failure fails the load.
  using SceneCheck = std::function<LoadResult(std::string_view fileLabel, std::span<GameObject* const> roots)>;
  void AddSceneCheck(SceneCheck check) { sceneChecks_.push_back(std::move(check)); }

  // --- The engine's scene source: build index -> the catalog's file. The builders refer to this
  // loader and the catalog, which must outlive the engine's use of them.
  SceneSource SourceFor(const SceneCatalog& catalog) const;

 private:
  LoadResult BuildDocument(std::string_view fileLabel, const nlohmann::json& document, Scene& scene, WakeRoots wake,
                           bool checkOnly) const;

  const ComponentRegistry& components_;
  const AssetDatabase& assets_;
  LayerNames layers_;
  std::vector<SceneCheck> sceneChecks_;
  std::string dataFolderLabel_;  // "<folder>/", cut from the files' labels in the record of misses
};

}  // namespace engine
