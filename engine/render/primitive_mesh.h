#pragma once
// The triangle meshes of the primitive shapes (mesh_renderer.h gives their
// unit sizes), built on the CPU once and uploaded by the scene renderer.
//
// Faces: every triangle (a, b, c) has Cross(b - a, c - a) pointing out of the
// shape, which in our left-handed world is clockwise seen from outside: the
// renderer culls with glFrontFace(GL_CW). The Plane and the Quad have one side.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/world/mesh_renderer.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;  // unit, outward
  Vec2 uv;      // texture coordinate, 0..1
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, three per face
  size_t triangleCount() const { return indices.size() / 3; }
};

// The unit mesh of a primitive shape.
MeshData BuildPrimitiveMesh(PrimitiveKind kind);

}  // namespace engine
