#pragma once
// Internal to engine/physics: the Bullet side of the PhysicsWorld. Not to be
// included outside this module.
//
// Bookkeeping: each registered Collider has a ColliderRecord, each registered
// Rigidbody a BodyRecord. Bullet objects:
//   - a static collider, a trigger or a character capsule owns one
//     btCollisionObject (a trigger of a body follows that body);
//   - a body owns one btRigidBody whose shape is its single solid collider's
//     shape, a compound of its solid colliders, or an empty shape.
// The btCollisionObject's user pointer names its record (user index: kind).

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform MakeTransform(Vec3 p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

enum class Mobility : uint8_t { Static, Kinematic, Dynamic };

// What the broadphase filter needs of one Bullet object.
struct ObjectFilter {
  Mobility mobility = Mobility::Static;
  bool trigger = false;
  uint32_t bodyId = 0;            // the body it belongs to (0: none)
  LayerMask layers = 0;           // layers of its colliders
  LayerMask collidesWith = 0;     // layers those collide with
};

constexpr int kObjectCollider = 1;
constexpr int kObjectBody = 2;

// An object's world pose as its transform gives it.
struct WorldPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
  bool operator==(const WorldPose&) const = default;
};

class ICollisionListener;

// The ICollisionListener components of one object, kept while its component
// list is unchanged (checked by the components' life flags, which are never reused).
struct ListenerCache {
  std::vector<std::shared_ptr<LifeFlag>> components;  // every component's flag, in order
  std::vector<size_t> listeners;                       // indices of those that listen
  std::vector<ICollisionListener*> interfaces;         // and their interfaces (same order)
};

struct BodyRecord;

struct ColliderRecord {
  Collider* collider = nullptr;
  CharacterController* character = nullptr;  // the collider, when it is a character capsule
  uint32_t id = 0;
  size_t index = 0;                          // slot in PhysicsWorldImpl::colliders

  // Shape as built.
  ColliderShape built;
  Vec3 builtScale = Vec3::One();
  bool builtTrigger = false;
  bool hull = false;                         // a mesh built as its convex hull
  bool shapeBuilt = false;
  int layer = 0;
  const Transform* parent = nullptr;         // parent when placed (a change re-resolves the body)
  uint64_t posedStep = 0;                    // the first step whose collision test saw its own object's pose
  std::unique_ptr<btCollisionShape> shape;   // null for an empty mesh
  std::vector<Vec3> meshVertices;            // scaled copy for the triangle mesh
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;

  // Place.
  BodyRecord* body = nullptr;                // attached body (solid child or trigger)
  bool asChild = false;                      // placed as a solid child of `body`
  int childIndex = -1;                       // slot in the body's compound (-1: direct shape or none)
  btTransform childPose = btTransform::getIdentity();  // pose relative to the body
  std::unique_ptr<btCollisionObject> object; // own Bullet object
  ObjectFilter filter;                       // of the own object
  WorldPose pose;                            // transform pose last pushed into the own object
  bool placed = false;
  ListenerCache listeners;                   // of the collider's object
  ListenerCache bodyListeners;               // of the attached body's object, when that is another
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  uint32_t id = 0;
  size_t index = 0;                          // slot in PhysicsWorldImpl::bodies
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderRecord*> solids;       // in compound child order
  std::vector<ColliderRecord*> triggers;
  ObjectFilter filter;
  bool direct = false;                       // the body's shape is solids[0]'s own shape

  // Settings as applied.
  float mass = -1, drag = -1, angularDrag = -1, dampingStep = -1;
  bool useGravity = true, kinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode detection = CollisionDetectionMode::Discrete;

  // Pose bookkeeping.
  Vec3 writtenPosition;                      // the transform pose last written or pushed
  Quat writtenRotation;
  std::optional<Vec3> movePosition;          // kinematic targets for the next step
  std::optional<Quat> moveRotation;
  Vec3 preStepVelocity;
  bool activeBeforeStep = false;
  int asleepSteps = 0;                       // steps in a row it began asleep (up to 2)
};

// What a sync looks at of one collider or body before doing anything with it: the change count of
// its object's transform (which moves with an ancestor's change, too) and, for a collider, the layer,
// both as last pushed into Bullet, and whether a setter changed its fields since. One dense list per
// kind in the records' order, so a sync where little changed reads a few words of each thing at rest.
struct SyncWatch {
  const GameObject* object = nullptr;
  uint64_t seenChanges = ~uint64_t(0);
  int layer = 0;         // colliders: the layer placed with (ColliderRecord::layer)
  bool pending = false;  // fields changed by a setter (bodies: settings, or a kinematic move to make)
  bool Moved() const { return object->transform().changeCount() != seenChanges; }
  void SeePose() { seenChanges = object->transform().changeCount(); }  // after reading the pose
};

// An object with colliders or a body in the world: its transform tells the world of each change
// (Transform::Watcher), which queues the object once until the next sync.
struct WatchedObject {
  GameObject* object = nullptr;  // null while the slot is free
  std::vector<ColliderRecord*> colliders;
  BodyRecord* body = nullptr;
  bool queued = false;           // in PhysicsWorldImpl::changedObjects (kept across a slot's reuse)
};

// A collider pair ordered by id: a < b.
struct PairKey {
  uint32_t a = 0, b = 0;
  auto operator<=>(const PairKey&) const = default;
};

struct PairState {
  PairKey key;
  Ref<Collider> a, b;
  bool trigger = false;
};

enum class PairPhase : uint8_t { Enter, Stay, Exit };

// One touching pair found in a step's contact manifolds.
struct ContactTouch {
  PairKey key;
  ColliderRecord* a = nullptr;  // lower id
  ColliderRecord* b = nullptr;
  bool trigger = false;
  std::array<ContactPoint, 4> contacts{};  // normals point toward a
  int count = 0;
};

// A callback to make. Enter and Stay name a touch of the step; Exit carries the ended pair.
struct PairEvent {
  PairPhase phase = PairPhase::Enter;
  PairKey key;
  bool trigger = false;
  int touch = -1;
  size_t pair = 0;  // where the pair sits in PhysicsWorldImpl::pairs, unless a listener changed them
  PairState ended;
};

// Which colliders a query sees.
struct QueryFilter {
  LayerMask layerMask = kAllLayers;
  bool hitTriggers = true;
  const Transform* excludeTree = nullptr;  // colliders on this object or below are skipped
  int collisionLayer = -1;                 // when >= 0: only layers that collide with this one
  const ColliderRecord* only = nullptr;    // when set: this collider alone, whatever its layer
};

// One hit found by a ray or a sweep.
struct QueryHit {
  ColliderRecord* record = nullptr;
  float fraction = 1;
  Vec3 point;
  Vec3 normal;
  int triangleIndex = -1;
};

// Decides which Bullet object pairs are tested at all (from their ObjectFilters).
class PairFilterCallback : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// The Bullet world, bounding in each step only what may have moved there: a static object (a solid
// or a trigger without a body) moves only through the sync, which bounds it then, so the step
// skips it; an awake trigger would otherwise be re-bounded every step though it never moves.
// Counts the steps, and leaves out the collision test of a pair that can only repeat the last one:
// a trigger without a body that has not moved since that test, against a body asleep since before it
// (it cannot have moved). Such a trigger stays awake so that sleeping bodies inside it are still
// seen: its contacts with them stand as last found.
class StepDispatcher : public btCollisionDispatcher {
 public:
  explicit StepDispatcher(btCollisionConfiguration* configuration);
  uint64_t step = 1;  // the step whose collision test comes next

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

class StepWorld;

// Islands made from the rigid bodies alone. Bullet's own walk visits every object of the world to
// set the same constants on the static ones (no island, no solver slot) each step; those are set
// once, when the object is added.
class StepIslands : public btSimulationIslandManager {
 public:
  explicit StepIslands(StepWorld& world) : world_(world) {}
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
  void storeIslandActivationState(btCollisionWorld* world) override;

 private:
  StepWorld& world_;
};

// Bullet's per-step walks over every object cover only what can change there: the rigid bodies.
// Static solids, triggers and capsules (never rigid bodies) move only through the sync, which
// bounds them then; their bounds are not redone each step.
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
            btCollisionConfiguration* configuration);
  ~StepWorld() override;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;
  void updateActivationState(btScalar timeStep) override;
  void synchronizeMotionStates() override {}  // no body has a motion state: poses go back in WriteBackBodies

  // A rigid body and its slot in the world's object list, in that list's order (the islands and
  // the broadphase see the bodies in the order Bullet's walk would give them).
  struct Mover {
    btCollisionObject* object;
    int index;
  };
  const std::vector<Mover>& Movers();

 private:
  StepIslands islands_{*this};
  std::vector<Mover> movers_;
  bool moversStale_ = true;
};

struct PhysicsWorldImpl final : Transform::Watcher {
  explicit PhysicsWorldImpl(PhysicsWorld& owner);
  ~PhysicsWorldImpl();

  PhysicsWorld& owner;
  Engine& engine;
  const PhysicsLayers& layers;

  // Bullet. Its pools of contact manifolds and pair algorithms hold 4096 each by default (4.4 MB made
  // and touched up front); a house touches a dozen pairs at a time, and a full pool takes from the heap.
  static constexpr int kPairPoolSize = 128;
  static btDefaultCollisionConstructionInfo PoolSizes();
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  StepDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  StepWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilterCallback pairFilter;
  btVector3 gravity{0, -9.81f, 0};

  // Records, and what a sync polls of each (same index).
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<SyncWatch> colliderWatches;
  std::vector<SyncWatch> bodyWatches;
  SyncWatch& WatchOf(const ColliderRecord& r) { return colliderWatches[r.index]; }
  SyncWatch& WatchOf(const BodyRecord& b) { return bodyWatches[b.index]; }
  // Objects with records, and the slots of those changed since the last sync (see WatchedObject).
  std::vector<WatchedObject> watched;
  std::vector<uint32_t> freeWatched;
  std::vector<uint32_t> changedObjects;
  std::vector<size_t> syncColliders, syncBodies;  // a sync's records to look at (kept for their room)
  void ObjectChanged(uint32_t slot) override;
  void Queue(const GameObject& object) { ObjectChanged(object.transform().watchSlot()); }
  // A setter changed what the record was built from: it is read in full at the next sync.
  void MarkPending(SyncWatch& w) {
    w.pending = true;
    Queue(*w.object);
  }
  WatchedObject& Watch(GameObject& object);  // the object's entry, made on first use
  void Unwatch(GameObject& object, const ColliderRecord* collider, const BodyRecord* body);
  uint32_t nextColliderId = 1;
  uint32_t nextBodyId = 1;
  uint64_t appliedMatrixVersion = 0;
  uint64_t syncedFrame = ~uint64_t(0);  // frame of the last query sync
  bool needsSync = true;                // something registered since the last sync
  float fixedDelta = 1.0f / 50.0f;

  // Touching pairs after the last step, sorted by key.
  std::vector<PairState> pairs;
  // A step's working lists for its pairs (kept for their room).
  std::vector<ContactTouch> foundTouches, touches;
  std::vector<uint32_t> touchOrder;
  std::vector<PairEvent> pairEvents;
  std::vector<PairState> nextPairs;
  std::vector<Vec3> relativeVelocities;
  const PairState* FindPair(PairKey key) const;

  // Registration (physics_world.cpp).
  void RegisterCollider(Collider& collider);
  void UnregisterCollider(Collider& collider, bool deliverExits = true);
  void RegisterBody(Rigidbody& rigidbody);
  void UnregisterBody(Rigidbody& rigidbody);
  void Detach(Collider& collider) { collider.world_ = nullptr; collider.record_ = nullptr; }
  void Detach(Rigidbody& rigidbody) { rigidbody.world_ = nullptr; rigidbody.record_ = nullptr; }
  static ColliderRecord* RecordOf(const Collider& c) { return c.record_; }
  static BodyRecord* RecordOf(const Rigidbody& r) { return r.record_; }

  // Shapes and placement (physics_shapes.cpp).
  static WorldPose PoseOf(const Transform& t);
  void BuildShape(ColliderRecord& r, const ColliderShape& shape, Vec3 scale, bool asHull);
  BodyRecord* ResolveBody(const ColliderRecord& r) const;
  void Place(ColliderRecord& r);
  void Unplace(ColliderRecord& r);
  void Replace(ColliderRecord& r) { Unplace(r); Place(r); }
  void RebuildBody(BodyRecord& b);
  void RefreshFilter(ColliderRecord& r);
  void RefreshFilter(BodyRecord& b);
  btTransform OwnObjectTransform(const ColliderRecord& r, const WorldPose& pose) const;
  btTransform ChildPose(const BodyRecord& b, const ColliderRecord& r) const;
  btTransform WorldTransformOf(const ColliderRecord& r) const;  // the shape's world pose in Bullet
  void AddObject(btCollisionObject& object);
  void AddBody(BodyRecord& b);

  // Settings and poses (physics_sync.cpp).
  void SetFixedDelta(float dt);  // damping follows the step length
  void Sync();
  void SyncIfStale();
  void SyncCollider(ColliderRecord& r);
  void ApplyBodySettings(BodyRecord& b, bool force);
  void UpdateMass(BodyRecord& b);
  void SyncBodyPose(BodyRecord& b);
  void WriteBackBodies();
  void ApplyGravity(BodyRecord& b);
  // Wakes the dynamic bodies within reach of an object (or of either of two areas of it).
  static btDbvtVolume WakeArea(const btCollisionObject& object);
  void WakeAround(const btCollisionObject& object);
  void WakeAround(const btCollisionObject& object, const btDbvtVolume& a, const btDbvtVolume& b);
  void RefreshAllPairs();

  // Contacts and callbacks (physics_contacts.cpp).
  void Step(float dt);
  void UpdatePairs();
  void EndPairsOf(uint32_t colliderId, bool deliver);  // exits for a collider leaving the world
  Vec3 VelocityOf(const ColliderRecord& r) const;

  // Queries (physics_queries.cpp).
  bool Sees(const ColliderRecord& r, const QueryFilter& f) const;
  template <typename Visit>
  void ForEachCollider(const btCollisionObject* object, const QueryFilter& f, Visit&& visit);
  std::optional<QueryHit> RayClosest(Vec3 from, Vec3 to, const QueryFilter& f);
  std::vector<QueryHit> RayAll(Vec3 from, Vec3 to, const QueryFilter& f);
  std::optional<QueryHit> SweepClosest(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                       const QueryFilter& f, bool skipStartOverlaps, float minApproach);
  std::vector<ColliderRecord*> Overlap(btCollisionObject& query, const QueryFilter& f);
  // Deepest push that separates `query` from what it overlaps (for the character capsule).
  std::optional<Vec3> Penetration(btCollisionObject& query, const QueryFilter& f);
  RaycastHit MakeHit(const QueryHit& h, float length) const;  // length: of the whole query
  bool ResolveTriggers(QueryTriggerInteraction q) const;
  Vec2 TextureCoordAt(const ColliderRecord& r, int triangle, Vec3 worldPoint) const;
};

}  // namespace engine
