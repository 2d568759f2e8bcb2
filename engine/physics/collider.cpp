/*
 * Describes each collider's shape in local terms and derives its world bounds from that. bounds()
 * calls the virtual shape() and applies the transform's scale, rotation and position. HasShape()
 * answers the same question as building a shape and comparing it, so a field added to one must be
 * added to the other.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"

namespace engine {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

Bounds Collider::bounds() const {
  ColliderShape s = shape();
  const Transform& t = transform();
  Vec3 scale = Abs(t.lossyScale());
  // A character capsule ignores its transform's rotation, so its bounds must too.
  bool upright = dynamic_cast<const CharacterController*>(this) != nullptr;
  Quat rot = upright ? Quat::Identity() : t.rotation();
  Vec3 center = t.position() + rot * Scale(s.center, scale);
  Vec3 ax = rot * Vec3::Right(), ay = rot * Vec3::Up(), az = rot * Vec3::Forward();
  // Half sizes of the box enclosing a rotated box: each rotated axis adds its absolute components
  // times its half size. Half sizes (2, 1, 1) turned 45 degrees about Y give x = 0.707 * 2 + 0.707
  // * 1, about 2.12.
  auto boxExtents = [&](Vec3 half) { return Abs(ax) * half.x + Abs(ay) * half.y + Abs(az) * half.z; };
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return {center, boxExtents(Abs(Scale(s.size, scale)) * 0.5f)};
    case ColliderShape::Kind::Sphere: {
      // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 at
      // scale (1, 3, 2) becomes 1.5.
      float r = std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z});
      return {center, {r, r, r}};
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      float sa = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
      // The radius grows with the larger of the two scales across the axis, the height with the
      // scale along it.
      float radial = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
      float r = std::fabs(s.radius) * radial;
      // Distance from the middle to a cap's centre: height 2 and radius 0.5 give 0.5. A height
      // below twice the radius clamps to 0, leaving a sphere.
      float half = std::max(0.0f, std::fabs(s.height) * sa * 0.5f - r);
      Vec3 dir = axis == 0 ? ax : axis == 1 ? ay : az;
      return {center, Abs(dir) * half + Vec3{r, r, r}};
    }
    case ColliderShape::Kind::Mesh: {
      // Without vertices there is nothing to enclose, so the bounds shrink to a point.
      if (!s.mesh || s.mesh->vertices.empty()) return {center, {}};
      Bounds local = s.mesh->localBounds();
      // The signed scale moves an off-centre mesh to its mirrored side, while the extents use the
      // absolute scale to stay non-negative.
      Vec3 localCenter = Scale(local.center, t.lossyScale());
      return {t.position() + rot * localCenter, boxExtents(Abs(Scale(local.extents, scale)))};
    }
  }
  return {center, {}};
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

// Each compares every field its shape() sets; the others keep their defaults in `built`, as
// shape() leaves them.
bool BoxCollider::HasShape(const ColliderShape& b) const {
  return b.kind == ColliderShape::Kind::Box && b.center == center_ && b.size == size_;
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

bool SphereCollider::HasShape(const ColliderShape& b) const {
  return b.kind == ColliderShape::Kind::Sphere && b.center == center_ && b.radius == radius_;
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

bool CapsuleCollider::HasShape(const ColliderShape& b) const {
  return b.kind == ColliderShape::Kind::Capsule && b.center == center_ && b.radius == radius_ && b.height == height_ &&
         b.direction == direction_;
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.mesh = mesh_;
  s.convex = convex_;
  // An assigned mesh wins over the primitive; with neither, the shape's mesh stays null.
  if (!mesh_ && primitive_ != Primitive::None) {
    // Reusing the cached mesh keeps the pointer stable between calls. HasShape compares pointers,
    // so a fresh mesh on each call would make an unchanged collider look changed.
    if (!primitiveMesh_ || madePrimitive_ != primitive_ || madeSize_ != primitiveSize_) {
      Vec3 z = primitiveSize_;
      primitiveMesh_ = primitive_ == Primitive::Quad    ? CollisionMesh::Quad(z.x, z.y)
                       : primitive_ == Primitive::Plane ? CollisionMesh::Plane(z.x, z.z)
                                                       : CollisionMesh::Box(z);
      madePrimitive_ = primitive_;
      madeSize_ = primitiveSize_;
    }
    s.mesh = primitiveMesh_;
  }
  return s;
}

bool MeshCollider::HasShape(const ColliderShape& b) const {
  if (b.kind != ColliderShape::Kind::Mesh || b.convex != convex_) return false;
  // Compares identity, not triangles: two equal meshes in separate objects count as different, and
  // null matches null.
  if (mesh_ || primitive_ == Primitive::None) return b.mesh == mesh_;
  // The built-in mesh as last made; a changed primitive or size makes a new one, never this.
  return primitiveMesh_ && madePrimitive_ == primitive_ && madeSize_ == primitiveSize_ && b.mesh == primitiveMesh_;
}

ColliderShape CharacterController::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  // The controller has no direction field; its capsule stands along Y, and HasShape expects this
  // same constant.
  s.direction = 1;
  return s;
}

bool CharacterController::HasShape(const ColliderShape& b) const {
  return b.kind == ColliderShape::Kind::Capsule && b.center == center_ && b.radius == radius_ && b.height == height_ &&
         b.direction == 1;
}

}  // namespace engine
