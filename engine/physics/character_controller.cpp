// Collide-and-slide for the character capsule. Each move (split into pieces
// no longer than the capsule's radius) runs four passes with a capsule grown
// by skinWidth:
//   up     the motion's upward part (a hit from above is Above);
//   lift   up by stepOffset when the capsule stood on the ground;
//   side   the horizontal part, sliding along what it hits; a slope is
//          followed only when walkable, anything else is a wall (Sides);
//   down   the lift plus the motion's downward part; walkable ground ends it
//          (Below), and so does the edge of a step no higher than stepOffset
//          above where the piece started; a steeper surface is slid down.
// A lifted piece that touches ground too steep or too high is redone without
// the lift, so steep slopes and high steps are not climbed; one stopped by a
// side is redone without it too and the further of the two kept, so a head
// that clears a lintel walking clears it stepping.

#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

constexpr float kContactOffset = 1e-3f;  // stop this short of a hit
constexpr float kMinApproach = 1e-3f;    // hits we move along or away from are not hits
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr float kProbeReach = 0.1f;      // how far past a contact the surface probes look

// Horizontal direction from the capsule into what it touched (normal n).
Vec3 Inward(Vec3 n) {
  Vec3 h{-n.x, 0, -n.z};
  return h.LengthSquared() > 1e-8f ? h.Normalized() : Vec3{};
}

class CapsuleMover {
 public:
  CapsuleMover(PhysicsWorldImpl& impl, const CharacterController& cc, Vec3 scale)
      : impl_(impl),
        radius_(std::max(1e-3f, std::fabs(cc.radius()) * std::max(std::fabs(scale.x), std::fabs(scale.z)))),
        cylinder_(std::max(0.0f, std::fabs(cc.height()) * std::fabs(scale.y) - 2.0f * radius_)),
        skin_(std::max(0.0f, cc.skinWidth)),
        sweepShape_(radius_ + skin_, cylinder_),
        bodyShape_(radius_, cylinder_),
        walkableCos_(std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * kDeg2Rad)) {
    filter_.hitTriggers = false;
    filter_.excludeTree = &cc.transform();
    filter_.collisionLayer = cc.gameObject().layer();
  }

  float radius() const { return radius_; }
  float bottom() const { return cylinder_ * 0.5f + radius_ + skin_; }  // centre to the grown capsule's bottom
  Vec3 lastHitPoint() const { return lastHitPoint_; }
  bool Walkable(Vec3 n) const { return n.y >= walkableCos_ - 1e-4f; }

  // Moves `pos` toward pos + delta until a hit; returns the hit normal, if any.
  std::optional<Vec3> Sweep(Vec3& pos, Vec3 delta, float* movedFraction = nullptr) {
    float len = delta.Length();
    if (movedFraction) *movedFraction = 1;
    if (len < 1e-7f) return std::nullopt;
    btTransform from(btQuaternion::getIdentity(), ToBt(pos)), to(btQuaternion::getIdentity(), ToBt(pos + delta));
    auto hit = impl_.SweepClosest(sweepShape_, from, to, filter_, false, kMinApproach);
    if (!hit) {
      pos += delta;
      return std::nullopt;
    }
    float dist = std::max(0.0f, hit->fraction * len - kContactOffset);
    pos += delta * (dist / len);
    if (movedFraction) *movedFraction = dist / len;
    lastHitPoint_ = hit->point;
    return hit->normal;
  }

  // Whether the last hit (normal n) lies on a plane that goes on past it, as a
  // ramp does, rather than on an edge (box edges are rounded by their margin,
  // so the normal at the contact alone cannot tell).
  bool OnPlane(Vec3 n) {
    Vec3 probe = lastHitPoint_ + n * (2 * kProbeReach) + Inward(n) * kProbeReach;
    auto hit = impl_.RayClosest(probe, probe - n * (4 * kProbeReach), filter_);
    return hit && Dot(hit->normal, n) > 0.99f;
  }

  // Walkable ground just past the last hit (normal n), at most `highest` high: the top of a low step.
  bool WalkableTopBeyond(Vec3 n, float highest) {
    Vec3 probe = lastHitPoint_ + Inward(n) * kProbeReach + Vec3::Up() * 0.5f;
    auto hit = impl_.RayClosest(probe, probe - Vec3::Up() * 1.0f, filter_);
    return hit && Walkable(hit->normal) && hit->point.y <= highest;
  }

  // Pushes `pos` out of what the capsule (without skin) overlaps.
  void Recover(Vec3& pos) {
    for (int i = 0; i < kRecoverIterations; ++i) {
      btCollisionObject query;
      query.setCollisionShape(&bodyShape_);
      query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
      auto push = impl_.Penetration(query, filter_);
      if (!push || push->LengthSquared() < 1e-10f) return;
      pos += *push;
    }
  }

 private:
  PhysicsWorldImpl& impl_;
  float radius_, cylinder_, skin_;
  btCapsuleShape sweepShape_;
  btCapsuleShape bodyShape_;
  float walkableCos_;
  QueryFilter filter_;
  Vec3 lastHitPoint_;
};

struct PieceResult {
  Vec3 pos;
  CollisionFlags flags = CollisionFlags::None;
  bool grounded = false;
  bool climbedTooFar = false;  // a lifted piece met ground it may not stand on
};

PieceResult MovePiece(CapsuleMover& mover, Vec3 start, Vec3 motion, float lift, float stepOffset) {
  PieceResult r;
  const float highestStep = start.y - mover.bottom() + stepOffset + 1e-3f;          // ground point
  const float highestRise = start.y + std::max(0.0f, motion.y) + stepOffset + 1e-3f;  // capsule centre
  r.pos = start;
  Vec3 up = Vec3::Up();
  // Up: the motion's own upward part.
  if (motion.y > 0) {
    if (auto n = mover.Sweep(r.pos, up * motion.y); n && n->y < -0.01f) r.flags |= CollisionFlags::Above;
  }
  // Lift for stepping.
  float lifted = 0;
  if (lift > 0) {
    float before = r.pos.y;
    mover.Sweep(r.pos, up * lift);
    lifted = r.pos.y - before;
  }
  // Side.
  Vec3 remaining{motion.x, 0, motion.z};
  for (int i = 0; i < kSlideIterations && remaining.LengthSquared() > 1e-12f; ++i) {
    float moved = 1;
    auto n = mover.Sweep(r.pos, remaining, &moved);
    if (!n) break;
    remaining *= 1.0f - moved;
    if (n->y > 0.01f && mover.Walkable(*n) && mover.OnPlane(*n)) {
      remaining -= *n * Dot(remaining, *n);  // along the walkable slope, up or down
      continue;
    }
    r.flags |= CollisionFlags::Sides;
    Vec3 wall{n->x, 0, n->z};
    if (wall.LengthSquared() < 1e-8f) break;
    wall = wall.Normalized();
    remaining -= wall * Dot(remaining, wall);
    remaining.y = 0;
  }
  // Down.
  remaining = up * -(lifted + std::max(0.0f, -motion.y));
  for (int i = 0; i < kSlideIterations && remaining.LengthSquared() > 1e-12f; ++i) {
    float moved = 1;
    auto n = mover.Sweep(r.pos, remaining, &moved);
    if (!n) break;
    bool below = n->y > 0.01f;
    if (below && mover.Walkable(*n)) {
      r.flags |= CollisionFlags::Below;
      r.grounded = true;
      // A lifted piece may rise by the step offset at most, and stand on an edge only that high.
      if (lift > 0)
        r.climbedTooFar |= r.pos.y > highestRise || (mover.lastHitPoint().y > highestStep && !mover.OnPlane(*n));
      break;
    }
    if (below && lift > 0 && mover.WalkableTopBeyond(*n, highestStep)) {
      r.flags |= CollisionFlags::Below;  // standing on the edge of a low step
      r.grounded = true;
      r.climbedTooFar |= r.pos.y > highestRise;
      break;
    }
    r.flags |= CollisionFlags::Sides;
    if (below && lift > 0) r.climbedTooFar = true;
    remaining *= 1.0f - moved;
    remaining -= *n * Dot(remaining, *n);  // slide down the steep surface
  }
  return r;
}

}  // namespace

CollisionFlags CharacterController::Move(Vec3 motion) {
  ColliderRecord* record = PhysicsWorldImpl::RecordOf(*this);
  if (!record || !isActiveAndEnabled()) {
    LogWarning("{}: CharacterController.Move on a disabled controller does nothing", gameObject().name());
    return CollisionFlags::None;
  }
  PhysicsWorldImpl& impl = PhysicsWorld::Of(engine()).impl();
  impl.SyncIfStale();
  Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Vec3 offset = Scale(center_, scale);
  Vec3 origin = t.position() + offset;  // capsule centre
  CapsuleMover mover(impl, *this, scale);

  Vec3 pos = origin;
  mover.Recover(pos);
  Vec3 horizontal{motion.x, 0, motion.z};
  int pieces = std::max(1, int(std::ceil(horizontal.Length() / std::max(0.05f, mover.radius()))));
  Vec3 piece = motion / float(pieces);
  CollisionFlags flags = CollisionFlags::None;
  bool grounded = grounded_;
  for (int i = 0; i < pieces; ++i) {
    bool step = grounded && stepOffset > 0 && (piece.x != 0 || piece.z != 0);
    PieceResult r = MovePiece(mover, pos, piece, step ? stepOffset : 0, stepOffset);
    if (step && r.climbedTooFar) {
      r = MovePiece(mover, pos, piece, 0, stepOffset);
    } else if (step && HasFlag(r.flags, CollisionFlags::Sides)) {
      // Lifted, the capsule may strike what it walks under (a door's lintel): the unlifted piece wins
      // when it gets further.
      PieceResult flat = MovePiece(mover, pos, piece, 0, stepOffset);
      const auto along = [&](Vec3 to) { return Vec3{to.x - pos.x, 0, to.z - pos.z}.LengthSquared(); };
      if (along(flat.pos) > along(r.pos) + 1e-8f) r = flat;
    }
    pos = r.pos;
    flags |= r.flags;
    grounded = r.grounded;
  }

  t.SetPosition(pos - offset);
  impl.SyncCollider(*record);  // rays and triggers see the capsule where it now is
  float dt = time().inFixedStep ? time().fixedDeltaTime : time().deltaTime;
  velocity_ = dt > 0 ? (pos - origin) / dt : Vec3{};
  grounded_ = HasFlag(flags, CollisionFlags::Below);
  flags_ = flags;
  return flags;
}

}  // namespace engine
