#pragma once
// CollisionMesh: triangles for a MeshCollider, in the collider's local space,
// with optional per-vertex texture coordinates (rays on the mesh report the
// interpolated coordinate). Shared between colliders by shared_ptr.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/bounds.h"

namespace engine {

struct CollisionMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  std::vector<Vec2> uvs;          // empty, or one per vertex

  size_t triangleCount() const { return indices.size() / 3; }
  bool hasUVs() const { return !uvs.empty() && uvs.size() == vertices.size(); }
  Bounds localBounds() const;
  // False (logged with `owner`) when an index is out of range or the counts do not fit.
  bool Validate(std::string_view owner) const;

  // A width x height rectangle in the XY plane, centred, facing -Z (seen from
  // a camera looking along +Z); UV (0,0) at the bottom left, (1,1) at the top right.
  static std::shared_ptr<const CollisionMesh> Quad(float width = 1.0f, float height = 1.0f);
  // A width x depth rectangle in the XZ plane, centred, facing +Y, split into
  // segments x segments cells; UV (0,0) at (-x,-z), (1,1) at (+x,+z).
  static std::shared_ptr<const CollisionMesh> Plane(float width = 10.0f, float depth = 10.0f, int segments = 1);
  // A box of `size` centred at the origin, faces facing out, each face UV'd 0..1.
  static std::shared_ptr<const CollisionMesh> Box(Vec3 size = Vec3::One());
};

}  // namespace engine
