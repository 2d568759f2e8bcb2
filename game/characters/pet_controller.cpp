/*
 * Drives the pet through three state objects that share one PetController, which holds the
 * waypoint index, the agent and the animator. Update ticks the current state; when its timer or
 * walk ends, the state asks the controller for the next one, and the machine checks that request
 * against the state's allowed transitions. Awake must have found the agent and waypoints before
 * EnableAI starts the cycle.
 */
#include "game/characters/pet_controller.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/character_random.h"
#include "game/characters/nav_arrival.h"
#include "game/characters/patrol_points.h"
#include "game/core/utility_class.h"

namespace Game {

void PetStateConfig::Describe(engine::FieldSet<PetStateConfig>& f) {
  f.Field("minIdleTime", &PetStateConfig::minIdleTime, engine::FieldRange{0.0, 3600.0});
  f.Field("maxIdleTime", &PetStateConfig::maxIdleTime, engine::FieldRange{0.0, 3600.0});
}

namespace PetStates {

namespace {

void CrossFade(PetController& pet, std::string_view state) {
  if (engine::Animator* animator = pet.Animator()) animator->CrossFade(state, PetController::kCrossFade);
}

}  // namespace

// Idle allows itself so that EnableAI can be called on a pet already idling; Enter then restarts
// the wait. Going straight to the action is refused.
IdleState::IdleState(PetController& pet) : PetStateBase(pet) {
  validator.AddAllowedTransition<RunState>();
  validator.AddAllowedTransition<IdleState>();
}

void IdleState::Enter() {
  CrossFade(_petController, "Idle");
  stateTimer = 0.0f;
}

void IdleState::Tick() {
  // With no waypoint to run to the pet stays where it is.
  if (!_petController.CurrentWaypoint()) return;
  // The timer stands still while there is no waypoint. With steps of 0.5 s the sixth tick reaches
  // 3.0 and starts the run.
  stateTimer += _petController.engine().time().deltaTime;
  if (stateTimer >= stateDuration) _petController.TransitionToRun();
}

RunState::RunState(PetController& pet) : PetStateBase(pet) {
  validator.AddAllowedTransition<IdleState>();
  validator.AddAllowedTransition<ActionState>();
}

void RunState::Enter() {
  CrossFade(_petController, "Movement");
  const AI::WaypointInfo* waypoint = _petController.CurrentWaypoint();
  // The machine has already made this state current, so changing state inside Enter works and ends
  // in idle.
  if (!waypoint) return _petController.TransitionToIdle();
  engine::GameObject* point = waypoint->point.get();
  engine::NavMeshAgent* agent = _petController.Agent();
  // With the agent off or the point gone no destination is set. The next Tick decides how the run
  // ends.
  if (point && agent && agent->enabled()) agent->SetDestination(point->transform().position());
}

void RunState::Tick() {
  engine::NavMeshAgent* agent = _petController.Agent();
  // The speed is the length of the velocity, so (3, 0, 4) gives 5, and 0 without an agent. Models
  // whose animator lacks the parameter are skipped.
  if (engine::Animator* animator = _petController.Animator(); animator && animator->HasParameter("speed")) {
    const engine::Vec3 v = agent ? agent->velocity() : engine::Vec3{};
    animator->SetFloat("speed", std::sqrt(engine::Dot(v, v)));
  }
  // Without a walking agent the waypoint counts as reached.
  if (!agent || !agent->enabled() || ReachedDestination(*agent)) _petController.TransitionToAction();
}

ActionState::ActionState(PetController& pet) : PetStateBase(pet) {
  validator.AddAllowedTransition<IdleState>();
  validator.AddAllowedTransition<RunState>();
}

void ActionState::Enter() {
  stateTimer = 0.0f;
  const AI::WaypointInfo* waypoint = _petController.CurrentWaypoint();
  if (!waypoint) return _petController.TransitionToIdle();
  // Without an arrival animation the "Movement" state from the run stays on.
  if (!waypoint->onReachAnim.empty()) CrossFade(_petController, waypoint->onReachAnim);
  stateDuration = waypoint->stayDuration;
}

void ActionState::Tick() {
  stateTimer += _petController.engine().time().deltaTime;
  if (stateTimer < stateDuration) return;
  // The index moves on only once the stay is over, and before the run starts, because
  // RunState::Enter reads it to choose its destination.
  ++_petController.currentWaypointIndex;
  _petController.TransitionToRun();
}

}  // namespace PetStates

void PetController::Describe(engine::FieldSet<PetController>& f) { f.Field("patrolPoints", &PetController::patrolPoints); }

PetController::PetController()
    : idleState(std::make_unique<PetStates::IdleState>(*this)),
      runState(std::make_unique<PetStates::RunState>(*this)),
      actionState(std::make_unique<PetStates::ActionState>(*this)) {}

PetController::~PetController() = default;

void PetController::Awake() {
  if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) agent_ = engine::Ref<engine::NavMeshAgent>(agent);
  // An authored PatrolPoints wins; the component on this object is only the fallback.
  if (!patrolPoints)
    if (auto* points = gameObject().GetComponent<AI::PatrolPoints>()) patrolPoints = engine::Ref<AI::PatrolPoints>(points);
}

void PetController::Update() { stateMachine.Execute(); }

const AI::WaypointInfo* PetController::CurrentWaypoint() const {
  const AI::PatrolPoints* points = patrolPoints.get();
  if (!points || points->waypoints.empty()) return nullptr;
  const int count = static_cast<int>(points->waypoints.size());
  // Adding the count before the second modulo keeps the result in range for negative values too.
  // With 4 waypoints, 5 gives 1 and -1 gives 3.
  const int index = ((currentWaypointIndex % count) + count) % count;
  return &points->waypoints[static_cast<size_t>(index)];
}

void PetController::SetAnimator(engine::Animator* animator) {
  animator_ = animator ? engine::Ref<engine::Animator>(animator) : engine::Ref<engine::Animator>();
}

void PetController::EnableAI() {
  // Shuffles the list in place but keeps the index. The states look the waypoint up afresh on each
  // use, so none holds a pointer into the old order.
  if (AI::PatrolPoints* points = patrolPoints.get()) UtilityClass::Shuffle(points->waypoints, CharacterRandom(engine()));
  if (auto* agent = agent_.get()) agent->SetEnabled(true);
  TransitionToIdle();
}

void PetController::DisableAI() {
  // This leaves the state machine ticking, and a running pet with its agent off counts as arrived.
  // A caller that wants the pet fully stopped must also call TransitionToEmptyState.
  if (auto* agent = agent_.get()) agent->SetEnabled(false);
}

void PetController::TransitionToIdle() { stateMachine.ChangeState(idleState.get()); }
void PetController::TransitionToRun() { stateMachine.ChangeState(runState.get()); }
void PetController::TransitionToAction() { stateMachine.ChangeState(actionState.get()); }
void PetController::TransitionToEmptyState() { stateMachine.ResetState(); }

}  // namespace Game
