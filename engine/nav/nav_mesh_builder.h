#pragma once
// Scene components for the navigation mesh:
//   NavMeshBuilder    builds the scene's mesh (with its settings) when the scene
//                     starts, and clears it when it goes (with its scene);
//   NavMeshModifier   on an object: with ignoreFromBuild, its colliders and its
//                     descendants' are left out of the mesh.

#include "engine/core/component.h"
#include "engine/nav/nav_types.h"

namespace engine {

class ComponentRegistry;
class Engine;
template <typename T>
class FieldSet;

// The navigation components for scene files: NavMeshAgent, NavMeshBuilder, NavMeshModifier.
void RegisterNavComponents(ComponentRegistry& registry);
// Adds the NavMeshSystem before the first frame (agents add it on first use
// anyway; at start-up it is never added from inside another system's hook).
void AddNavSystems(Engine& engine);

class NavMeshBuilder : public Component {
 public:
  NavMeshSettings settings;
  bool built() const { return built_; }
  HOUSE_COMPONENT(NavMeshBuilder)
  static void Describe(FieldSet<NavMeshBuilder>& f);  // scene-file fields: "settings" {agentRadius, ...}

 protected:
  void Start() override;      // after every object of the scene has woken
  void OnDestroy() override;  // the mesh it built goes with it

 private:
  bool built_ = false;
};

class NavMeshModifier : public Component {
 public:
  bool ignoreFromBuild = true;
  HOUSE_COMPONENT(NavMeshModifier)
  static void Describe(FieldSet<NavMeshModifier>& f);
};

}  // namespace engine
