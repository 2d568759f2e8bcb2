#pragma once
// NavMeshSystem: the navigation mesh (Recast, one tile) and the crowd of
// agents walking on it (Detour). Geometry: every enabled, solid, static
// collider of the active scene on settings.layerMask, except colliders on an
// object that (or whose ancestor) carries a NavMeshAgent, a CharacterController
// or a NavMeshModifier with ignoreFromBuild. Build() makes the mesh on request;
// a NavMeshBuilder component builds it when its scene starts (or takes the one
// kept in the cache folder, built from the same geometry). Agents move
// after Update by the frame's game time (time scale 0 stops them).

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/nav/nav_types.h"

namespace engine {

class NavMeshAgent;
struct NavMeshImpl;

class NavMeshSystem : public EngineSystem {
 public:
  explicit NavMeshSystem(Engine& engine);
  ~NavMeshSystem() override;
  static NavMeshSystem& Of(Engine& engine);  // the engine's system, added on first use

  // Building.
  // Where built meshes are kept (the profile folder); without one every build is made afresh. A
  // kept mesh is used when the scene's geometry and the settings are those it was built from.
  void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  bool Build();                                    // with the current settings
  bool Build(const NavMeshSettings& settings);     // false (logged) when no walkable mesh comes out
  void Clear();                                    // no mesh; agents leave it
  bool isBuilt() const;
  bool builtFromCache() const { return fromCache_; }  // the last build took the kept mesh
  const NavMeshSettings& settings() const { return settings_; }
  size_t polygonCount() const;

  // Queries.
  std::optional<NavMeshHit> SamplePosition(Vec3 point, float maxDistance) const;  // nearest mesh point
  NavPath CalculatePath(Vec3 from, Vec3 to) const;

  // Engine hooks.
  void AfterUpdate(Engine& engine) override;

  Engine& engine() const { return engine_; }
  NavMeshImpl& impl() const { return *impl_; }  // for the navigation module's own classes

 private:
  Engine& engine_;
  NavMeshSettings settings_;
  std::filesystem::path cacheFolder_;
  bool fromCache_ = false;
  std::unique_ptr<NavMeshImpl> impl_;
};

}  // namespace engine
