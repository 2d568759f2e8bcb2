#pragma once
// The small value types of the physics layer: layer masks, query options,
// force modes, body constraints, character flags, ray hits and collisions.

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;
class Rigidbody;

// Layers and masks: bit n of a mask stands for layer n (0..31).
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr int kIgnoreRaycastLayer = 2;
constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction : uint8_t {
  UseGlobal,  // PhysicsWorld::queriesHitTriggers decides (true unless changed)
  Ignore,     // triggers are never hit
  Collide,    // triggers are hit like solid colliders
};

// How Rigidbody::AddForce and AddTorque read their vector.
enum class ForceMode : uint8_t {
  Force,           // continuous, mass-dependent (newtons), over the next step
  Acceleration,    // continuous, ignores mass, over the next step
  Impulse,         // instant, mass-dependent (newton seconds)
  VelocityChange,  // instant, ignores mass
};

// Axes a rigid body may not move along or turn about (world axes); combine with |.
enum class RigidbodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint8_t(a) | uint8_t(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (uint8_t(set) & uint8_t(flag)) == uint8_t(flag);
}

// How a fast body is kept from passing through thin colliders.
enum class CollisionDetectionMode : uint8_t {
  Discrete,    // one test per step
  Continuous,  // swept test for bodies that move more than their own size in a step
};

// What a character capsule's last move touched; combine with |.
enum class CollisionFlags : uint8_t {
  None = 0,
  Sides = 1 << 0,  // a wall or an obstacle beside it
  Above = 1 << 1,  // a ceiling
  Below = 1 << 2,  // the ground
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(uint8_t(a) | uint8_t(b)); }
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) { return (uint8_t(set) & uint8_t(flag)) != 0; }

// One hit of a ray, a sweep or a collider ray test.
struct RaycastHit {
  Ref<Collider> collider;        // what was hit
  Ref<Rigidbody> rigidbody;      // the body the collider belongs to; empty for a static collider
  Ref<GameObject> gameObject;    // the collider's object
  Vec3 point;                    // world point of the hit
  Vec3 normal;                   // surface normal at the hit, facing the ray
  float distance = 0;            // from the origin along the direction
  Vec2 textureCoord;             // interpolated UV on a mesh collider with UVs, else (0, 0)
  int triangleIndex = -1;        // hit triangle of a mesh collider, else -1
};

// One point of contact between two colliders.
struct ContactPoint {
  Vec3 point;       // world point between the two surfaces
  Vec3 normal;      // points from the other collider toward the receiver
  float separation; // negative while the colliders overlap
};

// What a collision callback receives: the other side and how they touch.
struct Collision {
  Ref<Collider> collider;       // the other collider
  Ref<Rigidbody> rigidbody;     // its body; empty for a static collider
  Ref<GameObject> gameObject;   // its object
  Vec3 relativeVelocity;        // the other's velocity minus the receiver's, before the step
  std::array<ContactPoint, 4> contacts{};
  int contactCount = 0;         // 0 in exit callbacks

  // The other object's tag; empty once it is gone.
  std::string_view tag() const { return gameObject ? std::string_view(gameObject->tag()) : std::string_view(); }
  bool CompareTag(std::string_view t) const { return gameObject && gameObject->CompareTag(t); }
  // The first contact point (the zero point when there is none).
  ContactPoint contact() const { return contactCount > 0 ? contacts[0] : ContactPoint{}; }
};

}  // namespace engine
