// Rays, sweeps and overlaps. The broadphase finds candidate Bullet objects;
// each collider of a candidate (a body may carry several) is then tested on
// its own, so hits name the collider and filters apply per collider.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// Turns ray, sweep and overlap requests into Bullet tests and the results into RaycastHit values
// or collider references. A public query checks its arguments, calls SyncIfStale, fills a
// QueryFilter and hands a segment, shape or temporary object to PhysicsWorldImpl. There a
// candidate callback passes broadphase objects to ForEachCollider, which unpacks them into records
// accepted by Sees, and a local lambda runs the exact test. A hit travels as a fraction of the
// segment, and MakeHit turns it into a distance using the length that built that segment, so the
// two must stay paired. Lists are sorted, so their order does not depend on how the broadphase
// visits objects.
constexpr float kMaxQueryDistance = 10000.0f;

// Adapts a callable to Bullet's broadphase ray test. The base class leaves the direction data to
// its derived class, so the constructor must fill the inverse direction, the signs and the maximum
// length before the test runs.
template <typename F>
struct RayCandidates : btBroadphaseRayCallback {
  F visit;
  RayCandidates(const btVector3& from, const btVector3& to, F f) : visit(std::move(f)) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse instead of a division by zero: direction (0, 0, 1)
      // gives (BT_LARGE_FLOAT, BT_LARGE_FLOAT, 1).
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length, so this product is the length of the segment: from (0, 0, 0)
    // to (0, 0, 50) it is 50, and boxes beyond that are not visited.
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// The box counterpart of RayCandidates. It reports objects whose broadphase boxes meet the given
// box, which is only a coarse match, so the visitor still has to test the real shapes.
template <typename F>
struct AabbCandidates : btBroadphaseAabbCallback {
  F visit;
  explicit AabbCandidates(F f) : visit(std::move(f)) {}
  bool process(const btBroadphaseProxy* proxy) override {
    visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Nearest ray hit on one collider.
struct SingleRay : btCollisionWorld::RayResultCallback {
  // Pose of the tested collider, set by the caller. A collider inside a compound has its own pose,
  // so the pose of the Bullet object would rotate normals wrongly.
  btTransform shapeTransform;
  bool hit = false;
  btVector3 normal;
  int triangle = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Lowering the limit makes Bullet drop farther hits on the same shape, so the last result
    // stored is the nearest one.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : shapeTransform.getBasis() * r.m_hitNormalLocal;
    // Shape info comes with triangle mesh hits; without it there is no triangle to name and the
    // index is -1.
    triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    hit = true;
    return r.m_hitFraction;
  }
};

// Nearest sweep hit on one collider.
struct SingleSweep : btCollisionWorld::ConvexResultCallback {
  btTransform shapeTransform;
  btVector3 direction;
  bool skipStartOverlaps = false;
  float minApproach = -1;  // > -1: ignore hits whose normal does not face the motion this much
  bool hit = false;
  btVector3 normal, point;
  int triangle = -1;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Results may arrive in any order, so one that is farther than the best so far must not
    // overwrite it.
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : shapeTransform.getBasis() * r.m_hitNormalLocal;
    // A fraction of 0 means the shape already touched the collider at the start. Returning the old
    // limit leaves the search open, so a later contact on the same collider can still be found.
    if (skipStartOverlaps && r.m_hitFraction <= btScalar(0)) return m_closestHitFraction;
    // The normal must oppose the motion by at least minApproach. With 0.1, a dot product of -0.05
    // is a grazing hit and is ignored, while -0.5 is kept. The default of -1 turns the test off.
    if (minApproach > -1 && n.dot(direction) > -minApproach) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    normal = n;
    // Despite the field's name, Bullet's convex sweep delivers this point in world space, so it
    // needs no transform.
    point = r.m_hitPointLocal;
    triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    hit = true;
    return r.m_hitFraction;
  }
};

// Collects the contacts between a query object and one collider. Overlap reads only touching,
// while Penetration reads deepest and push, so one probe must not be reused across colliders.
struct ContactProbe : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query;
  bool touching = false;
  btScalar deepest = 0;
  btVector3 push{0, 0, 0};  // moves the query out of the deepest contact
  explicit ContactProbe(const btCollisionObject* q) : query(q) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    btScalar d = cp.getDistance();
    // The small tolerance counts surfaces that just meet: a gap of 0.00005 is touching, a gap of
    // 0.001 is not.
    if (d <= btScalar(1e-4f)) touching = true;
    // Penetration is a negative distance and deepest starts at 0, so contacts that merely touch
    // leave push at zero.
    if (d < deepest) {
      deepest = d;
      // The normal points from object 1 toward object 0.
      btVector3 n = w0->getCollisionObject() == query ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
      // With d = -0.2 the push is 0.2 long along n, just enough to undo this contact.
      push = n * -d;
    }
    return 0;
  }
};

}  // namespace

bool PhysicsWorldImpl::ResolveTriggers(QueryTriggerInteraction q) const {
  switch (q) {
    case QueryTriggerInteraction::Ignore: return false;
    case QueryTriggerInteraction::Collide: return true;
    default: return owner.queriesHitTriggers;
  }
}

// Decides whether one collider takes part in a query. The order matters: a missing shape rules the
// collider out first, because the callers hand r.shape to Bullet without another check.
bool PhysicsWorldImpl::Sees(const ColliderRecord& r, const QueryFilter& f) const {
  if (!r.shape) return false;
  // A query aimed at one collider skips the trigger, layer and tree tests below, so it can also
  // hit a trigger.
  if (f.only) return &r == f.only;
  if (r.builtTrigger && !f.hitTriggers) return false;
  // The range check comes before the shift, because shifting a 32-bit value by a negative amount
  // or by 32 or more is undefined.
  if (r.layer < 0 || r.layer >= PhysicsLayers::kCount || !(f.layerMask & (1u << r.layer))) return false;
  // A negative collisionLayer turns this test off; otherwise the query behaves like an object on
  // that layer and obeys the collision matrix.
  if (f.collisionLayer >= 0 && !layers.Collide(f.collisionLayer, r.layer)) return false;
  if (f.excludeTree && r.collider->transform().IsChildOf(*f.excludeTree)) return false;
  return true;
}

// Bridges Bullet objects and collider records through the user index and pointer. A standalone
// collider uses the pose of its object; a body's solids are visited one by one, each with its own
// world pose, even if the ray or box only came near one of them.
template <typename Visit>
void PhysicsWorldImpl::ForEachCollider(const btCollisionObject* object, const QueryFilter& f, Visit&& visit) {
  if (object->getUserIndex() == kObjectCollider) {
    auto* r = static_cast<ColliderRecord*>(object->getUserPointer());
    if (Sees(*r, f)) visit(*r, object->getWorldTransform());
    return;
  }
  auto* body = static_cast<BodyRecord*>(object->getUserPointer());
  for (ColliderRecord* r : body->solids)
    if (Sees(*r, f)) visit(*r, WorldTransformOf(*r));
}

std::optional<QueryHit> PhysicsWorldImpl::RayClosest(Vec3 from, Vec3 to, const QueryFilter& f) {
  btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
  QueryHit best;
  bool found = false;
  auto test = [&](ColliderRecord& r, const btTransform& xf) {
    SingleRay ray;
    // Starting from the best fraction so far lets Bullet reject anything farther away while it
    // tests this collider.
    ray.m_closestHitFraction = best.fraction;
    ray.shapeTransform = xf;
    // The collider's own shape and pose are passed instead of the object's, which may be a whole
    // compound. The object argument is the body for a child and the collider's own object
    // otherwise.
    btCollisionWorld::rayTestSingle(a, b, r.asChild ? r.body->body.get() : r.object.get(), r.shape.get(), xf, ray);
    // A ray that starts inside a convex shape does not hit it.
    if (!ray.hit || (ray.m_closestHitFraction <= 0 && r.shape->isConvex())) return;
    if (found && ray.m_closestHitFraction == best.fraction && r.id > best.record->id) return;  // ties: lower id
    found = true;
    best.record = &r;
    best.fraction = float(ray.m_closestHitFraction);
    best.normal = FromBt(ray.normal).Normalized();
    best.triangleIndex = ray.triangle;
  };
  // A single target needs no broadphase: its shape is tested directly at its current world pose.
  if (f.only) {
    if (Sees(*f.only, f)) test(*const_cast<ColliderRecord*>(f.only), WorldTransformOf(*f.only));
  } else {
    RayCandidates candidates(a.getOrigin(), b.getOrigin(), [&](const btCollisionObject* o) { ForEachCollider(o, f, test); });
    broadphase.rayTest(a.getOrigin(), b.getOrigin(), candidates);
  }
  if (!found) return std::nullopt;
  // The point is derived from the fraction after the search, so it lies on the segment: a fraction
  // of 0.25 from x = 0 to x = 8 gives x = 2.
  best.point = Lerp(from, to, best.fraction);
  return best;
}

// Returns at most one hit per collider, the nearest, even where the ray crosses a mesh several
// times. Unlike RayClosest, each test starts with Bullet's full range, because a nearer collider
// must not hide those behind it.
std::vector<QueryHit> PhysicsWorldImpl::RayAll(Vec3 from, Vec3 to, const QueryFilter& f) {
  btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
  std::vector<QueryHit> hits;
  auto test = [&](ColliderRecord& r, const btTransform& xf) {
    SingleRay ray;
    ray.shapeTransform = xf;
    btCollisionWorld::rayTestSingle(a, b, r.asChild ? r.body->body.get() : r.object.get(), r.shape.get(), xf, ray);
    if (!ray.hit || (ray.m_closestHitFraction <= 0 && r.shape->isConvex())) return;
    QueryHit h;
    h.record = &r;
    h.fraction = float(ray.m_closestHitFraction);
    h.normal = FromBt(ray.normal).Normalized();
    h.triangleIndex = ray.triangle;
    h.point = Lerp(from, to, h.fraction);
    hits.push_back(h);
  };
  RayCandidates candidates(a.getOrigin(), b.getOrigin(), [&](const btCollisionObject* o) { ForEachCollider(o, f, test); });
  broadphase.rayTest(a.getOrigin(), b.getOrigin(), candidates);
  // Nearest first; equal fractions fall back to the record id, so the order is the same from call
  // to call.
  std::sort(hits.begin(), hits.end(), [](const QueryHit& x, const QueryHit& y) {
    return x.fraction != y.fraction ? x.fraction < y.fraction : x.record->id < y.record->id;
  });
  return hits;
}

// Moves a convex shape from one pose to another and returns the first accepted contact. Contacts
// at the start and contacts that barely oppose the motion can be filtered out by the last two
// arguments.
std::optional<QueryHit> PhysicsWorldImpl::SweepClosest(const btConvexShape& shape, const btTransform& from,
                                                       const btTransform& to, const QueryFilter& f,
                                                       bool skipStartOverlaps, float minApproach) {
  QueryHit best;
  bool found = false;
  btVector3 direction = to.getOrigin() - from.getOrigin();
  if (direction.length2() > 0) direction.normalize();
  auto test = [&](ColliderRecord& r, const btTransform& xf) {
    SingleSweep sweep;
    sweep.m_closestHitFraction = best.fraction;
    sweep.shapeTransform = xf;
    sweep.direction = direction;
    sweep.skipStartOverlaps = skipStartOverlaps;
    sweep.minApproach = minApproach;
    btCollisionWorld::objectQuerySingle(&shape, from, to, r.asChild ? r.body->body.get() : r.object.get(),
                                        r.shape.get(), xf, sweep, 0);
    if (!sweep.hit) return;
    if (found && sweep.m_closestHitFraction == best.fraction && r.id > best.record->id) return;
    found = true;
    best.record = &r;
    best.fraction = float(sweep.m_closestHitFraction);
    best.normal = FromBt(sweep.normal).Normalized();
    best.point = FromBt(sweep.point);
    best.triangleIndex = sweep.triangle;
  };
  btVector3 lo, hi;
  // Only the rotation is used, so the box is relative to the shape's origin. The broadphase ray
  // test widens object boxes by it, which turns a thin ray into a sweep of the shape's bounds.
  shape.getAabb(btTransform(from.getBasis()), lo, hi);
  RayCandidates candidates(from.getOrigin(), to.getOrigin(), [&](const btCollisionObject* o) { ForEachCollider(o, f, test); });
  if ((to.getOrigin() - from.getOrigin()).length2() > 0) {
    broadphase.rayTest(from.getOrigin(), to.getOrigin(), candidates, lo, hi);
  }
  if (!found) return std::nullopt;
  return best;
}

// Finds the colliders touching the query object, which does not have to be in the world. The box
// test narrows the field, the contact test decides, and sorting by id makes the result repeatable.
std::vector<ColliderRecord*> PhysicsWorldImpl::Overlap(btCollisionObject& query, const QueryFilter& f) {
  std::vector<ColliderRecord*> out;
  btVector3 lo, hi;
  query.getCollisionShape()->getAabb(query.getWorldTransform(), lo, hi);
  auto test = [&](ColliderRecord& r, const btTransform& xf) {
    // A throwaway object gives this one collider's shape and pose to the contact test. Using the
    // body itself would test its whole compound and could not tell which part is touched.
    btCollisionObject other;
    other.setCollisionShape(r.shape.get());
    other.setWorldTransform(xf);
    ContactProbe probe(&query);
    world.contactPairTest(&query, &other, probe);
    if (probe.touching) out.push_back(&r);
  };
  AabbCandidates candidates([&](const btCollisionObject* o) { ForEachCollider(o, f, test); });
  broadphase.aabbTest(lo, hi, candidates);
  std::sort(out.begin(), out.end(), [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
  return out;
}

// Adds up one push per penetrated collider, that of its deepest contact. Touching without depth
// does not count, and with no penetration the result is empty rather than a zero vector.
std::optional<Vec3> PhysicsWorldImpl::Penetration(btCollisionObject& query, const QueryFilter& f) {
  btVector3 lo, hi;
  query.getCollisionShape()->getAabb(query.getWorldTransform(), lo, hi);
  btVector3 total(0, 0, 0);
  bool any = false;
  auto test = [&](ColliderRecord& r, const btTransform& xf) {
    btCollisionObject other;
    other.setCollisionShape(r.shape.get());
    other.setWorldTransform(xf);
    ContactProbe probe(&query);
    world.contactPairTest(&query, &other, probe);
    if (probe.deepest < 0) {
      total += probe.push;
      any = true;
    }
  };
  AabbCandidates candidates([&](const btCollisionObject* o) { ForEachCollider(o, f, test); });
  broadphase.aabbTest(lo, hi, candidates);
  if (!any) return std::nullopt;
  return FromBt(total);
}

// Interpolates the mesh's UVs at a hit point. Hulls have no source triangles, and a missing mesh,
// missing UVs or an index out of range also give a default coordinate.
Vec2 PhysicsWorldImpl::TextureCoordAt(const ColliderRecord& r, int triangle, Vec3 worldPoint) const {
  const CollisionMesh* mesh = r.built.mesh.get();
  if (r.hull || !mesh || !mesh->hasUVs() || triangle < 0 || size_t(triangle) >= mesh->triangleCount()) return {};
  // The collider transform has no scale, because scale is baked into meshVertices, so the inverse
  // transform lands in the same space as those vertices.
  Vec3 p = FromBt(WorldTransformOf(r).invXform(ToBt(worldPoint)));  // in the scaled mesh space
  uint32_t i0 = mesh->indices[size_t(triangle) * 3], i1 = mesh->indices[size_t(triangle) * 3 + 1],
           i2 = mesh->indices[size_t(triangle) * 3 + 2];
  Vec3 a = r.meshVertices[i0], b = r.meshVertices[i1], c = r.meshVertices[i2];
  // Barycentric coordinates of p in the triangle (p lies on its plane).
  Vec3 v0 = b - a, v1 = c - a, v2 = p - a;
  float d00 = Dot(v0, v0), d01 = Dot(v0, v1), d11 = Dot(v1, v1), d20 = Dot(v2, v0), d21 = Dot(v2, v1);
  float denom = d00 * d11 - d01 * d01;
  // A triangle with almost no area would divide by nearly zero, so the UV of its first corner is
  // used.
  if (std::fabs(denom) < 1e-20f) return mesh->uvs[i0];
  // For corners (0,0,0), (1,0,0), (0,1,0) and p = (0.25, 0.5, 0): denom is 1, v is 0.25, w is 0.5
  // and u is 0.25, the weights of the second, third and first corner.
  float v = (d11 * d20 - d01 * d21) / denom;
  float w = (d00 * d21 - d01 * d20) / denom;
  float u = 1.0f - v - w;
  return mesh->uvs[i0] * u + mesh->uvs[i1] * v + mesh->uvs[i2] * w;
}

// The length must be the clamped one from Direction, not the caller's maxDistance. A fraction of
// 0.2 on a segment of 50 gives a distance of 10.
RaycastHit PhysicsWorldImpl::MakeHit(const QueryHit& h, float length) const {
  RaycastHit hit;
  Collider* c = h.record->collider;
  hit.collider = c;
  hit.rigidbody = h.record->body ? h.record->body->rigidbody : nullptr;
  hit.gameObject = &c->gameObject();
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.fraction * length;
  hit.triangleIndex = h.record->hull ? -1 : h.triangleIndex;
  if (hit.triangleIndex >= 0) hit.textureCoord = TextureCoordAt(*h.record, h.triangleIndex, h.point);
  return hit;
}

// ---- PhysicsWorld queries ----

namespace {

// A usable query length and unit direction, or nothing.
std::optional<std::pair<Vec3, float>> Direction(Vec3 direction, float maxDistance) {
  float len = direction.Length();
  // Written as negated comparisons so that NaN is refused too, along with zero directions and
  // distances that are not positive.
  if (!(len > 1e-12f) || !(maxDistance > 0)) return std::nullopt;
  // Clamping keeps the end point finite when the caller passes infinity. Direction (0, 0, 2) with
  // a distance of 50 gives (0, 0, 1) and 50.
  return std::make_pair(direction / len, std::min(maxDistance, kMaxQueryDistance));
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                                                QueryTriggerInteraction triggers) {
  auto dir = Direction(direction, maxDistance);
  if (!dir) return std::nullopt;
  impl_->SyncIfStale();
  QueryFilter f;
  f.layerMask = layerMask;
  f.hitTriggers = impl_->ResolveTriggers(triggers);
  auto h = impl_->RayClosest(origin, origin + dir->first * dir->second, f);
  if (!h) return std::nullopt;
  return impl_->MakeHit(*h, dir->second);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  auto dir = Direction(direction, maxDistance);
  if (!dir) return out;
  impl_->SyncIfStale();
  QueryFilter f;
  f.layerMask = layerMask;
  f.hitTriggers = impl_->ResolveTriggers(triggers);
  for (const QueryHit& h : impl_->RayAll(origin, origin + dir->first * dir->second, f))
    out.push_back(impl_->MakeHit(h, dir->second));
  return out;
}

// The reported distance is how far the sphere's centre travels before contact, not the distance
// from the origin to the hit point.
std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   LayerMask layerMask, QueryTriggerInteraction triggers) {
  auto dir = Direction(direction, maxDistance);
  if (!dir || !(radius > 0)) return std::nullopt;
  impl_->SyncIfStale();
  QueryFilter f;
  f.layerMask = layerMask;
  f.hitTriggers = impl_->ResolveTriggers(triggers);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir->first * dir->second));
  // Colliders already touched at the start are skipped, and -1 leaves out the check on how the
  // normal faces the motion.
  auto h = impl_->SweepClosest(sphere, from, to, f, true, -1);
  if (!h) return std::nullopt;
  return impl_->MakeHit(*h, dir->second);
}

std::optional<RaycastHit> PhysicsWorld::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation,
                                                float maxDistance, LayerMask layerMask,
                                                QueryTriggerInteraction triggers) {
  auto dir = Direction(direction, maxDistance);
  if (!dir) return std::nullopt;
  impl_->SyncIfStale();
  QueryFilter f;
  f.layerMask = layerMask;
  f.hitTriggers = impl_->ResolveTriggers(triggers);
  // Negative extents are mirrored and flat ones get a minimal thickness, so a box with a zero side
  // still has volume.
  btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                 std::max(std::fabs(halfExtents.z), 1e-4f));
  btBoxShape box(half);
  box.setMargin(std::min(btScalar(0.04f), half.minAxis() * 0.5f));
  btTransform from(ToBt(orientation.Normalized()), ToBt(center));
  btTransform to(ToBt(orientation.Normalized()), ToBt(center + dir->first * dir->second));
  auto h = impl_->SweepClosest(box, from, to, f, true, -1);
  if (!h) return std::nullopt;
  return impl_->MakeHit(*h, dir->second);
}

namespace {

std::vector<Ref<Collider>> ToRefs(const std::vector<ColliderRecord*>& records) {
  std::vector<Ref<Collider>> out;
  out.reserve(records.size());
  for (ColliderRecord* r : records) out.emplace_back(r->collider);
  return out;
}

}  // namespace

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask layerMask,
                                                       QueryTriggerInteraction triggers) {
  if (!(radius >= 0)) return {};
  impl_->SyncIfStale();
  QueryFilter f;
  f.layerMask = layerMask;
  f.hitTriggers = impl_->ResolveTriggers(triggers);
  // A radius of 0 is allowed and acts as a tiny probe around a point; negative or NaN radii were
  // refused above.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  return ToRefs(impl_->Overlap(query, f));
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                                    LayerMask layerMask, QueryTriggerInteraction triggers) {
  impl_->SyncIfStale();
  QueryFilter f;
  f.layerMask = layerMask;
  f.hitTriggers = impl_->ResolveTriggers(triggers);
  btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                 std::max(std::fabs(halfExtents.z), 1e-4f));
  btBoxShape box(half);
  box.setMargin(std::min(btScalar(0.04f), half.minAxis() * 0.5f));
  btCollisionObject query;
  query.setCollisionShape(&box);
  query.setWorldTransform(btTransform(ToBt(orientation.Normalized()), ToBt(center)));
  return ToRefs(impl_->Overlap(query, f));
}

// ---- Collider ----

std::optional<RaycastHit> Collider::Raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
  if (!world_) return std::nullopt;
  auto dir = Direction(direction, maxDistance);
  if (!dir) return std::nullopt;
  PhysicsWorldImpl& impl = world_->impl();
  impl.SyncIfStale();
  // Checked after the sync, so the query uses whatever record the sync leaves in place.
  if (!record_) return std::nullopt;
  QueryFilter f;
  // Restricting the filter to this record makes layer mask and trigger setting irrelevant, so
  // neither is filled in.
  f.only = record_;
  auto h = impl.RayClosest(origin, origin + dir->first * dir->second, f);
  if (!h) return std::nullopt;
  return impl.MakeHit(*h, dir->second);
}

}  // namespace engine
