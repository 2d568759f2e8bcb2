// Settings and poses between the components and the Bullet world.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// Bullet damps by (1 - d)^dt per step; drag means 1 / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Relative poses recomputed from moving transforms differ by rounding only.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f && 1.0f - std::fabs(a.getRotation().dot(b.getRotation())) < 2e-7f;
}

btVector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {HasConstraint(c, x) ? 0.0f : 1.0f, HasConstraint(c, y) ? 0.0f : 1.0f, HasConstraint(c, z) ? 0.0f : 1.0f};
}

}  // namespace

void PhysicsWorldImpl::SyncIfStale() {
  uint64_t frame = engine.time().frameCount;
  if (!owner.autoSyncTransforms && !needsSync && syncedFrame == frame) return;
  Sync();
  syncedFrame = frame;
}

void PhysicsWorldImpl::SetFixedDelta(float dt) {
  if (dt == fixedDelta) return;
  fixedDelta = dt;
  for (SyncWatch& w : bodyWatches) MarkPending(w);
}

void PhysicsWorldImpl::Sync() {
  needsSync = false;
  if (layers.matrixVersion() != appliedMatrixVersion) {
    appliedMatrixVersion = layers.matrixVersion();
    RefreshAllPairs();
  }
  // Only what a setter, a transform or a layer changed is looked at (their objects queue themselves);
  // most of a house rests. The records go in their lists' order, as a walk of every record would.
  // Re-placing a collider changes bodies, never the record lists, so the indices hold.
  // Objects changed by the syncing itself queue again for the next sync.
  if (changedObjects.empty()) return;
  syncColliders.clear();
  syncBodies.clear();
  for (uint32_t slot : changedObjects) {
    WatchedObject& w = watched[slot];
    w.queued = false;
    for (const ColliderRecord* r : w.colliders) syncColliders.push_back(r->index);
    if (w.body) syncBodies.push_back(w.body->index);
  }
  changedObjects.clear();
  std::sort(syncColliders.begin(), syncColliders.end());
  std::sort(syncBodies.begin(), syncBodies.end());
  for (size_t i : syncColliders) {
    const SyncWatch& w = colliderWatches[i];
    if (w.Moved() || w.pending || w.object->layer() != w.layer) SyncCollider(*colliders[i]);
  }
  for (size_t i : syncBodies) {
    SyncWatch& w = bodyWatches[i];
    if (!w.pending && !w.Moved()) continue;
    if (w.pending) ApplyBodySettings(*bodies[i], false);
    w.pending = false;
    SyncBodyPose(*bodies[i]);
  }
}

void PhysicsWorldImpl::SyncCollider(ColliderRecord& r) {
  Collider& c = *r.collider;
  const Transform& t = c.transform();
  SyncWatch& watch = WatchOf(r);
  if (t.parent() != r.parent) {
    r.parent = t.parent();
    if (ResolveBody(r) != r.body) {
      Replace(r);
      return;
    }
  }
  // Nothing moved (this transform, nor an ancestor: the body's it is placed on moves its count too)
  // and no field changed: what was pushed into Bullet still holds.
  int layer = c.gameObject().layer();
  if (!watch.pending && !watch.Moved() && layer == r.layer) return;
  watch.pending = false;
  WorldPose pose = PoseOf(t);
  watch.SeePose();
  if (!c.HasShape(r.built) || pose.scale != r.builtScale || c.isTrigger() != r.builtTrigger) {
    Replace(r);
    return;
  }
  // The hull choice follows from the shape, the body and the trigger flag, all unchanged here.
  if (layer != r.layer) {
    r.layer = layer;
    watch.layer = layer;
    if (r.asChild) {
      RebuildBody(*r.body);  // re-adds the body, so its pairs are filtered anew
    } else if (r.object && r.object->getBroadphaseHandle()) {
      RefreshFilter(r);
      world.removeCollisionObject(r.object.get());
      AddObject(*r.object);
    }
  }
  if (r.asChild) {
    // On the body's own object the relative pose follows from the shape alone (checked above).
    if (&c.gameObject() == &r.body->rigidbody->gameObject()) {
      r.pose = pose;
      return;
    }
    btTransform rel = ChildPose(*r.body, r);
    if (!NearlyEqual(rel, r.childPose)) {
      if (r.body->direct || r.childIndex < 0) {
        RebuildBody(*r.body);
      } else {
        r.childPose = rel;
        r.body->compound->updateChildTransform(r.childIndex, rel, true);
        world.updateSingleAabb(r.body->body.get());
        r.body->body->activate(true);
      }
    }
    r.pose = pose;
    return;
  }
  if (!r.object || pose == r.pose) return;
  r.pose = pose;
  bool staticSolid = !r.body && !r.character && !r.builtTrigger;
  btDbvtVolume left;
  if (staticSolid) left = WakeArea(*r.object);
  btTransform xf = OwnObjectTransform(r, pose);
  r.object->setWorldTransform(xf);
  r.object->setInterpolationWorldTransform(xf);
  r.posedStep = dispatcher.step;
  if (r.object->getBroadphaseHandle()) world.updateSingleAabb(r.object.get());
  if (staticSolid) WakeAround(*r.object, left, WakeArea(*r.object));  // where it left and where it came
}

void PhysicsWorldImpl::UpdateMass(BodyRecord& b) {
  btRigidBody& body = *b.body;
  if (b.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // setMassProps(0) marks the body static; a kinematic body is not.
    int flags = body.getCollisionFlags();
    body.setCollisionFlags((flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT);
  } else {
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
    body.setMassProps(b.mass, inertia);
    int flags = body.getCollisionFlags();
    body.setCollisionFlags(flags & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
  }
  body.updateInertiaTensor();
}

void PhysicsWorldImpl::ApplyBodySettings(BodyRecord& b, bool force) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  bool kinematicChanged = force || rb.isKinematic() != b.kinematic;
  float mass = std::max(rb.mass(), 1e-4f);
  if (kinematicChanged || mass != b.mass) {
    bool inWorld = body.getBroadphaseHandle() != nullptr;
    if (kinematicChanged && inWorld) world.removeRigidBody(&body);
    b.kinematic = rb.isKinematic();
    b.mass = mass;
    UpdateMass(b);
    if (kinematicChanged) {
      if (b.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
      }
      RefreshFilter(b);
      // Attached triggers take the body's mobility; re-adding refilters their pairs.
      for (ColliderRecord* t : b.triggers) {
        RefreshFilter(*t);
        if (t->object && t->object->getBroadphaseHandle()) {
          world.removeCollisionObject(t->object.get());
          AddObject(*t->object);
        }
      }
      if (inWorld) AddBody(b);
      if (!b.kinematic) {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
      }
    }
  }
  if (force || rb.drag() != b.drag || rb.angularDrag() != b.angularDrag || fixedDelta != b.dampingStep) {
    b.drag = rb.drag();
    b.angularDrag = rb.angularDrag();
    b.dampingStep = fixedDelta;
    body.setDamping(DampingFor(rb.drag(), fixedDelta), DampingFor(rb.angularDrag(), fixedDelta));
  }
  if (force || rb.constraints() != b.constraints) {
    b.constraints = rb.constraints();
    using C = RigidbodyConstraints;
    body.setLinearFactor(Factors(rb.constraints(), C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body.setAngularFactor(Factors(rb.constraints(), C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  }
  if (force || rb.useGravity() != b.useGravity) {
    b.useGravity = rb.useGravity();
    ApplyGravity(b);
    if (!b.kinematic) body.activate(true);
  }
  if (force || rb.collisionDetectionMode() != b.detection) {
    b.detection = rb.collisionDetectionMode();
    if (b.detection == CollisionDetectionMode::Continuous) {
      btVector3 c;
      btScalar radius = 0;
      body.getCollisionShape()->getBoundingSphere(c, radius);
      body.setCcdMotionThreshold(std::max(btScalar(1e-3f), radius * 0.5f));
      body.setCcdSweptSphereRadius(std::max(btScalar(1e-3f), radius * 0.4f));
    } else {
      body.setCcdMotionThreshold(0);
      body.setCcdSweptSphereRadius(0);
    }
  }
}

void PhysicsWorldImpl::ApplyGravity(BodyRecord& b) {
  btRigidBody& body = *b.body;
  if (b.useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(gravity);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorldImpl::SyncBodyPose(BodyRecord& b) {
  const Transform& t = b.rigidbody->transform();
  Vec3 p = t.position();
  Quat q = t.rotation();
  WatchOf(b).SeePose();
  btRigidBody& body = *b.body;
  if (b.kinematic) {
    // Moved kinematic bodies keep their interpolation pose, so Bullet gives them the velocity of the move.
    if (b.movePosition) p = *b.movePosition;
    if (b.moveRotation) q = *b.moveRotation;
    if (p == b.writtenPosition && q == b.writtenRotation) return;
    body.setWorldTransform(MakeTransform(p, q));
    body.activate(true);
  } else {
    if (p == b.writtenPosition && q == b.writtenRotation) return;
    // Other code moved a dynamic body's transform: teleport it there.
    btTransform xf = MakeTransform(p, q);
    body.setWorldTransform(xf);
    body.setInterpolationWorldTransform(xf);
    body.activate(true);
  }
  b.writtenPosition = p;
  b.writtenRotation = q;
  if (body.getBroadphaseHandle()) world.updateSingleAabb(&body);
}

void PhysicsWorldImpl::WriteBackBodies() {
  for (auto& record : bodies) {
    BodyRecord& b = *record;
    Transform& t = b.rigidbody->transform();
    if (b.kinematic) {
      if (!b.movePosition && !b.moveRotation) continue;
      t.SetPositionAndRotation(b.movePosition.value_or(t.position()), b.moveRotation.value_or(t.rotation()));
      b.movePosition.reset();
      b.moveRotation.reset();
    } else {
      if (!b.body->isActive() && !b.activeBeforeStep) continue;
      const btTransform& xf = b.body->getWorldTransform();
      t.SetPositionAndRotation(FromBt(xf.getOrigin()), FromBt(xf.getRotation()));
    }
    // Read back: a parent's transform may round the pose a little. The next sync has nothing to push.
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
    WatchOf(b).SeePose();
  }
}

btDbvtVolume PhysicsWorldImpl::WakeArea(const btCollisionObject& object) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  btVector3 pad(0.05f, 0.05f, 0.05f);
  return btDbvtVolume::FromMM(lo - pad, hi + pad);
}

void PhysicsWorldImpl::WakeAround(const btCollisionObject& object) {
  btDbvtVolume area = WakeArea(object);
  WakeAround(object, area, area);
}

void PhysicsWorldImpl::WakeAround(const btCollisionObject& object, const btDbvtVolume& a, const btDbvtVolume& b) {
  // The broadphase's trees (the moving and the resting set) hold each object's box with its margin,
  // as the broadphase test sees it: the ones within reach of this one are found without visiting
  // every body of the house, which grows with the square of a scene where many things move. Both
  // areas (a moved object's old and new place) in one walk over their union, each box tested against
  // the two: the same bodies wake as with a walk for each.
  if (bodies.empty()) return;
  btDbvtVolume both;
  Merge(a, b, both);
  struct Wake : btDbvt::ICollide {
    const btCollisionObject* self;
    const btDbvtVolume& a;
    const btDbvtVolume& b;
    Wake(const btCollisionObject* self, const btDbvtVolume& a, const btDbvtVolume& b) : self(self), a(a), b(b) {}
    void Process(const btDbvtNode* leaf) override {
      if (!Intersect(leaf->volume, a) && !Intersect(leaf->volume, b)) return;
      auto* other = static_cast<btCollisionObject*>(static_cast<btDbvtProxy*>(leaf->data)->m_clientObject);
      btRigidBody* body = btRigidBody::upcast(other);
      if (body && body != self && !body->isStaticOrKinematicObject()) body->activate(true);
    }
  } wake(&object, a, b);
  for (btDbvt& tree : broadphase.m_sets) tree.collideTV(tree.m_root, both, wake);
}

void PhysicsWorldImpl::RefreshAllPairs() {
  for (auto& r : colliders) {
    if (r->asChild || !r->object || !r->object->getBroadphaseHandle()) continue;
    RefreshFilter(*r);
    world.removeCollisionObject(r->object.get());
    AddObject(*r->object);
  }
  for (auto& b : bodies) {
    RefreshFilter(*b);
    if (!b->body->getBroadphaseHandle()) continue;
    world.removeRigidBody(b->body.get());
    AddBody(*b);
  }
}

}  // namespace engine
