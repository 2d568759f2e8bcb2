/*
 * Turns two world points into a list of mesh corners and hands them out one by one. Plan and
 * PlanAround both snap the two ends to the mesh and fill corners_, starting again at next_ = 0.
 * Next and SkipNear then only move next_ forward, so a corner once passed comes back only with a
 * new plan.
 */
#include "tests/support/route_planner.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_mesh_system.h"

namespace autoplay {

namespace {
constexpr float kCornerReached = 0.4f;  // metres: close enough to turn to the next corner
constexpr float kSampleReach = 4.0f;    // how far off the mesh a place may stand (a shelf, a table top)
}  // namespace

float Flat(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool RoutePlanner::Plan(engine::Vec3 from, engine::Vec3 to) {
  // Clearing first means a failed plan leaves no old route to follow; PlanAround instead writes
  // corners_ only once it has succeeded.
  Clear();
  engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(engine_);
  const std::optional<engine::NavMeshHit> start = nav.SamplePosition(from, 2.0f);
  const std::optional<engine::NavMeshHit> goal = nav.SamplePosition(to, kSampleReach);
  if (!start || !goal) return false;
  engine::NavPath path = nav.CalculatePath(start->position, goal->position);
  if (path.status == engine::NavPathStatus::Invalid || path.corners.empty()) return false;
  corners_ = std::move(path.corners);
  next_ = 0;
  return true;
}

namespace {

// The flat distance from `p` to the segment a-b.
float FlatToSegment(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
  // `length` is the squared length, so the division gives the fraction along a-b without a root.
  // With a = (0, 0), b = (4, 0), p = (1, 3) in x and z: t = 4 / 16 = 0.25, the nearest point is
  // (1, 0) and the distance 3. A segment of no length gives the distance to a.
  const float dx = b.x - a.x, dz = b.z - a.z, length = dx * dx + dz * dz;
  float t = length > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / length : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + dx * t), p.z - (a.z + dz * t));
}

bool KeepsClear(const std::vector<engine::Vec3>& corners, engine::Vec3 blocked, float clearance) {
  for (size_t i = 1; i < corners.size(); ++i)
    if (FlatToSegment(blocked, corners[i - 1], corners[i]) < clearance) return false;
  return true;
}

}  // namespace

bool RoutePlanner::PlanAround(engine::Vec3 from, engine::Vec3 to, engine::Vec3 blocked) {
  constexpr float kClearance = 0.6f;
  engine::NavMeshSystem& nav = engine::NavMeshSystem::Of(engine_);
  const std::optional<engine::NavMeshHit> start = nav.SamplePosition(from, 2.0f);
  const std::optional<engine::NavMeshHit> goal = nav.SamplePosition(to, kSampleReach);
  if (!start || !goal) return false;
  std::vector<engine::Vec3> best;
  float bestLength = 0;
  for (float radius : {1.5f, 2.5f})
    for (int i = 0; i < 16; ++i) {
      // Sixteen points 22.5 degrees apart on each of two rings, so up to 32 detours are compared.
      const float angle = float(i) * 6.2831853f / 16.0f;
      const engine::Vec3 ring{blocked.x + radius * std::cos(angle), blocked.y, blocked.z + radius * std::sin(angle)};
      const std::optional<engine::NavMeshHit> via = nav.SamplePosition(ring, 0.5f);
      if (!via) continue;
      const engine::NavPath first = nav.CalculatePath(start->position, via->position);
      const engine::NavPath second = nav.CalculatePath(via->position, goal->position);
      // The first leg must arrive at the ring point, or the joined corners would have a gap; the
      // second may stop short of the goal, as in Plan.
      if (first.status != engine::NavPathStatus::Complete || second.status == engine::NavPathStatus::Invalid) continue;
      if (!KeepsClear(first.corners, blocked, kClearance) || !KeepsClear(second.corners, blocked, kClearance)) continue;
      const float length = first.Length() + second.Length();
      if (!best.empty() && length >= bestLength) continue;
      best = first.corners;
      // The second leg begins where the first ends, so its first corner is left out.
      best.insert(best.end(), second.corners.begin() + 1, second.corners.end());
      bestLength = length;
    }
  if (best.empty()) return false;
  corners_ = std::move(best);
  next_ = 0;
  return true;
}

void RoutePlanner::SkipNear(engine::Vec3 at, float within) {
  // One corner at most per call, and never the last, so the route's end still has to be reached.
  if (next_ < corners_.size() && next_ + 1 < corners_.size() && Flat(at, corners_[next_]) < within) ++next_;
}

std::optional<engine::Vec3> RoutePlanner::Next(engine::Vec3 at) {
  while (next_ < corners_.size() && Flat(at, corners_[next_]) < kCornerReached) ++next_;
  if (next_ >= corners_.size()) return std::nullopt;
  return corners_[next_];
}

}  // namespace autoplay
