/*
 * Routes velocity, force, pose and sleep calls to the Bullet body held by the world's record.
 * Setters and pushes first go through LiveBody, which applies pending settings, so the `kinematic`
 * and `mass` they then read from the record are current. Without a record, velocities are kept in
 * the component's own fields, while forces and sleep calls do nothing. Pushes leave a kinematic
 * body alone; its moves are stored in the record as targets for the next step.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// The registered, settled Bullet body of `rb`, or null.
btRigidBody* LiveBody(PhysicsWorld* world, BodyRecord* record) {
  if (!world || !record) return nullptr;
  world->impl().ApplyBodySettings(*record, false);
  return record->body.get();
}

}  // namespace

Vec3 Rigidbody::velocity() const { return record_ ? FromBt(record_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vec3 v) {
  btRigidBody* body = LiveBody(world_, record_);
  if (!body) {
    velocity_ = v;
    return;
  }
  if (record_->kinematic) return;  // a kinematic body's velocity comes from its moves
  // The factor scales each axis, so an axis whose factor is 0 gets no velocity.
  body->setLinearVelocity(ToBt(v) * body->getLinearFactor());
  // A sleeping body is not integrated, so without waking it the new velocity would move nothing.
  // This also restarts its countdown to sleep.
  body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return record_ ? FromBt(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  btRigidBody* body = LiveBody(world_, record_);
  if (!body) {
    angularVelocity_ = w;
    return;
  }
  if (record_->kinematic) return;
  body->setAngularVelocity(ToBt(w) * body->getAngularFactor());
  body->activate(true);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  btRigidBody* body = LiveBody(world_, record_);
  if (!body || record_->kinematic) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Bullet divides a force by the mass, so multiplying first cancels it: with mass 2, an
    // acceleration of 3 becomes force 6 and again 3.
    case ForceMode::Acceleration: body->applyCentralForce(f * record_->mass); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* body = LiveBody(world_, record_);
  if (!body || record_->kinematic) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
      // An angular acceleration over the next step.
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor() * world_->impl().fixedDelta);
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  btRigidBody* body = LiveBody(world_, record_);
  if (!body || record_->kinematic) return;
  btVector3 f = ToBt(force);
  // Bullet wants the lever arm from the centre of mass, in world axes; a zero arm gives no spin.
  btVector3 rel = ToBt(worldPoint) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body->applyForce(f, rel); break;
    case ForceMode::Acceleration: body->applyForce(f * record_->mass, rel); break;
    case ForceMode::Impulse: body->applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: body->applyImpulse(f * record_->mass, rel); break;
  }
  body->activate(true);
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::MovePosition(Vec3 p) {
  if (LiveBody(world_, record_) && record_->kinematic) {
    record_->movePosition = p;
    // The transform has not changed yet, so only this mark brings the target to the next sync. A
    // second call before then replaces the first target.
    world_->impl().MarkPending(world_->impl().WatchOf(*record_));
    return;
  }
  transform().SetPosition(p);  // a dynamic body is teleported at the next step
}

void Rigidbody::MoveRotation(Quat q) {
  if (LiveBody(world_, record_) && record_->kinematic) {
    record_->moveRotation = q.Normalized();
    world_->impl().MarkPending(world_->impl().WatchOf(*record_));
    return;
  }
  transform().SetRotation(q);
}

void Rigidbody::Sleep() {
  btRigidBody* body = LiveBody(world_, record_);
  if (!body || record_->kinematic) return;
  // Cleared first so that no old motion resumes when the body wakes.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = LiveBody(world_, record_)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // Goes by the settings last applied, without applying pending ones.
  return record_ && !record_->kinematic && record_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
