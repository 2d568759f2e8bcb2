#pragma once
// TreeBuilder: one build of object descriptions into a scene, used by the
// SceneLoader for a scene file or one template instance. Not for use
// elsewhere; the SceneLoader is the interface.
//
// Two passes, so that every reference can name any object of the build:
//   1. objects and components are created under dormant roots (no lifecycle
//      call runs), ids are recorded per scope (a scene file, or one template
//      instance whose ids are its own);
//   2. every component's fields are read, resolving ids in the scope that
//      wrote them (a template's own fields in the instance's scope, a scene's
//      overrides of them in the scene's scope).
// The caller then wakes the roots, or discards them on error.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetDatabase;
struct BuildLimit;
class Component;
class ComponentRegistry;
class GameObject;
class LayerNames;
class Scene;
class Transform;
struct TemplateSource;

class TreeBuilder {
 public:
  TreeBuilder(const ComponentRegistry& components, const AssetDatabase& assets, const LayerNames& layers,
              Scene& scene);
  ~TreeBuilder();
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  // --- Pass 1: objects and components
  bool BuildScene(const nlohmann::json& document, const std::string& file);  // {"objects": [...]}, each a root
  GameObject* BuildInstance(const TemplateSource& source, Transform* parent);  // one dormant root

  // --- Pass 2: fields and references. References the build leaves null are recorded as misses of
  // the scene's engine, their file named without `dataFolderLabel` ("<data folder>/"), unless the
  // build is only a check of the files.
  enum class Misses { Record, Skip };
  bool ReadFields(std::string_view dataFolderLabel = {}, Misses misses = Misses::Record);

  // --- End
  void WakeRoots();     // the lifecycle starts (Awake, OnEnable) root by root
  void DiscardRoots();  // destroys everything built; no lifecycle call has run
  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::string& error() const { return error_; }

 private:
  struct Scope;
  struct PendingFields;

  GameObject* BuildObject(const nlohmann::json& desc, Transform* parent, const std::string& file,
                          const std::string& path, Scope& scope, bool root, int depth);
  GameObject* BuildTemplate(const TemplateSource& source, Transform* parent, const std::string& path, bool root,
                            int depth, Scope*& instanceScope);
  bool ApplyBody(GameObject& object, const nlohmann::json& desc, const std::string& file, const std::string& path,
                 Scope& scope, bool mergeComponents, int depth);
  bool ApplyProperties(GameObject& object, const nlohmann::json& desc, const std::string& location, Scope& scope);
  bool AddComponents(GameObject& object, const nlohmann::json& list, const std::string& location,
                     const std::string& site, Scope& scope, bool mergeComponents);
  bool AddChildren(GameObject& object, const nlohmann::json& list, const std::string& file, const std::string& path,
                   const std::string& location, Scope& scope, int depth);
  bool ApplyOverrides(const nlohmann::json& overrides, const std::string& file, const std::string& location,
                      const Scope& instanceScope, Scope& scope, int depth);
  bool Fail(std::string message);

  const ComponentRegistry& components_;
  const AssetDatabase& assets_;
  const LayerNames& layers_;
  Scene& scene_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<PendingFields> pending_;
  std::unordered_map<const GameObject*, std::string> paths_;  // object -> "Root/child" path, for messages
  std::vector<std::string> templateStack_;                     // templates being built, to catch cycles
  std::vector<GameObject*> roots_;
  size_t objectCount_ = 0;  // objects created, nested templates included
  std::unordered_map<const BuildLimit*, size_t> limited_;  // components of a limited kind created, by limit
  std::string error_;
};

}  // namespace engine
