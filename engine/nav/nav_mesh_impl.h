#pragma once
// Internal to engine/nav: the Recast/Detour side of the NavMeshSystem. Not to
// be included outside this module.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_system.h"

namespace engine {

inline Vec3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

struct DetourFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Triangles in world space, as Recast takes them.
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
  int Add(Vec3 v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return int(vertices.size() / 3) - 1;
  }
  size_t triangleCount() const { return triangles.size() / 3; }
};

// The static, solid colliders of `scene` that make up the walkable world.
NavGeometry CollectGeometry(const Scene& scene, const NavMeshSettings& settings);

struct NavMeshImpl {
  explicit NavMeshImpl(NavMeshSystem& owner) : owner(owner) {}
  ~NavMeshImpl();

  NavMeshSystem& owner;
  std::unique_ptr<dtNavMesh, DetourFree> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourFree> query;
  std::unique_ptr<dtCrowd, DetourFree> crowd;
  // The crowd keeps its agents in one array for its whole life: read by slot in place, without a
  // call into the library for every look (null while there is no crowd).
  dtCrowdAgent* slots = nullptr;
  dtCrowdAgent& Slot(int index) const { return slots[index]; }
  int crowdCapacity = 64;
  dtQueryFilter filter;
  int polygons = 0;
  std::vector<NavMeshAgent*> agents;  // enabled agents, in the order they were enabled
  // The last crowd update moved nobody, every agent stood with nowhere to go, and nothing was
  // asked of the crowd since: the next update would move nobody either, so it is skipped.
  bool settled = false;
  // The last update found the crowd settled and every agent at rest (so it left the crowd alone),
  // and each agent's inputs then are in atRest_: an update finding them all the same skips even
  // that look.
  bool quiet = false;
  static NavMeshAgent::UpdateInputs InputsOf(const NavMeshAgent& agent);
  std::vector<Vec3> before;           // agents' positions before an update (scratch)
  std::vector<dtCrowdAgent*> resting;  // agents sitting an update out (scratch)
  std::vector<NavMeshAgent*> bySlot;   // crowd slot -> agent, as of the start of an update (scratch)
  // The agent in a crowd slot as of the start of the update, null when none is there any more.
  const NavMeshAgent* AgentInSlot(int slot) const {
    const NavMeshAgent* a = slot >= 0 && size_t(slot) < bySlot.size() ? bySlot[size_t(slot)] : nullptr;
    return a && a->crowdIndex_ == slot ? a : nullptr;
  }
  struct Placed {
    dtCrowdAgent* ag;
    bool rested;
    bool reached;  // by a chain of agents, each within reach of the next, from one that may move
    int cell;      // in the grid below
  };
  std::vector<Placed> placed;   // the crowd's agents (scratch)
  std::vector<int> cellStart;   // a grid over them: where each cell's agents start in byCell (scratch)
  std::vector<size_t> byCell;   // indices into placed, cell by cell (scratch)
  std::vector<int> cellFill;    // where the next of a cell's agents goes in byCell (scratch)
  std::vector<int> unreachedIn; // rested agents no chain reached yet, by cell (scratch)
  std::vector<size_t> frontier;
  // The length of an agent's whole path, by crowd slot, with what it was measured from: the
  // characters ask for it every step, and it only changes when the agent or its corridor does.
  struct PathLength {
    Vec3 from, to;
    std::vector<dtPolyRef> corridor;
    float length = 0;
  };
  mutable std::vector<PathLength> pathLengths;
  // Rested agents with a path that take part in an update (someone that may move is near): as
  // they went in (scratch), and the path of those that sit its path steps out, put back after it.
  struct Standing {
    NavMeshAgent* agent = nullptr;
    dtCrowdAgent* ag = nullptr;
    bool keptAside = false;
    Vec3 position, target;
    std::vector<dtPolyRef> path;
    int pathCount = 0, cornerCount = 0;
    float corners[DT_CROWDAGENT_MAX_CORNERS * 3] = {};
  };
  std::vector<Standing> standing;
  size_t standingCount = 0;

  // Mesh. BuildMesh makes Detour's tile data from the geometry (false, logged, when nothing
  // walkable comes out); StartMesh puts tile data in use.
  bool BuildMesh(const NavGeometry& geometry, const NavMeshSettings& settings, std::string& tile);
  bool StartMesh(const std::string& tile);
  void ClearMesh();
  std::optional<std::pair<dtPolyRef, Vec3>> Nearest(Vec3 point, Vec3 halfExtents) const;

  // Agents.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void SetRestingAside();  // rested agents out of reach of any that may move: out of the next crowd update
  void SetPathsAside();    // steady rested agents near one that may move: in the update without their path
  void PutPathsBack();     // after the update; marks which rested agents came out of it steady
  bool HeldUp(const NavMeshAgent& agent, const dtCrowdAgent& ag) const;  // one nearer its spot is in the way
  // Both bound for one spot: their points closer than both radii, so they could not both stand there.
  static bool SameSpot(const NavMeshAgent& a, const dtCrowdAgent& ag, const NavMeshAgent& b, const dtCrowdAgent& other);
  bool Place(NavMeshAgent& agent, Vec3 position);  // into the crowd at the mesh point nearest `position`
  void Remove(NavMeshAgent& agent);                // out of the crowd
  void RebuildCrowd();
  bool RequestTarget(NavMeshAgent& agent, Vec3 target);
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
  dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent, float maxSpeed) const;
  float RemainingDistance(const NavMeshAgent& agent) const;
  NavPath PathOf(const NavMeshAgent& agent) const;
  float PathLengthOf(const NavMeshAgent& agent, const dtCrowdAgent& ag) const;
  void Update(float dt);
  static bool Idle(const dtCrowdAgent& ag, float maxSpeed);
  static bool StandsStill(const dtCrowdAgent& ag, float maxSpeed);  // avoidance would leave it at rest

  static void Detach(NavMeshAgent& agent) {
    agent.system_ = nullptr;
    agent.crowdIndex_ = -1;
  }
};

}  // namespace engine
