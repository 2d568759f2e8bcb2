#pragma once
// ICollisionListener: a component implements it to hear about triggers and
// collisions of its object. The physics world looks listeners up by
// interface on both objects of a pair (the collider's object and, when it is
// another object, the object of the body the collider belongs to) and calls
// every listener of an active object, also disabled ones, after each step:
//   Enter  the first step the two touch
//   Stay   every later step while they touch
//   Exit   the first step they no longer touch, or at once when one side's
//          collider is disabled, deactivated or destroyed (a destroyed or
//          deactivated side itself hears nothing).

namespace engine {

class Collider;
struct Collision;

class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;

  // Triggers (either collider has isTrigger set): `other` is the other side's collider.
  virtual void OnTriggerEnter(const Collider& /*other*/) {}
  virtual void OnTriggerStay(const Collider& /*other*/) {}
  virtual void OnTriggerExit(const Collider& /*other*/) {}

  // Solid contacts between a rigid body and anything else.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace engine
