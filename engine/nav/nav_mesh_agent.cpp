#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  crowd.reset();
  if (!mesh) return;
  crowd.reset(dtAllocCrowd());
  if (!crowd || !crowd->init(crowdCapacity, 1.0f, mesh.get())) {
    crowd.reset();
    LogError("navigation mesh: could not start a crowd of {} agents", crowdCapacity);
    return;
  }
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
  agent.destination_ = nearest->second;
  agent.hasDestination_ = true;
  agent.wantsDestination_ = false;
  return true;
}

const dtCrowdAgent* NavMeshImpl::CrowdAgent(const NavMeshAgent& agent) const {
  if (!crowd || agent.crowdIndex_ < 0) return nullptr;
  return crowd->getAgent(agent.crowdIndex_);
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

float NavMeshImpl::RemainingDistance(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = CrowdAgent(agent);
  if (!ag) return agent.wantsDestination_ ? kInfinity : 0.0f;
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: {
      auto [len, reachesEnd] = CornerDistance(*ag);
      return reachesEnd ? len : PathOf(agent).Length();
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

bool NavMeshImpl::Idle(const dtCrowdAgent& ag, float maxSpeed) {
  // Standing: no path to walk (none asked for, or arrived and held), and no speed left over.
  const bool nowhereToGo = ag.targetState == DT_CROWDAGENT_TARGET_NONE ||
                           (ag.targetState == DT_CROWDAGENT_TARGET_VALID && maxSpeed == 0.0f && !ag.partial);
  return nowhereToGo && FromDt(ag.vel) == Vec3{} && FromDt(ag.nvel) == Vec3{} && FromDt(ag.dvel) == Vec3{};
}

void NavMeshImpl::SetRestingAside() {
  // A rested agent farther from every other one than either looks around (and not touching it)
  // is in nobody's neighbours and has none: the update would only confirm where it stands, as it
  // would for a whole crowd at rest. It is out of the update (inactive) while the others move.
  resting.clear();
  for (NavMeshAgent* a : agents) {
    if (!a->rested_) continue;
    dtCrowdAgent* ag = crowd->getEditableAgent(a->crowdIndex_);
    if (!ag || !ag->active) continue;
    bool alone = true;
    for (NavMeshAgent* b : agents) {
      const dtCrowdAgent* other = b == a ? nullptr : CrowdAgent(*b);
      if (!other) continue;
      const float reach = std::max(ag->params.collisionQueryRange, other->params.collisionQueryRange) +
                          ag->params.radius + other->params.radius;
      const float dx = ag->npos[0] - other->npos[0], dz = ag->npos[2] - other->npos[2];
      if (dx * dx + dz * dz <= reach * reach) {
        alone = false;
        break;
      }
    }
    if (alone) resting.push_back(ag);
  }
  for (dtCrowdAgent* ag : resting) ag->active = false;
}

void NavMeshImpl::Update(float dt) {
  if (!crowd || dt <= 0) return;
  bool allIdle = true;
  for (NavMeshAgent* a : agents) {
    if (a->crowdIndex_ < 0) continue;
    // Other code moved the object: the agent goes where it now is.
    if (a->updatePosition && a->transform().position() != a->writtenPosition_) {
      bool had = a->hasDestination_;
      if (!Place(*a, a->transform().position())) continue;
      if (!crowd) return;
      if (had) RequestTarget(*a, a->destination_);
    }
    const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex_);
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
  if (allIdle && settled) return;
  before.clear();
  for (NavMeshAgent* a : agents)
    if (const dtCrowdAgent* ag = CrowdAgent(*a)) before.push_back(FromDt(ag->npos));
  SetRestingAside();
  crowd->update(dt, nullptr);
  for (dtCrowdAgent* ag : resting) ag->active = true;
  bool moved = false;
  size_t i = 0;
  for (NavMeshAgent* a : agents) {
    const dtCrowdAgent* ag = CrowdAgent(*a);
    if (!ag) continue;
    const bool agentMoved = FromDt(ag->npos) != before[i++];
    a->rested_ = !agentMoved && Idle(*ag, ag->params.maxSpeed);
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
