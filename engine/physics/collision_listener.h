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
// Most listeners want no Stay, and a house rests with many pairs touching: the
// base Stay handlers note the first time they run, and a pair with no other
// Stay handler on either side is then passed over (so an override must not
// call them).

namespace engine {

class Collider;
struct Collision;

class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;

  // Triggers (either collider has isTrigger set): `other` is the other side's collider.
  virtual void OnTriggerEnter(const Collider& /*other*/) {}
  virtual void OnTriggerStay(const Collider& /*other*/) { hearsTriggerStay_ = false; }
  virtual void OnTriggerExit(const Collider& /*other*/) {}

  // Solid contacts between a rigid body and anything else.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) { hearsCollisionStay_ = false; }
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // False once the base handler ran: the type has no Stay handler of its own.
  bool hearsTriggerStay() const { return hearsTriggerStay_; }
  bool hearsCollisionStay() const { return hearsCollisionStay_; }

 private:
  bool hearsTriggerStay_ = true;
  bool hearsCollisionStay_ = true;
};

}  // namespace engine
