#pragma once
// Value types of the navigation layer: build settings, sampled points, paths.

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

template <typename T>
class FieldSet;

// How the navigation mesh is built: the agent it is made for and the voxel grid.
struct NavMeshSettings {
  // Agent.
  float agentRadius = 0.3f;      // walls are kept this far away
  float agentHeight = 1.8f;      // clearance under ceilings
  float agentClimb = 0.4f;       // highest ledge stepped up or down
  float agentSlope = 45.0f;      // steepest walkable ground, degrees
  // Grid.
  float cellSize = 0.1f;         // horizontal voxel size
  float cellHeight = 0.05f;      // vertical voxel size
  float minRegionArea = 0.5f;    // islands smaller than this (square units) are dropped
  float mergeRegionArea = 4.0f;  // regions smaller than this are merged into neighbours
  float maxEdgeLength = 12.0f;   // longest polygon edge along walls
  float maxEdgeError = 0.13f;    // how far an outline may stray from the voxels
  // Geometry: static (no rigid body), solid (not trigger) colliders on these layers.
  LayerMask layerMask = kAllLayers;

  static void Describe(FieldSet<NavMeshSettings>& f);  // scene-file fields
};

// A point on the navigation mesh.
struct NavMeshHit {
  Vec3 position;   // the nearest mesh point
  float distance;  // from the point asked about
};

enum class NavPathStatus : uint8_t {
  Complete,  // reaches the destination
  Partial,   // ends at the reachable point nearest the destination
  Invalid,   // no path (start or end off the mesh, or no mesh)
};

struct NavPath {
  std::vector<Vec3> corners;  // start, turns, end
  NavPathStatus status = NavPathStatus::Invalid;
  float Length() const {
    float len = 0;
    for (size_t i = 1; i < corners.size(); ++i) len += Distance(corners[i - 1], corners[i]);
    return len;
  }
};

}  // namespace engine
