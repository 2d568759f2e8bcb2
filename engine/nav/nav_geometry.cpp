// Walkable-world triangles from the static colliders of a scene.

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_impl.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

// Appends a triangle wound so that (b - a) x (c - a) points away from `inside`.
void AddOutward(NavGeometry& g, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  Vec3 n = Cross(b - a, c - a);
  // Drops triangles with almost no area, such as half of each quad at a sphere's poles, where a
  // whole ring shrinks to one point.
  if (n.LengthSquared() < 1e-14f) return;
  // Tested on world points, so a mirroring scale cannot leave a face turned inward. This needs a
  // convex shape with `inside` within it: a box top whose normal came out downward gives a
  // negative dot, and b and c swap.
  if (Dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  int i = g.Add(a), j = g.Add(b), k = g.Add(c);
  g.triangles.insert(g.triangles.end(), {i, j, k});
}

// Walks from the object up to the root, so an agent or an ignoring modifier on a parent also
// leaves out the colliders below it.
bool LeftOut(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (o.GetComponent<NavMeshAgent>()) return true;
    if (auto* m = o.GetComponent<NavMeshModifier>(); m && m->ignoreFromBuild) return true;
  }
  return false;
}

void AddCollider(NavGeometry& g, const Collider& collider) {
  ColliderShape s = collider.shape();
  const Transform& t = collider.transform();
  Vec3 pos = t.position();
  Quat rot = t.rotation();
  Vec3 scale = t.lossyScale();
  auto world = [&](Vec3 local) { return pos + rot * Scale(local, scale); };
  Vec3 centre = world(s.center);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 h = s.size * 0.5f;
      Vec3 v[8];
      // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
      for (int i = 0; i < 8; ++i)
        v[i] = world(s.center + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
      // Each row goes round its face, so cutting from the first corner to the third covers it with
      // two triangles.
      const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
      for (const auto& f : faces) {
        AddOutward(g, v[f[0]], v[f[1]], v[f[2]], centre);
        AddOutward(g, v[f[0]], v[f[2]], v[f[3]], centre);
      }
      return;
    }
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule: {
      // Latitude-longitude rings; a capsule's hemispheres are pulled apart along its axis.
      bool capsule = s.kind == ColliderShape::Kind::Capsule;
      int axis = capsule ? std::clamp(s.direction, 0, 2) : 1;
      float r = s.radius;
      // Half the cylinder's length: height 2 and radius 0.5 give 0.5. A capsule shorter than its
      // two caps becomes a sphere.
      float half = capsule ? std::max(0.0f, s.height * 0.5f - r) : 0.0f;
      auto axisVec = [](int a, float x, float y, float z) {  // (x, y, z) with y along the axis
        return a == 0 ? Vec3{y, x, z} : a == 1 ? Vec3{x, y, z} : Vec3{x, z, y};
      };
      constexpr int kStacks = 8, kSlices = 12;
      std::vector<Vec3> ring;
      std::vector<std::vector<Vec3>> rings;
      for (int i = 0; i <= kStacks; ++i) {
        float phi = kPi * float(i) / kStacks;  // from the top pole down
        // The middle ring (i = 4) counts as upper, so a capsule needs the extra ring below to give
        // its cylinder straight sides.
        float y = std::cos(phi) * r + (i <= kStacks / 2 ? half : -half);
        float rr = std::sin(phi) * r;
        ring.clear();
        for (int j = 0; j < kSlices; ++j) {
          float th = 2 * kPi * float(j) / kSlices;
          ring.push_back(world(s.center + axisVec(axis, std::cos(th) * rr, y, std::sin(th) * rr)));
        }
        rings.push_back(ring);
        if (capsule && i == kStacks / 2) {  // the cylinder's lower rim
          ring.clear();
          for (int j = 0; j < kSlices; ++j) {
            float th = 2 * kPi * float(j) / kSlices;
            ring.push_back(world(s.center + axisVec(axis, std::cos(th) * r, -half, std::sin(th) * r)));
          }
          rings.push_back(ring);
        }
      }
      for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int j = 0; j < kSlices; ++j) {
          // Wraps round, so slice 11 joins slice 0 and closes the ring.
          int k = (j + 1) % kSlices;
          AddOutward(g, rings[i][size_t(j)], rings[i][size_t(k)], rings[i + 1][size_t(k)], centre);
          AddOutward(g, rings[i][size_t(j)], rings[i + 1][size_t(k)], rings[i + 1][size_t(j)], centre);
        }
      return;
    }
    case ColliderShape::Kind::Mesh: {
      const CollisionMesh* mesh = s.mesh.get();
      if (!mesh || !mesh->Validate(collider.gameObject().name())) return;
      // Taken before the vertices go in: mesh indices count from 0, so with 24 vertices already
      // stored, index 2 becomes 26.
      int base = int(g.vertices.size() / 3);
      for (const Vec3& v : mesh->vertices) g.Add(world(v));
      // Both windings: a mesh is walkable from whichever side faces up.
      for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        int a = base + int(mesh->indices[i]), b = base + int(mesh->indices[i + 1]), c = base + int(mesh->indices[i + 2]);
        g.triangles.insert(g.triangles.end(), {a, b, c, a, c, b});
      }
      return;
    }
  }
}

}  // namespace

// Gathers solid, enabled colliders that no rigidbody carries, in world space; an empty result is
// possible.
NavGeometry CollectGeometry(const Scene& scene, const NavMeshSettings& settings) {
  NavGeometry g;
  for (Collider* c : scene.FindObjectsOfType<Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
    if (dynamic_cast<CharacterController*>(c)) continue;
    int layer = c->gameObject().layer();
    // The range check must come first, since shifting a 32-bit value by a negative count or by 32
    // and more is undefined.
    if (layer < 0 || layer >= 32 || !(settings.layerMask & (1u << layer))) continue;
    if (LeftOut(c->gameObject())) continue;
    AddCollider(g, *c);
  }
  return g;
}

}  // namespace engine
