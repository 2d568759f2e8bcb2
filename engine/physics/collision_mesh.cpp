/*
 * Builds triangle meshes for colliders and checks mesh data for consistency. Each builder fills a
 * new mesh and returns it as a pointer to const, so colliders can share one without changing it.
 * Triangles are wound so that (b - a) x (c - a) points out of the facing side. The builders do not
 * run Validate themselves.
 */
#include "engine/physics/collision_mesh.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Bounds CollisionMesh::localBounds() const {
  if (vertices.empty()) return {};
  // Seeded from the first vertex, not from zero, so a mesh lying away from the origin does not get
  // the origin in its bounds.
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  return Bounds::FromMinMax(lo, hi);
}

bool CollisionMesh::Validate(std::string_view owner) const {
  if (indices.size() % 3 != 0) {
    LogError("{}: collision mesh has {} indices, not a multiple of 3", owner, indices.size());
    return false;
  }
  // With 4 vertices the last good index is 3. An empty mesh passes every check.
  for (uint32_t i : indices)
    if (i >= vertices.size()) {
      LogError("{}: collision mesh index {} is out of range ({} vertices)", owner, i, vertices.size());
      return false;
    }
  if (!uvs.empty() && uvs.size() != vertices.size()) {
    LogError("{}: collision mesh has {} UVs for {} vertices", owner, uvs.size(), vertices.size());
    return false;
  }
  return true;
}

std::shared_ptr<const CollisionMesh> CollisionMesh::Quad(float width, float height) {
  auto mesh = std::make_shared<CollisionMesh>();
  float w = width * 0.5f, h = height * 0.5f;
  mesh->vertices = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  return mesh;
}

std::shared_ptr<const CollisionMesh> CollisionMesh::Plane(float width, float depth, int segments) {
  auto mesh = std::make_shared<CollisionMesh>();
  // Zero or negative counts become one cell, which keeps the divisions by n defined.
  int n = std::max(1, segments);
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = float(i) / float(n), v = float(j) / float(n);
      mesh->vertices.push_back({(u - 0.5f) * width, 0, (v - 0.5f) * depth});
      mesh->uvs.push_back({u, v});
    }
  // A row holds n + 1 vertices: with n = 2, at(1, 1) is 1 * 3 + 1 = 4, the middle of nine.
  auto at = [n](int i, int j) { return uint32_t(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // (b - a) x (c - a) points up (+Y).
      mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  return mesh;
}

std::shared_ptr<const CollisionMesh> CollisionMesh::Box(Vec3 size) {
  auto mesh = std::make_shared<CollisionMesh>();
  Vec3 h = size * 0.5f;
  // Each face: its normal axis and two in-plane axes (u, v).
  struct Face { Vec3 n, u, v; };
  // v x u equals n in every row. The index order below relies on it: swapping u and v would turn
  // that face inward.
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    auto base = uint32_t(mesh->vertices.size());
    for (int k = 0; k < 4; ++k) {
      float su = (k == 1 || k == 2) ? 1.0f : -1.0f, sv = (k >= 2) ? 1.0f : -1.0f;
      // A corner of the cube from -1 to 1, then scaled by the half size: for size (2, 4, 6) the
      // first +X corner (1, -1, -1) becomes (1, -2, -3).
      Vec3 p = f.n + f.u * su + f.v * sv;
      mesh->vertices.push_back(Scale(p, h));
      mesh->uvs.push_back({su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
    }
    mesh->indices.insert(mesh->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  return mesh;
}

}  // namespace engine
