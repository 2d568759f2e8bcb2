// Shapes and placement of colliders in the Bullet world.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// Builds Bullet shapes from collider descriptions and puts them into the world, either inside a
// body or as objects of their own. Place reads a collider's state, rebuilds its shape if needed
// and then branches: a solid under a body joins that body's shape through RebuildBody, while other
// colliders get their own collision object. Unplace reverses this and has to run before a placed
// record is placed again. Both branches fill an ObjectFilter before the object enters the world,
// because PairFilterCallback reads it to decide which pairs Bullet tests.
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComponent(Vec3 v) { return std::max({v.x, v.y, v.z}); }
float AxisOf(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

constexpr float kMinExtent = 1e-4f;

bool IsIdentity(const btTransform& t) {
  // A quaternion and its negative describe the same rotation, so w may be near 1 or -1.
  return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-7f;
}

}  // namespace

WorldPose PhysicsWorldImpl::PoseOf(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

// ---- shapes ----

void PhysicsWorldImpl::BuildShape(ColliderRecord& r, const ColliderShape& desc, Vec3 scale, bool asHull) {
  // The mesh shape points into meshArray, which points into the vertex and index vectors, so they
  // are released in that order.
  r.shape.reset();
  r.meshArray.reset();
  r.meshVertices.clear();
  r.meshIndices.clear();
  r.built = desc;
  r.builtScale = scale;
  r.hull = asHull;
  // Set before the early returns below, so a missing or invalid mesh also counts as built. Place
  // then does not retry, or log again, until the description, scale or hull choice changes.
  r.shapeBuilt = true;
  Vec3 s = Abs(scale);
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 half = Abs(Scale(desc.size, s)) * 0.5f;
      half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
      // A box of size (2, 0.1, 2) at scale 1 has half extents (1, 0.05, 1) and gets a margin of
      // 0.025 instead of 0.04.
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside the box; a thin box needs a thin margin.
      box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
      r.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere:
      // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      r.shape = std::make_unique<btSphereShape>(std::max(kMinExtent, std::fabs(desc.radius) * MaxComponent(s)));
      break;
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(desc.direction, 0, 2);
      // The radius follows the larger scale of the two axes across the capsule, the height only
      // the scale along it.
      float radial = std::max(AxisOf(s, (axis + 1) % 3), AxisOf(s, (axis + 2) % 3));
      float radius = std::max(kMinExtent, std::fabs(desc.radius) * radial);
      float length = std::fabs(desc.height) * AxisOf(s, axis);
      // The described height includes both caps, but Bullet wants only the part between them.
      // Height 2 and radius 0.5 leave 1; a capsule shorter than its caps becomes a sphere.
      float cylinder = std::max(0.0f, length - 2.0f * radius);
      if (axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (axis == 1) r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      else r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      const CollisionMesh* mesh = desc.mesh.get();
      std::string owner = r.collider->gameObject().name();
      if (!mesh) return;  // not given yet: collides with nothing
      if (mesh->triangleCount() == 0) {
        LogWarning("{}: mesh collider has no triangles; it collides with nothing", owner);
        return;
      }
      if (!mesh->Validate(owner)) return;
      r.meshVertices.reserve(mesh->vertices.size());
      // The signed scale is used here, not its absolute value, so a negative scale mirrors the
      // mesh.
      for (const Vec3& v : mesh->vertices) r.meshVertices.push_back(Scale(v, scale));
      if (asHull) {
        auto hull = std::make_unique<btConvexHullShape>(&r.meshVertices[0].x, int(r.meshVertices.size()), int(sizeof(Vec3)));
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);  // hull margins sit outside the points
        r.shape = std::move(hull);
        break;
      }
      r.meshIndices.assign(mesh->indices.begin(), mesh->indices.end());
      // Bullet keeps pointers to these buffers instead of copying them, so meshVertices and
      // meshIndices must not change while the shape exists.
      r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          int(mesh->triangleCount()), r.meshIndices.data(), int(3 * sizeof(int)), int(r.meshVertices.size()),
          &r.meshVertices[0].x, int(sizeof(Vec3)));
      r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
      break;
    }
  }
}

// ---- placement ----

BodyRecord* PhysicsWorldImpl::ResolveBody(const ColliderRecord& r) const {
  if (r.character) return nullptr;  // a character capsule is its own kinematic object
  // The walk starts at the collider's own object, so the nearest Rigidbody wins; one without a
  // record is passed over.
  for (const Transform* t = &r.collider->transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && RecordOf(*rb)) return RecordOf(*rb);
  return nullptr;
}

// Uses the centre stored by BuildShape, so the shape must be built first. The offset is scaled
// before it is rotated, and scale itself never enters the transform because it is already part of
// the shape.
btTransform PhysicsWorldImpl::OwnObjectTransform(const ColliderRecord& r, const WorldPose& pose) const {
  Vec3 offset = Scale(r.built.center, pose.scale);
  if (r.character) return MakeTransform(pose.position + offset, Quat::Identity());  // always upright
  return MakeTransform(pose.position + pose.rotation * offset, pose.rotation);
}

// Expresses the collider's pose relative to its body, both read from the scene transforms rather
// than from Bullet.
btTransform PhysicsWorldImpl::ChildPose(const BodyRecord& b, const ColliderRecord& r) const {
  const Transform& bodyTransform = b.rigidbody->transform();
  btTransform body = MakeTransform(bodyTransform.position(), bodyTransform.rotation());
  return body.inverseTimes(OwnObjectTransform(r, PoseOf(r.collider->transform())));
}

// Children follow the body's current Bullet pose, others their own object. A record with neither,
// such as an empty mesh, gets the identity.
btTransform PhysicsWorldImpl::WorldTransformOf(const ColliderRecord& r) const {
  if (r.asChild) return r.body->body->getWorldTransform() * r.childPose;
  if (r.object) return r.object->getWorldTransform();
  return btTransform::getIdentity();
}

void PhysicsWorldImpl::RefreshFilter(ColliderRecord& r) {
  ObjectFilter& f = r.filter;
  f.trigger = r.builtTrigger;
  f.bodyId = r.body ? r.body->id : 0;
  f.mobility = r.character ? Mobility::Kinematic
               : r.body    ? (r.body->kinematic ? Mobility::Kinematic : Mobility::Dynamic)
                           : Mobility::Static;
  bool valid = r.layer >= 0 && r.layer < PhysicsLayers::kCount;
  // An invalid layer sets no bit, so the pair filter rejects the object against everything.
  f.layers = valid ? 1u << r.layer : 0;
  f.collidesWith = layers.CollisionMask(r.layer);
}

// A body enters the broadphase as one object, so its filter is the union over its solids: layers 3
// and 5 give 8 | 32 = 40. The union can admit pairs that no single collider would.
void PhysicsWorldImpl::RefreshFilter(BodyRecord& b) {
  ObjectFilter& f = b.filter;
  f.trigger = false;
  f.bodyId = b.id;
  f.mobility = b.kinematic ? Mobility::Kinematic : Mobility::Dynamic;
  f.layers = 0;
  f.collidesWith = 0;
  for (const ColliderRecord* r : b.solids) {
    if (!r->shape) continue;
    if (r->layer >= 0 && r->layer < PhysicsLayers::kCount) f.layers |= 1u << r->layer;
    f.collidesWith |= layers.CollisionMask(r->layer);
  }
}

void PhysicsWorldImpl::AddObject(btCollisionObject& object) {
  world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Static solids sleep (no work against sleeping bodies); triggers and capsules stay awake
  // so that sleeping bodies inside them keep being seen.
  if (object.isStaticObject() && object.hasContactResponse())
    object.forceActivationState(ISLAND_SLEEPING);
  else
    object.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorldImpl::AddBody(BodyRecord& b) {
  world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // A kinematic body that stands still falls asleep like any other (a house parks dozens of
  // items kinematic); moving it wakes it, so the step gives it the velocity of the move.
  if (b.kinematic) b.body->forceActivationState(ACTIVE_TAG);
  // Must follow addRigidBody, which may overwrite the body's gravity with the world's.
  ApplyGravity(b);
}

// The record must not be placed already: it is appended to the body's list without a check for
// duplicates.
void PhysicsWorldImpl::Place(ColliderRecord& r) {
  Collider& c = *r.collider;
  const Transform& t = c.transform();
  r.parent = t.parent();
  r.layer = c.gameObject().layer();
  BodyRecord* body = ResolveBody(r);
  bool trigger = c.isTrigger();
  ColliderShape desc = c.shape();
  // Bullet's triangle mesh shape is meant for static geometry, so a solid mesh on a body becomes a
  // hull even if it is not marked convex. A trigger keeps its triangles unless it is.
  bool hull = desc.kind == ColliderShape::Kind::Mesh && (desc.convex || (body && !trigger));
  WorldPose pose = PoseOf(t);
  SyncWatch& watch = WatchOf(r);
  watch.SeePose();
  watch.layer = r.layer;
  watch.pending = false;  // every field is read here
  if (desc != r.built || pose.scale != r.builtScale || hull != r.hull || !r.shapeBuilt) BuildShape(r, desc, pose.scale, hull);
  r.builtTrigger = trigger;
  r.placed = true;
  r.body = body;
  r.pose = pose;

  if (body && !trigger) {
    r.asChild = true;
    r.object.reset();
    body->solids.push_back(&r);
    RebuildBody(*body);
    return;
  }
  r.asChild = false;
  if (body) body->triggers.push_back(&r);
  if (!r.shape) return;  // an empty mesh: registered, but nothing in the world
  if (!r.object) {
    r.object = std::make_unique<btCollisionObject>();
    r.object->setUserPointer(&r);
    r.object->setUserIndex(kObjectCollider);
  }
  r.object->setCollisionShape(r.shape.get());
  int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  // A trigger under a body moves with it, so it is kinematic like a character capsule; anything
  // else here stays put.
  flags |= (r.character || body) ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  r.object->setCollisionFlags(flags);
  btTransform xf = OwnObjectTransform(r, pose);
  r.object->setWorldTransform(xf);
  r.object->setInterpolationWorldTransform(xf);
  r.posedStep = dispatcher.step;
  // The filter must be current before the object is added, since the broadphase may ask for pairs
  // straight away.
  RefreshFilter(r);
  AddObject(*r.object);
  // A new static solid may appear against sleeping bodies, which would not react to it until
  // woken.
  if (!r.body && !r.character && !trigger) WakeAround(*r.object);
}

void PhysicsWorldImpl::Unplace(ColliderRecord& r) {
  if (!r.placed) return;
  r.placed = false;
  if (r.asChild) {
    BodyRecord* body = r.body;
    r.asChild = false;
    r.body = nullptr;
    r.childIndex = -1;
    std::erase(body->solids, &r);
    RebuildBody(*body);
    return;
  }
  if (r.body) std::erase(r.body->triggers, &r);
  r.body = nullptr;
  if (r.object && r.object->getBroadphaseHandle()) {
    // Done while the object is still in the world, so that bodies resting on it wake and fall
    // instead of hanging asleep.
    if (!r.character && !r.builtTrigger) WakeAround(*r.object);
    world.removeCollisionObject(r.object.get());
  }
}

// Takes the body out of the world, builds one shape from its solids and adds it back. Solids
// without a shape stay listed but contribute nothing, and a body with none left gets its empty
// shape.
void PhysicsWorldImpl::RebuildBody(BodyRecord& b) {
  btRigidBody& body = *b.body;
  if (body.getBroadphaseHandle()) world.removeRigidBody(&body);
  std::unique_ptr<btCompoundShape> old = std::move(b.compound);  // freed after the body lets go of it
  btCollisionShape* shape = &b.empty;
  b.direct = false;
  std::vector<ColliderRecord*> built;
  for (ColliderRecord* r : b.solids) {
    r->childIndex = -1;
    r->childPose = ChildPose(b, *r);
    if (r->shape) built.push_back(r);
  }
  // A single collider that sits exactly on the body needs no compound. Its childIndex then stays
  // -1, and the pose is set to an exact identity to drop rounding noise.
  if (built.size() == 1 && IsIdentity(built[0]->childPose)) {
    shape = built[0]->shape.get();
    built[0]->childPose = btTransform::getIdentity();
    b.direct = true;
  } else if (!built.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, int(built.size()));
    for (ColliderRecord* r : built) {
      r->childIndex = b.compound->getNumChildShapes();
      b.compound->addChildShape(r->childPose, r->shape.get());
    }
    shape = b.compound.get();
  }
  body.setCollisionShape(shape);
  RefreshFilter(b);
  b.mass = -1;  // mass properties follow the new shape
  ApplyBodySettings(b, false);
  AddBody(b);
  // A sleeping body would not notice that its shape has changed, for example that it lost the part
  // it was resting on.
  if (!b.kinematic) body.activate(true);
  // Trigger filters copy the body's id and mobility, so they are refreshed once its settings have
  // been applied.
  for (ColliderRecord* t : b.triggers) RefreshFilter(*t);
}

}  // namespace engine

namespace engine {

// Which Bullet object pairs are tested at all: layers that collide, not two
// parts of one body, never two static objects, solid pairs only with a
// dynamic body, trigger pairs when one side moves (a body or a capsule).
bool PairFilterCallback::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  // Both kinds of object share the world, so the user index tells which record the user pointer
  // refers to. It has to be set before an object is added.
  auto filterOf = [](const btBroadphaseProxy* p) -> const ObjectFilter& {
    auto* object = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (object->getUserIndex() == kObjectBody) return static_cast<const BodyRecord*>(object->getUserPointer())->filter;
    return static_cast<const ColliderRecord*>(object->getUserPointer())->filter;
  };
  const ObjectFilter& a = filterOf(proxy0);
  const ObjectFilter& b = filterOf(proxy1);
  // An id of 0 means no body, so two standalone colliders are not mistaken for parts of the same
  // one.
  if (a.bodyId != 0 && a.bodyId == b.bodyId) return false;
  if ((a.layers & b.collidesWith) == 0 || (b.layers & a.collidesWith) == 0) return false;
  if (a.mobility == Mobility::Static && b.mobility == Mobility::Static) return false;
  // Pairs of two static objects are already gone, so at least one side can move. Two overlapping
  // triggers pass as well.
  if (a.trigger || b.trigger) return true;
  // A kinematic capsule against a static wall or another kinematic solid is refused here.
  return a.mobility == Mobility::Dynamic || b.mobility == Mobility::Dynamic;
}

}  // namespace engine
