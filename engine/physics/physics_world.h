#pragma once
// PhysicsWorld: the engine's physics system, on Bullet. Each fixed step
// (50 Hz of game time) it
//   1. reads every collider's shape and pose and every body's settings
//      (static and kinematic colliders follow their transforms; a dynamic
//      body whose transform was moved by other code is teleported there),
//   2. steps the simulation with gravity,
//   3. writes the dynamic bodies' poses back to their transforms,
//   4. calls trigger and collision Enter/Stay/Exit on ICollisionListener
//      components of both objects of each pair, pairs ordered by collider id;
// then the engine runs FixedUpdate. Queries (rays, casts, overlaps) see the
// colliders as they were at the last step or at the first query of the
// frame; SyncTransforms() (or autoSyncTransforms) makes them see later moves.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
struct PhysicsWorldImpl;

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  static PhysicsWorld& Of(Engine& engine);  // the engine's world, added on first use

  // Settings.
  Vec3 gravity() const;
  void SetGravity(Vec3 gravity);            // (0, -9.81, 0) to start with
  bool queriesHitTriggers = true;           // what QueryTriggerInteraction::UseGlobal means
  bool autoSyncTransforms = false;          // sync every collider before every query
  PhysicsLayers& layers() { return layers_; }
  const PhysicsLayers& layers() const { return layers_; }

  // Rays: the nearest hit, or every collider hit (nearest first, one hit per collider).
  // Directions need not be unit length; distances are at most 10 km.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                    LayerMask layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                     LayerMask layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Convex sweeps: the first collider the moving shape touches (colliders it
  // overlaps at the start are not reported); distance is how far it moved.
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                       float maxDistance = kInfiniteDistance,
                                       LayerMask layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::optional<RaycastHit> BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation = Quat::Identity(),
                                    float maxDistance = kInfiniteDistance,
                                    LayerMask layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Overlaps: every collider touching or inside the volume, in collider id order.
  std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask layerMask = kAllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation = Quat::Identity(),
                                        LayerMask layerMask = kAllLayers,
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Layer collision matrix (forwarded to layers(); pairs are re-filtered at the next step).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) { layers_.IgnoreLayerCollision(layerA, layerB, ignore); }
  bool GetIgnoreLayerCollision(int layerA, int layerB) const { return layers_.GetIgnoreLayerCollision(layerA, layerB); }

  // Pushes every collider's current transform and shape into the simulation now.
  void SyncTransforms();

  // Counts, for tests and statistics.
  size_t colliderCount() const;
  size_t bodyCount() const;
  size_t touchingPairCount() const;          // trigger and collision pairs after the last step

  // Engine hooks.
  void FixedStep(Engine& engine, float fixedDeltaTime) override;

  Engine& engine() const { return engine_; }
  PhysicsWorldImpl& impl() const { return *impl_; }  // for the physics module's own classes

 private:
  Engine& engine_;
  PhysicsLayers layers_;
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
