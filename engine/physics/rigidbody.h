#pragma once
// Rigidbody: makes its object (and the colliders on it and on descendants
// without a body of their own) move under physics. Settings may be changed
// at any time through their setters; they apply at the next step, or at once
// when a call below needs them. A kinematic body is moved only by its transform and by
// MovePosition / MoveRotation, and pushes dynamic bodies out of its way.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
struct PhysicsWorldImpl;
template <typename T>
class FieldSet;
struct BodyRecord;

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  // Settings.
  float mass() const { return mass_; }  // kilograms (at least 0.0001)
  void SetMass(float mass) { Assign(mass_, mass); }
  float drag() const { return drag_; }  // linear damping: velocity shrinks by 1 / (1 + drag * dt) per step
  void SetDrag(float drag) { Assign(drag_, drag); }
  float angularDrag() const { return angularDrag_; }  // the same for spin
  void SetAngularDrag(float drag) { Assign(angularDrag_, drag); }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { Assign(useGravity_, use); }
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic) { Assign(isKinematic_, kinematic); }
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints) { Assign(constraints_, constraints); }
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode) { Assign(collisionDetectionMode_, mode); }

  // Motion (world space; angular in radians per second).
  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 angularVelocity);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

  // Pose: the object's world pose; a kinematic body goes to a moved pose over the next step.
  Vec3 position() const;
  Quat rotation() const;
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  // Sleep: a body at rest for a while sleeps until something touches or wakes it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  HOUSE_COMPONENT(Rigidbody)
  static void Describe(FieldSet<Rigidbody>& f);  // scene-file fields

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct PhysicsWorldImpl;
  // A new value is news for the world's next sync.
  template <typename T>
  void Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SettingsChanged();
  }
  void SettingsChanged();
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  PhysicsWorld* world_ = nullptr;   // set while registered
  BodyRecord* record_ = nullptr;    // the world's bookkeeping while registered
  uint32_t id_ = 0;
  // Motion kept while the body is outside the world (before its first enable, while disabled).
  Vec3 velocity_;
  Vec3 angularVelocity_;
};

}  // namespace engine
