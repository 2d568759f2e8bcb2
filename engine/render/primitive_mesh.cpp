#include "engine/render/primitive_mesh.h"

#include <cmath>

namespace engine {

namespace {

constexpr int kRoundSegments = 24;  // around the Y axis
constexpr int kSphereRings = 16;    // pole to pole

class MeshBuilder {
 public:
  uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.vertices.push_back({position, normal.Normalized(), uv});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  // A triangle turned so that it faces the way its vertices' normals point;
  // degenerate triangles (at the poles) are dropped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_.vertices;
    Vec3 face = Cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (face.LengthSquared() < 1e-12f) return;
    Vec3 normals = v[a].normal + v[b].normal + v[c].normal;
    if (Dot(face, normals) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // corners in order around the quad
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  MeshData Take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

MeshData Box() {
  MeshBuilder b;
  // Each face: its normal and two axes spanning it.
  const Vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    Vec3 n = f[0], u = f[1], v = f[2];
    uint32_t i[4];
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      Vec3 p = n * 0.5f + u * (corners[k].x - 0.5f) + v * (corners[k].y - 0.5f);
      i[k] = b.Vertex(p, n, corners[k]);
    }
    b.Quad(i[0], i[1], i[2], i[3]);
  }
  return b.Take();
}

// A sphere of radius 0.5 whose upper half is lifted by `halfBody` and lower
// half lowered by it: a sphere at 0, a capsule with a cylindrical body between.
MeshData RoundedShape(float halfBody) {
  MeshBuilder b;
  constexpr float r = 0.5f;
  const float totalHeight = 2 * (r + halfBody);
  // Rings from the north pole down; with a body the equator is doubled so the
  // body's wall gets its own straight band.
  std::vector<std::pair<float, float>> rings;  // (latitude in radians, y offset)
  for (int i = 0; i <= kSphereRings; ++i) {
    float lat = kPi * 0.5f - kPi * i / kSphereRings;
    if (halfBody > 0 && i == kSphereRings / 2) {
      rings.emplace_back(lat, halfBody);
      rings.emplace_back(lat, -halfBody);
    } else {
      rings.emplace_back(lat, lat >= 0 ? halfBody : -halfBody);
    }
  }
  std::vector<uint32_t> index;
  for (const auto& [lat, offset] : rings) {
    for (int s = 0; s <= kRoundSegments; ++s) {
      float lon = 2 * kPi * s / kRoundSegments;
      Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      Vec3 p = n * r + Vec3{0, offset, 0};
      index.push_back(b.Vertex(p, n, {float(s) / kRoundSegments, (p.y + totalHeight * 0.5f) / totalHeight}));
    }
  }
  const int stride = kRoundSegments + 1;
  for (size_t ring = 0; ring + 1 < rings.size(); ++ring)
    for (int s = 0; s < kRoundSegments; ++s) {
      uint32_t a = index[ring * stride + s], c = index[ring * stride + s + 1];
      uint32_t d = index[(ring + 1) * stride + s], e = index[(ring + 1) * stride + s + 1];
      b.Quad(a, c, e, d);
    }
  return b.Take();
}

MeshData Cylinder() {
  MeshBuilder b;
  constexpr float r = 0.5f, h = 1.0f;
  for (int s = 0; s < kRoundSegments; ++s) {
    float a0 = 2 * kPi * s / kRoundSegments, a1 = 2 * kPi * (s + 1) / kRoundSegments;
    Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    float u0 = float(s) / kRoundSegments, u1 = float(s + 1) / kRoundSegments;
    b.Quad(b.Vertex(n0 * r + Vec3{0, -h, 0}, n0, {u0, 0}), b.Vertex(n1 * r + Vec3{0, -h, 0}, n1, {u1, 0}),
           b.Vertex(n1 * r + Vec3{0, h, 0}, n1, {u1, 1}), b.Vertex(n0 * r + Vec3{0, h, 0}, n0, {u0, 1}));
    for (float y : {-h, h}) {
      Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
      b.Triangle(b.Vertex({0, y, 0}, n, {0.5f, 0.5f}),
                 b.Vertex(n0 * r + Vec3{0, y, 0}, n, {0.5f + n0.x * 0.5f, 0.5f + n0.z * 0.5f}),
                 b.Vertex(n1 * r + Vec3{0, y, 0}, n, {0.5f + n1.x * 0.5f, 0.5f + n1.z * 0.5f}));
    }
  }
  return b.Take();
}

// A flat square: `half` wide each way along u and v, facing n.
MeshData Flat(Vec3 n, Vec3 u, Vec3 v, float half) {
  MeshBuilder b;
  uint32_t i[4];
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k)
    i[k] = b.Vertex((u * (corners[k].x - 0.5f) + v * (corners[k].y - 0.5f)) * (2 * half), n, corners[k]);
  b.Quad(i[0], i[1], i[2], i[3]);
  return b.Take();
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Box:
      return Box();
    case PrimitiveKind::Sphere:
      return RoundedShape(0.0f);
    case PrimitiveKind::Capsule:
      return RoundedShape(0.5f);
    case PrimitiveKind::Cylinder:
      return Cylinder();
    case PrimitiveKind::Plane:
      return Flat({0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 5.0f);
    case PrimitiveKind::Quad:
      return Flat({0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 0.5f);
  }
  return Box();
}

}  // namespace engine
