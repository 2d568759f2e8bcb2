#pragma once
// Colliders: the shapes the physics world knows. A collider without a
// Rigidbody on its object or an ancestor is static (moving its transform
// moves it); with one it moves with that body. Shape fields may be changed
// at any time through their setters, which tell the world; it rebuilds what
// changed before the next step or query.
//
//   BoxCollider       center, size
//   SphereCollider    center, radius
//   CapsuleCollider   center, radius, height (end to end), direction (0 X, 1 Y, 2 Z)
//   MeshCollider      mesh (triangles, optional UVs), convex
// The transform's scale scales every shape.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/build_limit.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/bounds.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
template <typename T>
class FieldSet;
struct PhysicsWorldImpl;
struct ColliderRecord;

// A collider's shape as the physics world reads it.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center;                                  // local offset from the transform
  Vec3 size = Vec3::One();                      // box
  float radius = 0.5f;                          // sphere, capsule
  float height = 2.0f;                          // capsule, end to end
  int direction = 1;                            // capsule axis: 0 X, 1 Y, 2 Z
  std::shared_ptr<const CollisionMesh> mesh;    // mesh
  bool convex = false;                          // mesh: use its convex hull
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  // Colliders that touch are paired by the broad phase: thousands in one place cost seconds.
  static constexpr BuildLimit kBuildLimit{"colliders", 1024};
  ~Collider() override;

  // Behaviour: a trigger reports overlaps (OnTrigger*) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { Assign(isTrigger_, trigger); }

  // Shape and place.
  virtual ColliderShape shape() const = 0;
  // Whether shape() would give `built`, read from the fields without making a description
  // (the world asks this of a collider whose fields or transform changed).
  virtual bool HasShape(const ColliderShape& built) const = 0;
  Bounds bounds() const;                      // world axis-aligned bounds from the transform
  Rigidbody* attachedRigidbody() const;       // the body it moves with; null when static
  uint32_t colliderId() const { return id_; } // stable id (0 until first enabled), orders pairs

  // Queries against this collider alone (its layer and trigger flag do not matter).
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance) const;

  static void Describe(FieldSet<Collider>& f);  // scene-file fields (and of each collider below)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Sets a field the built shape depends on; a new value is news for the world's next sync.
  template <typename T>
  void Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    FieldsChanged();
  }

 private:
  friend struct PhysicsWorldImpl;
  void FieldsChanged();
  PhysicsWorld* world_ = nullptr;     // set while registered
  ColliderRecord* record_ = nullptr;  // the world's bookkeeping while registered
  uint32_t id_ = 0;
  bool isTrigger_ = false;
};

class BoxCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) { Assign(center_, center); }
  Vec3 size() const { return size_; }
  void SetSize(Vec3 size) { Assign(size_, size); }
  ColliderShape shape() const override;
  bool HasShape(const ColliderShape& built) const override;
  HOUSE_COMPONENT(BoxCollider)
  static void Describe(FieldSet<BoxCollider>& f);

 private:
  Vec3 center_;
  Vec3 size_ = Vec3::One();
};

class SphereCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) { Assign(center_, center); }
  float radius() const { return radius_; }
  void SetRadius(float radius) { Assign(radius_, radius); }
  ColliderShape shape() const override;
  bool HasShape(const ColliderShape& built) const override;
  HOUSE_COMPONENT(SphereCollider)
  static void Describe(FieldSet<SphereCollider>& f);

 private:
  Vec3 center_;
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center) { Assign(center_, center); }
  float radius() const { return radius_; }
  void SetRadius(float radius) { Assign(radius_, radius); }
  float height() const { return height_; }  // end to end, at least 2 * radius
  void SetHeight(float height) { Assign(height_, height); }
  int direction() const { return direction_; }  // 0 X, 1 Y, 2 Z
  void SetDirection(int direction) { Assign(direction_, direction); }
  ColliderShape shape() const override;
  bool HasShape(const ColliderShape& built) const override;
  HOUSE_COMPONENT(CapsuleCollider)
  static void Describe(FieldSet<CapsuleCollider>& f);

 private:
  Vec3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

class MeshCollider : public Collider {
 public:
  // The triangles: `mesh` when set, else a built-in shape (what scene files use).
  enum class Primitive : uint8_t { None, Quad, Plane, Box };
  const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh) { Assign(mesh_, mesh); }
  Primitive primitive() const { return primitive_; }
  void SetPrimitive(Primitive primitive) { Assign(primitive_, primitive); }
  Vec3 primitiveSize() const { return primitiveSize_; }  // quad: x by y; plane: x by z; box: x, y, z
  void SetPrimitiveSize(Vec3 size) { Assign(primitiveSize_, size); }
  // Use the mesh's convex hull. A solid mesh collider on a rigid body always
  // does; only triangle meshes (not hulls) report texture coordinates.
  bool convex() const { return convex_; }
  void SetConvex(bool convex) { Assign(convex_, convex); }
  ColliderShape shape() const override;
  bool HasShape(const ColliderShape& built) const override;
  HOUSE_COMPONENT(MeshCollider)
  static void Describe(FieldSet<MeshCollider>& f);

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  Primitive primitive_ = Primitive::None;
  Vec3 primitiveSize_ = Vec3::One();
  bool convex_ = false;
  // The built-in mesh, made once per primitive and size.
  mutable std::shared_ptr<const CollisionMesh> primitiveMesh_;
  mutable Primitive madePrimitive_ = Primitive::None;
  mutable Vec3 madeSize_;
};

}  // namespace engine
