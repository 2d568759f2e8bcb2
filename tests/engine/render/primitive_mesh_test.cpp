/*
 * Builds the mesh of each listed primitive and checks its geometry: bounds, unit normals, texture
 * coordinates, index range and winding. Winding is tested first in object space, through the cross
 * product of each triangle's edges, and then for the box after projection through a real camera.
 * Both views must agree, since a triangle wound the wrong way would be culled.
 */
#include "engine/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

struct ShapeCase {
  PrimitiveKind kind;
  bool closed;  // a solid (every triangle faces away from the centre), not a one-sided sheet
};

const ShapeCase kShapes[] = {
    {PrimitiveKind::Box, true},      {PrimitiveKind::Sphere, true}, {PrimitiveKind::Capsule, true},
    {PrimitiveKind::Cylinder, true}, {PrimitiveKind::Plane, false}, {PrimitiveKind::Quad, false},
};

// Cross product of two edges, left unnormalised: its direction follows the index order, so
// swapping two indices flips it, and its length is twice the triangle's area, so zero means a
// degenerate triangle.
Vec3 FaceNormal(const MeshData& mesh, size_t triangle) {
  const Vec3& a = mesh.vertices[mesh.indices[triangle * 3]].position;
  const Vec3& b = mesh.vertices[mesh.indices[triangle * 3 + 1]].position;
  const Vec3& c = mesh.vertices[mesh.indices[triangle * 3 + 2]].position;
  return Cross(b - a, c - a);
}

Vec3 Centroid(const MeshData& mesh, size_t triangle) {
  Vec3 sum;
  for (int k = 0; k < 3; ++k) sum += mesh.vertices[mesh.indices[triangle * 3 + k]].position;
  return sum / 3.0f;
}

TEST(PrimitiveMesh, FillsExactlyTheShapesUnitBounds) {
  for (const ShapeCase& shape : kShapes) {
    SCOPED_TRACE(EnumName(shape.kind));
    MeshData mesh = BuildPrimitiveMesh(shape.kind);
    ASSERT_GT(mesh.triangleCount(), 0u);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex replaces both corners.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : mesh.vertices) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
      EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
      EXPECT_TRUE(v.uv.x >= -1e-5f && v.uv.x <= 1 + 1e-5f && v.uv.y >= -1e-5f && v.uv.y <= 1 + 1e-5f);
    }
    // Stops at the first bad index, as an index equal to the vertex count is already out of range.
    for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    Bounds expected = PrimitiveLocalBounds(shape.kind);
    // Comparing the extremes for near equality catches a shape that is too small as well as one
    // that sticks out.
    EXPECT_TRUE(ApproxEqual(lo, expected.min(), 1e-4f)) << lo.x << " " << lo.y << " " << lo.z;
    EXPECT_TRUE(ApproxEqual(hi, expected.max(), 1e-4f)) << hi.x << " " << hi.y << " " << hi.z;
  }
}

TEST(PrimitiveMesh, EveryTriangleFacesOutward) {
  for (const ShapeCase& shape : kShapes) {
    SCOPED_TRACE(EnumName(shape.kind));
    MeshData mesh = BuildPrimitiveMesh(shape.kind);
    for (size_t t = 0; t < mesh.triangleCount(); ++t) {
      Vec3 face = FaceNormal(mesh, t);
      ASSERT_GT(face.Length(), 0.0f) << "degenerate triangle " << t;
      // Agrees with the normals the lighting uses ...
      const MeshVertex& first = mesh.vertices[mesh.indices[t * 3]];
      // A positive dot product only asks for less than 90 degrees between the two, which leaves
      // room for smooth normals on curved shapes that differ from the flat face.
      EXPECT_GT(Dot(face, first.normal), 0.0f) << "triangle " << t;
      // ... and, for solids, points away from the inside.
      if (shape.closed) {
        // The shapes are centred on the origin, so the centroid itself serves as the direction
        // from the inside outwards. A flat sheet through the origin has no such direction, hence
        // the closed flag.
        EXPECT_GT(Dot(face, Centroid(mesh, t)), 0.0f) << "triangle " << t;
      }
    }
  }
}

TEST(PrimitiveMesh, OneSidedShapesFaceTheWayTheirHeaderSays) {
  const struct {
    PrimitiveKind kind;
    Vec3 facing;
  } cases[] = {{PrimitiveKind::Plane, {0, 1, 0}}, {PrimitiveKind::Quad, {0, 0, -1}}};
  for (const auto& c : cases) {
    MeshData mesh = BuildPrimitiveMesh(c.kind);
    for (size_t t = 0; t < mesh.triangleCount(); ++t) EXPECT_GT(Dot(FaceNormal(mesh, t), c.facing), 0.0f);
  }
}

// The renderer culls back faces with glFrontFace(GL_CW): the faces a camera
// sees must come out clockwise in normalised device coordinates, through the
// camera's own matrices, wherever the camera stands.
TEST(PrimitiveMesh, FacesTowardsACameraAreClockwiseOnScreen) {
  Engine engine;
  Screen::Of(engine).SetSize({540, 960});
  Camera& camera = engine.CreateObject("Cam").AddComponent<Camera>();
  const Vec3 eyes[] = {{0, 0, -5}, {4, 3, 2}, {-3, -2, 4}, {0.5f, 6, 0.1f}};
  MeshData mesh = BuildPrimitiveMesh(PrimitiveKind::Box);
  for (Vec3 eye : eyes) {
    camera.transform().SetPosition(eye);
    // Turning comes after moving, because the direction to the origin depends on where the camera
    // stands.
    camera.transform().LookAt(Vec3::Zero());
    Mat4 viewProjection = camera.viewProjectionMatrix();
    int seen = 0;
    for (size_t t = 0; t < mesh.triangleCount(); ++t) {
      // The triangle faces the camera when the eye lies on the side its normal points to.
      // Measuring from the centroid rather than using one view direction keeps this right under
      // perspective.
      bool facing = Dot(FaceNormal(mesh, t), eye - Centroid(mesh, t)) > 0;
      if (!facing) continue;
      Vec3 p[3];
      for (int k = 0; k < 3; ++k) p[k] = viewProjection.MultiplyPoint(mesh.vertices[mesh.indices[t * 3 + k]].position);
      // Twice the signed area with y pointing up, negative for clockwise. For (0,0), (0,1), (1,0)
      // it is 0 * 0 - 1 * 1 = -1.
      float signedArea = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
      EXPECT_LT(signedArea, 0.0f) << "eye " << eye.x << "," << eye.y << "," << eye.z << " triangle " << t;
      ++seen;
    }
    // Without this, a camera that saw no faces at all would pass.
    EXPECT_GT(seen, 0);
  }
}

}  // namespace
}  // namespace engine
