#pragma once
// CharacterController: a kinematic upright capsule moved by Move with
// collide-and-slide against every solid collider except its own object's
// tree. It steps up obstacles no higher than stepOffset, does not climb
// slopes steeper than slopeLimit and keeps skinWidth between itself and what
// it touches. It is also a collider: rays hit it (on its object's layer) and
// it enters triggers. It ignores its transform's rotation.

#include "engine/physics/collider.h"

namespace engine {

class CharacterController : public Collider {
 public:
  // Shape (through setters, so the world learns of a change).
  Vec3 center() const { return center_; }  // local offset of the capsule's middle
  void SetCenter(Vec3 center) { Assign(center_, center); }
  float radius() const { return radius_; }
  void SetRadius(float radius) { Assign(radius_, radius); }
  float height() const { return height_; }  // end to end
  void SetHeight(float height) { Assign(height_, height); }
  // Movement.
  float stepOffset = 0.3f;  // highest step climbed without jumping
  float slopeLimit = 45.0f; // steepest walkable ground, degrees
  float skinWidth = 0.08f;  // gap kept to surfaces

  // Moves by `motion` (world units), sliding along what it hits.
  CollisionFlags Move(Vec3 motion);

  // Result of the last move.
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  Vec3 velocity() const { return velocity_; }  // displacement of the last move over the frame time

  ColliderShape shape() const override;
  bool HasShape(const ColliderShape& built) const override;
  HOUSE_COMPONENT(CharacterController)
  static void Describe(FieldSet<CharacterController>& f);  // scene-file fields

 private:
  Vec3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_;
};

}  // namespace engine
