/*
 * Runs the life cycle of the physics system and trims Bullet's per-step walks. Colliders and
 * rigidbodies register on enable and unregister on disable, which creates or drops a record, a
 * watch beside it and the Bullet object behind it. Later changes to a field or transform only mark
 * or queue the object, and the next sync pushes them into Bullet. StepWorld and StepIslands share
 * one cached list of movers, so that a step passes over resting static colliders. Records and
 * watches are parallel lists and must be grown, swapped and shrunk together.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<PhysicsWorldImpl>(*this)) {}

// Defined here because unique_ptr needs the complete PhysicsWorldImpl to destroy it, and the
// header only declares that type.
PhysicsWorld::~PhysicsWorld() = default;

// The first collider or rigidbody to be enabled creates the world through this call.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* world = engine.GetSystem<PhysicsWorld>()) return *world;
  return engine.AddSystem<PhysicsWorld>(engine);
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->gravity); }

// The stored vector must be set first, since ApplyGravity reads it. Bullet's own setGravity passes
// over sleeping bodies, so the loop gives the new value to each body itself; bodies with
// useGravity off get zero again. It wakes nobody.
void PhysicsWorld::SetGravity(Vec3 gravity) {
  impl_->gravity = ToBt(gravity);
  impl_->world.setGravity(impl_->gravity);
  for (auto& b : impl_->bodies) impl_->ApplyGravity(*b);
}

// Syncs whatever the frame. syncedFrame is left alone, so the next query may sync again, which
// ends early when nothing is queued.
void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::touchingPairCount() const { return impl_->pairs.size(); }

// ---- StepWorld ----

StepWorld::StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                     btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  // The world made its own island manager; ours takes its place.
  if (m_ownsIslandManager) {
    // Bullet built the manager with placement new in btAlignedAlloc memory, so it takes an
    // explicit destructor call and btAlignedFree; a plain delete would not match.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &islands_;
  // islands_ is a member, so the base destructor must not free it.
  m_ownsIslandManager = false;
}

StepWorld::~StepWorld() = default;

void StepWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  moversStale_ = true;
  // Movers() leaves these objects out, so no later walk sets these fields; once on adding is
  // enough. Rigid bodies stay in the walks even when static.
  if (!btRigidBody::upcast(object) && object->isStaticOrKinematicObject()) {
    // What each step's island walk would set on it.
    object->setIslandTag(-1);
    object->setCompanionId(-2);
    object->setHitFraction(1);
  }
}

void StepWorld::removeCollisionObject(btCollisionObject* object) {
  btDiscreteDynamicsWorld::removeCollisionObject(object);
  moversStale_ = true;
}

void StepWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  moversStale_ = true;
}

void StepWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  moversStale_ = true;
}

// Bullet's version removes the object without going through the removeCollisionObject override
// above, so the list has to be marked stale here as well.
void StepWorld::removeRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::removeRigidBody(body);
  moversStale_ = true;
}

// Rebuilt on the first use after an add or a remove. Removal moves the last object into the hole,
// so the stored slots go stale as well as the pointers. The flags of an object that is no rigid
// body are read only at a rebuild: to change its static or kinematic flag, remove and add it
// again.
const std::vector<StepWorld::Mover>& StepWorld::Movers() {
  if (!moversStale_) return movers_;
  moversStale_ = false;
  movers_.clear();
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    // Example: static trigger, dynamic body, static collider, kinematic body gives {dynamic, 1}
    // and {kinematic, 3}.
    if (btRigidBody::upcast(object) || !object->isStaticOrKinematicObject()) movers_.push_back({object, i});
  }
  return movers_;
}

// Static colliders are absent here; SyncCollider updates their box when it moves them.
void StepWorld::updateAabbs() {
  for (const Mover& m : Movers())
    if (m.object->isActive() && !m.object->isStaticObject()) updateSingleAabb(m.object);
}

// Bullet derives a kinematic body's velocity from its interpolation pose and its current one,
// which is why SyncBodyPose leaves the former behind on a move.
void StepWorld::saveKinematicState(btScalar timeStep) {
  for (const Mover& m : Movers()) {
    btRigidBody* body = btRigidBody::upcast(m.object);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

void StepWorld::updateActivationState(btScalar timeStep) {
  // A body asleep with no velocity left to clear would come out of the walk as it went in: most of
  // a house sleeps, so those are passed over.
  const bool sleepAllowed = !gDisableDeactivation && gDeactivationTime != 0;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body) continue;
    // With deactivation switched off, wantsSleeping() is false and a sleeper must be woken below,
    // so it may not be skipped then. A dynamic sleeper that still has velocity also goes on, to
    // have it zeroed.
    if (sleepAllowed && body->getActivationState() == ISLAND_SLEEPING &&
        (body->isStaticOrKinematicObject() ||
         (body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero())))
      continue;
    body->updateDeactivation(timeStep);
    if (!body->wantsSleeping()) {
      if (body->getActivationState() != DISABLE_DEACTIVATION) body->setActivationState(ACTIVE_TAG);
    } else if (body->isStaticOrKinematicObject()) {
      body->setActivationState(ISLAND_SLEEPING);
    } else {
      // A dynamic body only asks for sleep here. Bullet puts it to sleep when its whole island
      // asks, so a stack does not fall asleep piece by piece.
      if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
      if (body->getActivationState() == ISLAND_SLEEPING) {
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
      }
    }
  }
}

// Numbers the dynamic objects from 0 without gaps, as the union-find needs, then joins those that
// touch. Dynamic, kinematic, dynamic gives tags 0 and 1 and a union-find of size 2.
void StepIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  int index = 0;
  for (const StepWorld::Mover& m : world_.Movers()) {
    btCollisionObject* object = m.object;
    if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
    object->setCompanionId(-1);
    object->setHitFraction(1);
  }
  initUnionFind(index);
  findUnions(dispatcher, world);
}

// Must walk the same list with the same test as updateActivationState, so that index meets the
// element numbered there. Nothing may be added or removed between the two.
void StepIslands::storeIslandActivationState(btCollisionWorld*) {
  int index = 0;
  for (const StepWorld::Mover& m : world_.Movers()) {
    btCollisionObject* object = m.object;
    if (!object->isStaticOrKinematicObject()) {
      object->setIslandTag(getUnionFind().find(index));
      // Bullet's island building later reads m_sz as a position in the world's object list. The
      // running index would be wrong there, as skipped objects take up slots too.
      getUnionFind().getElement(index).m_sz = m.index;  // the object's slot in the world's list
      object->setCompanionId(-1);
      ++index;
    } else {
      object->setIslandTag(-1);
      object->setCompanionId(-2);
    }
  }
}

void PhysicsWorld::FixedStep(Engine&, float fixedDeltaTime) { impl_->Step(fixedDeltaTime); }

// ---- PhysicsWorldImpl: set-up ----

btDefaultCollisionConstructionInfo PhysicsWorldImpl::PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  // Manifolds and collision algorithms are both needed per overlapping pair, hence one size for
  // both pools.
  info.m_defaultMaxPersistentManifoldPoolSize = kPairPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPairPoolSize;
  return info;
}

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o) : owner(o), engine(o.engine()), layers(o.layers()) {
  world.setGravity(gravity);
  world.setForceUpdateAllAabbs(false);  // static objects update their bounds only when they move
  world.getPairCache()->setOverlapFilterCallback(&pairFilter);
  // Starts level with the matrix, so the first sync re-filters pairs only if the matrix changes
  // after this.
  appliedMatrixVersion = layers.matrixVersion();
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // Components may outlive the world (engine teardown order): cut their links first.
  pairs.clear();
  // Freed slots have a null object. Transforms that live on must not call back into a destroyed
  // world.
  for (WatchedObject& w : watched)
    if (w.object) w.object->transform().SetWatcher(nullptr, 0);
  for (auto& r : colliders) {
    // A collider merged into a body's shape has no entry of its own in the world; it leaves with
    // the body.
    if (r->object && r->placed && !r->asChild) world.removeCollisionObject(r->object.get());
    Detach(*r->collider);
  }
  for (auto& b : bodies) {
    world.removeRigidBody(b->body.get());
    Detach(*b->rigidbody);
  }
  // The records own the Bullet objects, so they may go only after the world has let go of them.
  colliders.clear();
  bodies.clear();
  colliderWatches.clear();
  bodyWatches.clear();
}

// ---- registration ----

void PhysicsWorldImpl::ObjectChanged(uint32_t slot) {
  WatchedObject& w = watched[slot];
  // One entry per object between syncs: three moves queue it once. Sync clears the flag.
  if (w.queued) return;
  w.queued = true;
  changedObjects.push_back(slot);
}

WatchedObject& PhysicsWorldImpl::Watch(GameObject& object) {
  Transform& t = object.transform();
  uint32_t slot = t.watchSlot();
  // The slot number alone proves nothing: an unwatched transform is reset to slot 0, which may
  // belong to another object.
  if (slot < watched.size() && watched[slot].object == &object) return watched[slot];
  if (freeWatched.empty()) {
    slot = uint32_t(watched.size());
    watched.emplace_back();
  } else {
    slot = freeWatched.back();
    freeWatched.pop_back();
  }
  watched[slot].object = &object;
  t.SetWatcher(this, slot);
  return watched[slot];
}

// The object must be watched. Pass null for the part that stays; the slot is freed once the last
// collider and the body are gone.
void PhysicsWorldImpl::Unwatch(GameObject& object, const ColliderRecord* collider, const BodyRecord* body) {
  uint32_t slot = object.transform().watchSlot();
  WatchedObject& w = watched[slot];
  if (collider) std::erase(w.colliders, collider);
  if (body && w.body == body) w.body = nullptr;
  if (!w.colliders.empty() || w.body) return;
  object.transform().SetWatcher(nullptr, 0);
  w.object = nullptr;
  // The slot may still be queued, and its flag stays set to match. Sync then finds no records in
  // it, or those of a new owner, which is harmless.
  freeWatched.push_back(slot);
}

void PhysicsWorldImpl::RegisterCollider(Collider& collider) {
  if (collider.record_) return;
  // 0 means no id yet. The id outlives disabling, so a collider keeps its place in the id order
  // when enabled again.
  if (collider.id_ == 0) collider.id_ = nextColliderId++;
  auto record = std::make_unique<ColliderRecord>();
  ColliderRecord& r = *record;
  r.collider = &collider;
  r.character = dynamic_cast<CharacterController*>(&collider);
  r.id = collider.id_;
  r.index = colliders.size();
  // The record itself stays put on the heap, so r and the pointers to it hold while the list grows
  // or is reordered.
  colliders.push_back(std::move(record));
  colliderWatches.push_back({&collider.gameObject()});
  Watch(collider.gameObject()).colliders.push_back(&r);
  collider.world_ = &owner;
  collider.record_ = &r;
  Place(r);
  needsSync = true;
}

void PhysicsWorldImpl::UnregisterCollider(Collider& collider, bool deliverExits) {
  ColliderRecord* r = collider.record_;
  if (!r) return;
  Unplace(*r);
  Detach(collider);
  Unwatch(collider.gameObject(), r, nullptr);
  // Swap-remove keeps the other records' slots dense (deterministic: depends only on call order).
  size_t index = r->index;
  // Copied because pop_back frees the record, while ending the pairs still needs the id.
  uint32_t id = r->id;
  if (index + 1 != colliders.size()) {
    std::swap(colliders[index], colliders.back());
    std::swap(colliderWatches[index], colliderWatches.back());
    colliders[index]->index = index;
  }
  colliders.pop_back();
  colliderWatches.pop_back();
  EndPairsOf(id, deliverExits);  // last: listeners may change the world again
}

void PhysicsWorldImpl::RegisterBody(Rigidbody& rigidbody) {
  if (rigidbody.record_) return;
  if (rigidbody.id_ == 0) rigidbody.id_ = nextBodyId++;
  auto record = std::make_unique<BodyRecord>();
  BodyRecord& b = *record;
  b.rigidbody = &rigidbody;
  b.id = rigidbody.id_;
  b.index = bodies.size();
  bodies.push_back(std::move(record));
  bodyWatches.push_back({&rigidbody.gameObject()});
  Watch(rigidbody.gameObject()).body = &b;
  rigidbody.world_ = &owner;
  rigidbody.record_ = &b;

  WorldPose pose = PoseOf(rigidbody.transform());
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, &b.empty, btVector3(0, 0, 0));
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kObjectBody);
  b.body->setWorldTransform(MakeTransform(pose.position, pose.rotation));
  // Equal poses, so the body does not start with a velocity from an imaginary move.
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  b.body->setSleepingThresholds(0.15f, 0.15f);
  b.writtenPosition = pose.position;
  b.writtenRotation = pose.rotation;
  WatchOf(b).SeePose();
  // The record holds no applied settings to compare with yet, so everything is pushed. The body is
  // not in the world at this point, so nothing is removed or re-added.
  ApplyBodySettings(b, /*force=*/true);
  // Gives back what UnregisterBody saved, so disabling and enabling keeps the motion. It comes
  // after the settings, which zero the velocity of a kinematic body.
  b.body->setLinearVelocity(ToBt(rigidbody.velocity_));
  b.body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));

  // Colliders of this object and its descendants that now belong to this body.
  for (Collider* c : rigidbody.gameObject().GetComponentsInChildren<Collider>())
    if (ColliderRecord* r = c->record_; r && ResolveBody(*r) != r->body) Replace(*r);
  if (b.solids.empty()) RebuildBody(b);  // no solid collider: still simulated, with an empty shape
  needsSync = true;
}

void PhysicsWorldImpl::UnregisterBody(Rigidbody& rigidbody) {
  BodyRecord* b = rigidbody.record_;
  if (!b) return;
  rigidbody.velocity_ = FromBt(b->body->getLinearVelocity());
  rigidbody.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  world.removeRigidBody(b->body.get());
  Detach(rigidbody);
  Unwatch(rigidbody.gameObject(), nullptr, b);
  // Its colliders fall back to an ancestor's body or become static.
  std::vector<ColliderRecord*> members = b->solids;
  // A copy, since the body's own lists are freed with its record before the members are placed
  // again.
  members.insert(members.end(), b->triggers.begin(), b->triggers.end());
  for (ColliderRecord* r : members) {
    // Merged colliders have no object to take out of the world, so only their links are reset; the
    // rest are unplaced in full.
    if (r->asChild) {
      r->asChild = false;
      r->body = nullptr;
      r->childIndex = -1;
      r->placed = false;
    } else {
      Unplace(*r);
    }
  }
  b->solids.clear();
  size_t index = b->index;
  if (index + 1 != bodies.size()) {
    std::swap(bodies[index], bodies.back());
    std::swap(bodyWatches[index], bodyWatches.back());
    bodies[index]->index = index;
  }
  bodies.pop_back();  // frees the body and its compound
  bodyWatches.pop_back();
  // Only now, with the old body detached and out of the list, can the members no longer end up on
  // it.
  for (ColliderRecord* r : members) Place(*r);
  needsSync = true;
}

// ---- Collider ----

Collider::~Collider() {
  // Normally unregistered by OnDisable; this covers a collider freed without it.
  if (world_) world_->impl().UnregisterCollider(*this, /*deliverExits=*/false);
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).impl().RegisterCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->impl().UnregisterCollider(*this);
}

// Outside the world the fields are read in full when it is enabled.
void Collider::FieldsChanged() {
  if (!record_) return;
  world_->impl().MarkPending(world_->impl().WatchOf(*record_));
}

// Null while the collider is disabled or static. The body may sit on an ancestor.
Rigidbody* Collider::attachedRigidbody() const {
  if (record_ && record_->body) return record_->body->rigidbody;
  return nullptr;
}

// ---- Rigidbody ----

Rigidbody::~Rigidbody() {
  if (world_) world_->impl().UnregisterBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(engine()).impl().RegisterBody(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->impl().UnregisterBody(*this);
}

// Bullet is not touched here. The next sync compares each setting with the record, so several
// changes in a row cost one pass.
void Rigidbody::SettingsChanged() {
  if (!record_) return;
  world_->impl().MarkPending(world_->impl().WatchOf(*record_));
}

}  // namespace engine
