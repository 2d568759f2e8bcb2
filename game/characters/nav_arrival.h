#pragma once
// When a walking baby or pet has reached its destination: no path pending,
// within the stopping distance, and either no path left or standing still.

#include "engine/nav/nav_mesh_agent.h"

namespace Game {

inline bool ReachedDestination(const engine::NavMeshAgent& agent) {
  if (agent.pathPending() || agent.remainingDistance() > agent.stoppingDistance) return false;
  const engine::Vec3 v = agent.velocity();
  return !agent.hasPath() || (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f);
}

}  // namespace Game
