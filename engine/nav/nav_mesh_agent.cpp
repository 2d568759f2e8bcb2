#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_impl.h"

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vec3 PlacementExtents(const NavMeshAgent& a) {
  return {std::max(1.0f, a.radius * 2), std::max(1.0f, a.height), std::max(1.0f, a.radius * 2)};
}
constexpr Vec3 kTargetExtents{1.5f, 2.0f, 1.5f};
// The crowd resolves an overlap in 4 passes, each moving an agent by at most 0.35 of the overlap,
// which is at most two of the widest radius: what a push can move a standing agent in one update.
constexpr float kPushReach = 4 * 0.35f * 2;
constexpr int kCreepUpdates = 30;   // crowd updates in a row of creeping, half a second at 60 frames
// An agent that may walk and gets no farther than this from where it last got on within
// kCreepUpdates (slower than 0.1 m/s on the whole) is held off its way, however it jostles there.
constexpr float kCreepDistance = 0.1f * kCreepUpdates / 60;

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
         a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
         a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
         a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

bool Pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Length of the agent's corner list and whether it reaches the end of the path.
std::pair<float, bool> CornerDistance(const dtCrowdAgent& ag) {
  float len = 0;
  const float* from = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    const float* c = &ag.cornerVerts[i * 3];
    len += Distance(FromDt(from), FromDt(c));
    from = c;
  }
  bool end = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  return {len, end};
}

}  // namespace

// ---- NavMeshImpl: agents ----

void NavMeshImpl::Register(NavMeshAgent& agent) {
  if (agent.system_) return;
  agent.system_ = &owner;
  agent.crowdIndex_ = -1;
  agents.push_back(&agent);
  if (mesh) Place(agent, agent.transform().position());
}

void NavMeshImpl::Unregister(NavMeshAgent& agent) {
  if (!agent.system_) return;
  Remove(agent);
  std::erase(agents, &agent);
  Detach(agent);
  agent.hasDestination_ = false;
  agent.wantsDestination_ = false;
}

dtCrowdAgentParams NavMeshImpl::ParamsFor(const NavMeshAgent& a, float maxSpeed) const {
  dtCrowdAgentParams p{};
  p.radius = std::max(0.01f, a.radius);
  p.height = std::max(0.01f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = std::max(0.0f, maxSpeed);
  p.collisionQueryRange = p.radius * 8;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

bool NavMeshImpl::Place(NavMeshAgent& agent, Vec3 position) {
  Remove(agent);
  if (!crowd) return false;
  auto nearest = Nearest(position, PlacementExtents(agent));
  if (!nearest) {
    LogWarning("{}: navigation agent is too far from the navigation mesh", agent.gameObject().name());
    return false;
  }
  dtCrowdAgentParams params = ParamsFor(agent, agent.speed);
  int index = crowd->addAgent(&nearest->second.x, &params);
  if (index < 0) {
    crowdCapacity *= 2;  // full: a bigger crowd, with everyone placed again
    RebuildCrowd();
    return agent.crowdIndex_ >= 0;
  }
  agent.crowdIndex_ = index;
  agent.rested_ = false;
  agent.creeping_ = 0;
  agent.creepFrom_ = nearest->second;
  agent.creepToGo_ = kInfinity;
  agent.stuck_ = 0;
  settled = false;
  if (agent.updatePosition) {
    agent.transform().SetPosition(nearest->second + Vec3::Up() * agent.baseOffset);
    agent.writtenPosition_ = agent.transform().position();
  }
  return true;
}

void NavMeshImpl::Remove(NavMeshAgent& agent) {
  if (crowd && agent.crowdIndex_ >= 0) crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  settled = false;
}

void NavMeshImpl::RebuildCrowd() {
  for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
  slots = nullptr;
  crowd.reset();
  if (!mesh) return;
  crowd.reset(dtAllocCrowd());
  if (!crowd || !crowd->init(crowdCapacity, 1.0f, mesh.get())) {
    crowd.reset();
    LogError("navigation mesh: could not start a crowd of {} agents", crowdCapacity);
    return;
  }
  slots = crowd->getEditableAgent(0);
  // Avoidance sampling of middling quality: smooth enough around a handful of people, cheap for fifty.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents)) {
    if (!Place(*a, a->transform().position())) continue;
    if (!crowd) return;  // placing grew (and rebuilt) the crowd
    if (a->hasDestination_ || a->wantsDestination_) RequestTarget(*a, a->destination_);
  }
}

bool NavMeshImpl::RequestTarget(NavMeshAgent& agent, Vec3 target) {
  auto nearest = Nearest(target, kTargetExtents);
  if (!nearest) {
    LogWarning("{}: destination ({}, {}, {}) is not near the navigation mesh", agent.gameObject().name(), target.x,
               target.y, target.z);
    return false;
  }
  settled = false;
  if (!crowd->requestMoveTarget(agent.crowdIndex_, nearest->first, &nearest->second.x)) return false;
  agent.rested_ = false;
  agent.creeping_ = 0;
  agent.creepFrom_ = FromDt(Slot(agent.crowdIndex_).npos);
  agent.creepToGo_ = kInfinity;
  agent.stuck_ = 0;
  agent.destination_ = nearest->second;
  agent.hasDestination_ = true;
  agent.wantsDestination_ = false;
  return true;
}

const dtCrowdAgent* NavMeshImpl::CrowdAgent(const NavMeshAgent& agent) const {
  if (!crowd || agent.crowdIndex_ < 0) return nullptr;
  return &Slot(agent.crowdIndex_);
}

NavPath NavMeshImpl::PathOf(const NavMeshAgent& agent) const {
  NavPath path;
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return path;
  const dtPathCorridor& corridor = ag->corridor;
  constexpr int kMax = 256;
  float corners[kMax * 3];
  int count = 0;
  query->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), corners,
                          nullptr, nullptr, &count, kMax);
  for (int i = 0; i < count; ++i) path.corners.push_back(FromDt(&corners[i * 3]));
  path.status = ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path;
}

float NavMeshImpl::PathLengthOf(const NavMeshAgent& agent, const dtCrowdAgent& ag) const {
  const size_t slot = size_t(agent.crowdIndex_);
  if (pathLengths.size() <= slot) pathLengths.resize(slot + 1);
  PathLength& kept = pathLengths[slot];
  const dtPathCorridor& corridor = ag.corridor;
  const std::span<const dtPolyRef> polys(corridor.getPath(), size_t(corridor.getPathCount()));
  if (kept.from == FromDt(ag.npos) && kept.to == FromDt(corridor.getTarget()) && std::ranges::equal(kept.corridor, polys))
    return kept.length;
  kept.from = FromDt(ag.npos);
  kept.to = FromDt(corridor.getTarget());
  kept.corridor.assign(polys.begin(), polys.end());
  kept.length = PathOf(agent).Length();
  return kept.length;
}

float NavMeshImpl::RemainingDistance(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag) return agent.wantsDestination_ ? kInfinity : 0.0f;
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: {
      auto [len, reachesEnd] = CornerDistance(*ag);
      return reachesEnd ? len : PathLengthOf(agent, *ag);
    }
    case DT_CROWDAGENT_TARGET_NONE:
    case DT_CROWDAGENT_TARGET_VELOCITY: return 0.0f;
    default: return kInfinity;  // failed or still being computed
  }
}

bool NavMeshImpl::StandsStill(const dtCrowdAgent& ag, float maxSpeed) {
  // The avoidance samples velocities within the agent's desired speed around its desired velocity;
  // both are zero for an agent with a target and no speed (the steering makes them so in the same
  // update), and stay zero for one with no target that has none, so the sampling can only answer a
  // zero velocity, which is what the crowd takes without it. Standing agents skip it.
  if (ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY) return false;
  if (ag.targetState != DT_CROWDAGENT_TARGET_NONE) return maxSpeed == 0.0f;
  return ag.desiredSpeed == 0.0f && FromDt(ag.dvel) == Vec3{};
}

inline bool NavMeshImpl::Idle(const dtCrowdAgent& ag, float maxSpeed) {
  // Standing: no path to walk (none asked for, or arrived and held), and no speed left over.
  // A partial path is planned again now and then, to the same end: the mesh does not change under it.
  const bool nowhereToGo = ag.targetState == DT_CROWDAGENT_TARGET_NONE ||
                           (ag.targetState == DT_CROWDAGENT_TARGET_VALID && maxSpeed == 0.0f);
  return nowhereToGo && FromDt(ag.vel) == Vec3{} && FromDt(ag.nvel) == Vec3{} && FromDt(ag.dvel) == Vec3{};
}

bool NavMeshImpl::SameSpot(const NavMeshAgent& a, const dtCrowdAgent& ag, const NavMeshAgent& b,
                           const dtCrowdAgent& other) {
  const float together = ag.params.radius + other.params.radius;
  return a.hasDestination_ && b.hasDestination_ &&
         (a.destination_ - b.destination_).LengthSquared() <= together * together;
}

bool NavMeshImpl::HeldUp(const NavMeshAgent& a, const dtCrowdAgent& ag) const {
  // Copies of one walker sent to one spot would crowd round it for good, kept off it by each other's
  // separation and walking back. With a neighbour bound for the same spot (the two could not both
  // stand on their own points) an agent stands, as a person waits beside someone already where they
  // meant to be: behind one nearer the spot, once within half its look-around (where the separation
  // holds it off anyway) plus its braking of that one's distance. It goes on once the one ahead has
  // gone, so a wait ends when the spot is left. (One nearest the spot that the others' separation
  // keeps off it stands by the creeping rule in Update.)
  auto fromSpot = [&a](const float* p) { return std::hypot(p[0] - a.destination_.x, p[2] - a.destination_.z); };
  float own = -1, room = 0;  // worked out at the first neighbour bound for the same spot
  for (int j = 0; j < ag.nneis; ++j) {
    const int slot = ag.neis[j].idx;
    const NavMeshAgent* b = AgentInSlot(slot);
    if (!b || b == &a || !b->hasDestination_) continue;
    const dtCrowdAgent& other = Slot(slot);
    if (!SameSpot(a, ag, *b, other)) continue;
    if (own < 0) {
      const float speed = FromDt(ag.vel).Length();
      const float braking = speed * speed / (2 * std::max(0.01f, ag.params.maxAcceleration));
      room = std::max(ag.params.radius * 2, ag.params.collisionQueryRange / 2) + braking;
      own = fromSpot(ag.npos);
    }
    const float theirs = fromSpot(other.npos);
    if (theirs < own && own <= theirs + room) return true;
  }
  return false;
}

void NavMeshImpl::SetRestingAside() {
  // A rested agent stays where it is in an update unless another one touches it: its speed is held
  // at zero, so its neighbours only count when they push it. It matters to a moving agent within
  // reach of it (the farther one looks around, plus both radii), which steers by it, and to a
  // rested one such an agent may push into it (both radii plus the farthest a push moves an agent
  // in one update). One out of reach of every moving agent, directly or through a chain of rested
  // ones so linked, would only be confirmed where it stands, as a whole crowd at rest is: it is out
  // of the update (inactive) while the others move.
  resting.clear();
  placed.clear();
  float cell = 0, widest = 0;
  bool anyRested = false;
  Vec3 low{kInfinity, 0, kInfinity}, high{-kInfinity, 0, -kInfinity};
  for (NavMeshAgent* a : agents) {
    dtCrowdAgent* ag = a->crowdIndex_ >= 0 ? &Slot(a->crowdIndex_) : nullptr;
    if (!ag || !ag->active) continue;
    placed.push_back({ag, a->rested_, !a->rested_, 0});
    anyRested = anyRested || a->rested_;
    cell = std::max(cell, ag->params.collisionQueryRange + 2 * ag->params.radius);
    widest = std::max(widest, ag->params.radius);
    low = {std::min(low.x, ag->npos[0]), 0, std::min(low.z, ag->npos[2])};
    high = {std::max(high.x, ag->npos[0]), 0, std::max(high.z, ag->npos[2])};
  }
  if (!anyRested) return;
  // A grid whose cells are at least a reach wide: agents within reach of each other lie in the same
  // or neighbouring cells. Coarser where the agents spread far, so the grid stays small.
  constexpr float kMaxCellsAcross = 64;
  cell = std::max({cell, (high.x - low.x) / kMaxCellsAcross, (high.z - low.z) / kMaxCellsAcross, 1e-3f});
  const int across = int((high.x - low.x) / cell) + 1, down = int((high.z - low.z) / cell) + 1;
  auto cellOf = [&](const dtCrowdAgent& ag) {
    return std::min(int((ag.npos[2] - low.z) / cell), down - 1) * across +
           std::min(int((ag.npos[0] - low.x) / cell), across - 1);
  };
  const size_t cells = size_t(across * down);
  cellStart.assign(cells + 1, 0);
  unreachedIn.assign(cells, 0);
  for (Placed& p : placed) {
    p.cell = cellOf(*p.ag);
    ++cellStart[size_t(p.cell) + 1];
    if (!p.reached) ++unreachedIn[size_t(p.cell)];
  }
  for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
  byCell.resize(placed.size());
  cellFill.assign(cellStart.begin(), cellStart.end() - 1);
  for (size_t i = 0; i < placed.size(); ++i) byCell[size_t(cellFill[size_t(placed[i].cell)]++)] = i;
  frontier.clear();
  for (size_t i = 0; i < placed.size(); ++i)
    if (placed[i].reached) frontier.push_back(i);
  while (!frontier.empty()) {
    const Placed& fromPlaced = placed[frontier.back()];
    frontier.pop_back();
    const dtCrowdAgent& from = *fromPlaced.ag;
    const int cx = fromPlaced.cell % across, cz = fromPlaced.cell / across;
    for (int z = std::max(0, cz - 1); z <= std::min(down - 1, cz + 1); ++z)
      for (int x = std::max(0, cx - 1); x <= std::min(across - 1, cx + 1); ++x) {
        const size_t c = size_t(z * across + x);
        if (unreachedIn[c] == 0) continue;  // only the reached stand there: nothing to find
        for (int k = cellStart[c]; k < cellStart[c + 1]; ++k) {
          Placed& to = placed[byCell[size_t(k)]];
          if (to.reached) continue;
          const float reach = from.params.radius + to.ag->params.radius +
                              (fromPlaced.rested ? kPushReach * widest
                                                 : std::max(from.params.collisionQueryRange, to.ag->params.collisionQueryRange));
          const float dx = from.npos[0] - to.ag->npos[0], dz = from.npos[2] - to.ag->npos[2];
          if (dx * dx + dz * dz > reach * reach) continue;
          to.reached = true;
          --unreachedIn[c];
          frontier.push_back(byCell[size_t(k)]);
        }
      }
  }
  for (const Placed& p : placed)
    if (!p.reached) resting.push_back(p.ag);
  for (dtCrowdAgent* ag : resting) ag->active = false;
}

void NavMeshImpl::SetPathsAside() {
  // A rested agent near one that may move stays in the update: the other steers by it and may push
  // it. Its own path steps (checking the corridor, finding corners, shortening the corridor by sight)
  // only confirm what they found last time once it came out of an update steady: with its speed held
  // at zero its steering answers no velocity whatever the corners are. Without a target for the
  // update it is still a neighbour, is pushed and moves on the mesh as before; its path is put back
  // after it, moved along by any push as the crowd moves a corridor.
  standingCount = 0;
  for (NavMeshAgent* a : agents) {
    dtCrowdAgent* ag = a->crowdIndex_ >= 0 ? &Slot(a->crowdIndex_) : nullptr;
    if (!ag || !ag->active || !a->rested_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    if (standing.size() <= standingCount) standing.resize(standingCount + 1);
    Standing& s = standing[standingCount++];
    s.agent = a;
    s.ag = ag;
    s.position = FromDt(ag->npos);
    s.pathCount = ag->corridor.getPathCount();
    s.cornerCount = ag->ncorners;
    std::copy(ag->cornerVerts, ag->cornerVerts + 3 * ag->ncorners, s.corners);
    s.keptAside = a->steady_ && s.pathCount > 0;
    if (!s.keptAside) continue;
    s.target = FromDt(ag->corridor.getTarget());
    s.path.assign(ag->corridor.getPath(), ag->corridor.getPath() + s.pathCount);
    ag->targetState = DT_CROWDAGENT_TARGET_NONE;
  }
}

void NavMeshImpl::PutPathsBack() {
  for (size_t k = 0; k < standingCount; ++k) {
    Standing& s = standing[k];
    if (!s.keptAside) continue;
    dtCrowdAgent& ag = *s.ag;
    ag.targetState = DT_CROWDAGENT_TARGET_VALID;
    const Vec3 pushedTo = FromDt(ag.npos);
    ag.corridor.reset(s.path.front(), &s.position.x);
    ag.corridor.setCorridor(&s.target.x, s.path.data(), s.pathCount);
    if (pushedTo != s.position) {
      ag.corridor.movePosition(&pushedTo.x, query.get(), &filter);
      std::copy(ag.corridor.getPos(), ag.corridor.getPos() + 3, ag.npos);
    }
  }
}

NavMeshAgent::UpdateInputs NavMeshImpl::InputsOf(const NavMeshAgent& a) {
  const Transform& t = a.transform();
  t.position();  // a read of the pose, so its change count moves on the next change
  return {t.changeCount(), a.speed,     a.acceleration, a.stoppingDistance, a.radius,
          a.height,        a.isStopped, a.autoBraking,  a.updatePosition};
}

void NavMeshImpl::Update(float dt) {
  if (!crowd || dt <= 0) return;
  // Nothing asked of the crowd, no agent's settings or object changed, since an update that found
  // everyone at rest: this one would find the same, down to each agent's parameters.
  if (quiet && settled && std::all_of(agents.begin(), agents.end(), [](const NavMeshAgent* a) {
        return a->crowdIndex_ < 0 || InputsOf(*a) == a->atRest_;
      }))
    return;
  quiet = false;
  bySlot.assign(size_t(crowd->getAgentCount()), nullptr);
  for (NavMeshAgent* a : agents)
    if (a->crowdIndex_ >= 0) bySlot[size_t(a->crowdIndex_)] = a;
  bool allIdle = true;
  before.clear();
  for (NavMeshAgent* a : agents) {
    if (a->crowdIndex_ < 0) continue;
    // Other code moved the object: the agent goes where it now is.
    if (a->updatePosition && a->transform().position() != a->writtenPosition_) {
      bool had = a->hasDestination_;
      if (!Place(*a, a->transform().position())) continue;
      if (!crowd) return;
      if (had) RequestTarget(*a, a->destination_);
    }
    const dtCrowdAgent* ag = &Slot(a->crowdIndex_);
    before.push_back(FromDt(ag->npos));  // placing one agent leaves the others where they are
    float maxSpeed = a->isStopped ? 0.0f : a->speed;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      auto [len, reachesEnd] = CornerDistance(*ag);
      if (reachesEnd) {
        float left = len - a->stoppingDistance;
        if (left <= 0) {
          maxSpeed = 0;  // arrived: stand, keeping the path
        } else if (a->autoBraking) {
          // The speed from which the agent can still stop in time, never crawling.
          maxSpeed = std::min(maxSpeed, std::max(0.1f, std::sqrt(2 * std::max(0.01f, a->acceleration) * left)));
        }
      }
      if (maxSpeed > 0 && HeldUp(*a, *ag)) maxSpeed = 0;  // as near as the spot lets it: stand there
      // Others round it have kept it to a creep for a while, and none that could make way has
      // moved since: it stands, as near as they let it, until one does, it is pushed or sent on.
      if (a->creeping_ >= kCreepUpdates && ag->nneis > 0) maxSpeed = 0;
      // Alone and unable to get on for a while (walls in the way of its spot): it stands there until
      // someone comes near or it is pushed, which is all that could change what its steering finds.
      if (a->stuck_ >= kCreepUpdates) maxSpeed = 0;
    }
    dtCrowdAgentParams params = ParamsFor(*a, maxSpeed);
    if (StandsStill(*ag, maxSpeed)) params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    if (!SameParams(params, ag->params)) {
      crowd->updateAgentParameters(a->crowdIndex_, &params);
      settled = false;
      a->rested_ = false;
    }
    const bool idle = Idle(*ag, maxSpeed);
    a->rested_ = a->rested_ && idle;
    allIdle = allIdle && idle;
  }
  // Agents that stand where the last update left them, with nowhere to go, stay there: a house
  // spends most frames so, and the crowd's steering and avoidance would only confirm it.
  if (allIdle && settled) {
    for (NavMeshAgent* a : agents)
      if (a->crowdIndex_ >= 0) a->atRest_ = InputsOf(*a);
    quiet = true;
    return;
  }
  SetRestingAside();
  SetPathsAside();
  crowd->update(dt, nullptr);
  PutPathsBack();
  bool moved = false, anyGotOn = false, anyCreeping = false;
  size_t i = 0;
  for (NavMeshAgent* a : agents) {
    const dtCrowdAgent* ag = CrowdAgent(*a);
    if (!ag) continue;
    ++i;
    // One that sat the update out stands as it did, its object where the last update put it.
    a->gotOn_ = false;
    if (!ag->active) continue;
    const bool agentMoved = FromDt(ag->npos) != before[i - 1];
    a->rested_ = !agentMoved && Idle(*ag, ag->params.maxSpeed);
    a->steady_ = false;  // PutPathsBack told the standing ones
    // Got on: a creep from where it last got on and, where its corners reach the end, nearer the
    // end by a creep than it was there (jostled back and forth round its spot it gets no nearer).
    // A standing one pushed away starts afresh where the push left it.
    const Vec3 at = FromDt(ag->npos);
    const float fromX = at.x - a->creepFrom_.x, fromZ = at.z - a->creepFrom_.z;
    const bool pushed = ag->params.maxSpeed == 0 && agentMoved;
    float toGo = kInfinity;
    if (fromX * fromX + fromZ * fromZ > kCreepDistance * kCreepDistance || pushed) {
      if (auto [corners, reachesEnd] = CornerDistance(*ag); ag->targetState == DT_CROWDAGENT_TARGET_VALID && reachesEnd)
        toGo = corners;
      a->gotOn_ = toGo == kInfinity || a->creepToGo_ == kInfinity || toGo < a->creepToGo_ - kCreepDistance;
    }
    if (a->gotOn_ || pushed) {
      a->creepFrom_ = at;
      a->creepToGo_ = toGo;
      a->creeping_ = 0;
    } else if (ag->params.maxSpeed > 0 && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      a->creeping_ = std::min(a->creeping_ + 1, kCreepUpdates);  // only one with a way to go creeps on it
    }
    a->gotOn_ = a->gotOn_ && ag->params.maxSpeed > 0;  // a held one pushed along opens no way for others
    anyGotOn = anyGotOn || a->gotOn_;
    anyCreeping = anyCreeping || a->creeping_ > 0;
    if (agentMoved || ag->nneis > 0 || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
      a->stuck_ = 0;
    else if (ag->params.maxSpeed > 0)
      a->stuck_ = std::min(a->stuck_ + 1, kCreepUpdates);
    moved = moved || agentMoved;
    Transform& t = a->transform();
    if (a->updatePosition) {
      t.SetPosition(FromDt(ag->npos) + Vec3::Up() * a->baseOffset);
      a->writtenPosition_ = t.position();
    }
    Vec3 v = FromDt(ag->vel);
    v.y = 0;
    if (a->updateRotation && v.LengthSquared() > 1e-4f)
      t.SetRotation(RotateTowards(t.rotation(), Quat::LookRotation(v.Normalized()), a->angularSpeed * dt));
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) a->lastStatus_ = ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) a->lastStatus_ = NavPathStatus::Invalid;
  }
  // Someone near bound elsewhere that got on by its own steps may have opened the way (the one on
  // the spot leaving is such a one): those creeping beside it try again. One bound for the same
  // spot getting on opens nothing: the spot stays taken.
  if (anyGotOn && anyCreeping) {
    for (NavMeshAgent* a : agents) {
      if (a->creeping_ == 0) continue;
      const dtCrowdAgent* ag = CrowdAgent(*a);
      if (!ag || !ag->active) continue;
      if (std::any_of(ag->neis, ag->neis + ag->nneis, [&](const dtCrowdNeighbour& n) {
            const NavMeshAgent* b = AgentInSlot(n.idx);
            return b && b->gotOn_ && !SameSpot(*a, *ag, *b, Slot(n.idx));
          }))
        a->creeping_ = 0;
    }
  }
  for (dtCrowdAgent* ag : resting) ag->active = true;
  for (size_t k = 0; k < standingCount; ++k) {
    const Standing& s = standing[k];
    const bool same = s.keptAside ||
                      (s.pathCount == s.ag->corridor.getPathCount() && s.cornerCount == s.ag->ncorners &&
                       std::equal(s.corners, s.corners + 3 * s.cornerCount, s.ag->cornerVerts));
    s.agent->steady_ = s.agent->rested_ && same;
  }
  settled = allIdle && !moved;
}

// ---- NavMeshAgent ----

NavMeshAgent::~NavMeshAgent() {
  if (system_) system_->impl().Unregister(*this);
}

void NavMeshAgent::OnEnable() { NavMeshSystem::Of(engine()).impl().Register(*this); }

void NavMeshAgent::OnDisable() {
  if (system_) system_->impl().Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!system_) {
    LogWarning("{}: SetDestination on a disabled navigation agent", gameObject().name());
    return false;
  }
  NavMeshImpl& impl = system_->impl();
  if (crowdIndex_ < 0) {
    if (impl.mesh) {
      LogWarning("{}: SetDestination on an agent that is not on the navigation mesh", gameObject().name());
      return false;
    }
    destination_ = target;  // no mesh yet: taken up once the mesh is built
    wantsDestination_ = true;
    return true;
  }
  return impl.RequestTarget(*this, target);
}

void NavMeshAgent::ResetPath() {
  wantsDestination_ = false;
  hasDestination_ = false;
  if (system_ && crowdIndex_ >= 0) {
    system_->impl().crowd->resetMoveTarget(crowdIndex_);
    system_->impl().settled = false;
    rested_ = false;
  }
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!system_) {
    transform().SetPosition(position);
    return true;
  }
  wantsDestination_ = false;
  hasDestination_ = false;
  if (!system_->impl().mesh) {
    transform().SetPosition(position);
    return false;
  }
  return system_->impl().Place(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const { return crowdIndex_ >= 0; }

bool NavMeshAgent::pathPending() const {
  if (wantsDestination_) return true;
  const dtCrowdAgent* ag = system_ ? system_->impl().CrowdAgent(*this) : nullptr;
  return ag && Pending(*ag);
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().CrowdAgent(*this) : nullptr;
  return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

NavPathStatus NavMeshAgent::pathStatus() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().CrowdAgent(*this) : nullptr;
  if (ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID)
    return ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  if (ag && ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavPathStatus::Invalid;
  return lastStatus_;
}

float NavMeshAgent::remainingDistance() const { return system_ ? system_->impl().RemainingDistance(*this) : 0.0f; }

Vec3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().CrowdAgent(*this) : nullptr;
  return ag ? FromDt(ag->vel) : Vec3{};
}

Vec3 NavMeshAgent::desiredVelocity() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().CrowdAgent(*this) : nullptr;
  return ag ? FromDt(ag->dvel) : Vec3{};
}

Vec3 NavMeshAgent::nextPosition() const {
  const dtCrowdAgent* ag = system_ ? system_->impl().CrowdAgent(*this) : nullptr;
  return ag ? FromDt(ag->npos) : transform().position();
}

NavPath NavMeshAgent::path() const { return system_ ? system_->impl().PathOf(*this) : NavPath{}; }

}  // namespace engine
