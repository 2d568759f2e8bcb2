#pragma once
// RoutePlanner: the walk to a place on the engine's navigation mesh, as a list
// of corners from where the player stands to the reachable point nearest it.

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Engine;
}  // namespace engine

namespace autoplay {

class RoutePlanner {
 public:
  explicit RoutePlanner(engine::Engine& engine) : engine_(engine) {}

  // A new route from `from` to the mesh point nearest `to`; false when the mesh has none.
  bool Plan(engine::Vec3 from, engine::Vec3 to);
  // A route that keeps clear of `blocked` (a gap the mesh's agent fits through and the player does not):
  // through the best of a ring of points around it. False, with the plain route kept, when none does.
  bool PlanAround(engine::Vec3 from, engine::Vec3 to, engine::Vec3 blocked);
  // The corner to walk at next, passing corners already reached; empty at the route's end.
  std::optional<engine::Vec3> Next(engine::Vec3 at);
  // Where the route ends (the reachable point next to the place), once planned.
  std::optional<engine::Vec3> end() const {
    return corners_.empty() ? std::nullopt : std::optional<engine::Vec3>(corners_.back());
  }
  void Clear() { corners_.clear(); next_ = 0; }
  // Gives up the corner ahead when it is this near (the player's body is wider than the mesh's agent).
  void SkipNear(engine::Vec3 at, float within);

 private:
  engine::Engine& engine_;
  std::vector<engine::Vec3> corners_;
  size_t next_ = 0;
};

// The horizontal distance between two points.
float Flat(engine::Vec3 a, engine::Vec3 b);

}  // namespace autoplay
