#include "game/characters/fsm.h"

#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/tween/tween_runner.h"
#include "game/characters/ai_animator.h"
#include "game/characters/base_state_machine.h"
#include "game/characters/character_random.h"
#include "game/characters/interactable_character.h"
#include "game/characters/patrol_points.h"
#include "game/core/task_assets.h"
#include "game/tasks/area_manager.h"

namespace Game::FSM {

// --- Authored assets

void Decision::Describe(engine::FieldSet<Decision>& f) { f.Field("decision", &Decision::decision); }
void FSMAction::Describe(engine::FieldSet<FSMAction>& f) { f.Field("action", &FSMAction::action); }

void BaseState::Describe(engine::FieldSet<BaseState>& f) {
  f.Field("state", &BaseState::state);
  f.Field("remainInState", &BaseState::remainInState);
  f.Field("Action", &BaseState::Action);
  f.Field("Transitions", &BaseState::Transitions);
}

void Transition::Describe(engine::FieldSet<Transition>& f) {
  f.Field("isFallBackTransition", &Transition::isFallBackTransition);
  f.Field("Decision", &Transition::decision);
  f.Field("TrueState", &Transition::TrueState);
  f.Field("FalseState", &Transition::FalseState);
}

void RegisterStateAssetTypes(engine::AssetDatabase& db) {
  db.RegisterType<Decision>("Decision");
  db.RegisterType<FSMAction>("FSMAction");
  db.RegisterType<BaseState>("State");
  db.RegisterType<Transition>("Transition");
}

namespace {

// Arrived: the agent is on, has no path to compute and stands within its stopping distance.
constexpr float kArrivalSlack = 0.1f;

// Two walkers face to face in a narrow passage can hold each other up for good; one that has not got
// this far in this long is put into its task pose, so the task it brings is not lost.
constexpr float kHeldUpDistance = 0.25f;
constexpr double kHeldUpSeconds = 5.0;

bool Arrived(const engine::NavMeshAgent* agent) {
  return agent && agent->gameObject().activeInHierarchy() && agent->enabled() && !agent->pathPending() &&
         agent->remainingDistance() <= agent->stoppingDistance + kArrivalSlack;
}

void StopAgent(BaseStateMachine& machine) {
  if (auto* agent = machine.GetComponent<engine::NavMeshAgent>(); agent && agent->enabled()) {
    agent->ResetPath();
    agent->SetEnabled(false);
  }
  if (auto* animator = machine.GetComponent<AI_Animator>()) animator->Move();
}

bool AreaUnlocked(AreaName area) {
  // No area manager in the scene: every waypoint counts as unlocked.
  return AreaManager::CheckAreaUnlocked.Ask(area).value_or(true);
}

// --- Decisions

template <AIStates Wanted>
class DecisionState final : public DecisionClone {
 public:
  bool Decide(BaseStateMachine& machine) const override {
    const auto* character = machine.Character();
    return character && character->CurrentState() == Wanted;
  }
};

class DecisionIdle final : public DecisionClone {
 public:
  bool Decide(BaseStateMachine& machine) const override { return machine.isIdle; }
};

// --- Actions

class ActionIdle final : public ActionClone {
 public:
  void Enter(BaseStateMachine& machine) override {
    if (auto* agent = machine.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    if (auto* animator = machine.GetComponent<AI_Animator>()) {
      animator->Stop();
      animator->CrossFadeState("Movement");
    }
  }
  void Execute(BaseStateMachine& /*machine*/) override {}
  void Exit(BaseStateMachine& /*machine*/) override {}
};

class ActionTaskStart final : public ActionClone {
 public:
  void Enter(BaseStateMachine& machine) override {
    if (auto* character = machine.Character()) character->StartTask();
  }
  void Execute(BaseStateMachine& /*machine*/) override {}
  void Exit(BaseStateMachine& /*machine*/) override {}
};

class ActionPositionForTask final : public ActionClone {
 public:
  void Enter(BaseStateMachine& machine) override {
    _character = engine::Ref<InteractableCharacter>(machine.Character());
    InteractableCharacter* character = _character.get();
    const AIData* data = nullptr;
    if (!character || !character->GetAIDataForTask(data)) return;  // nowhere to go: stays MoveToTask
    _animator = engine::Ref<AI_Animator>(machine.GetComponent<AI_Animator>());
    _agent = engine::Ref<engine::NavMeshAgent>(machine.GetComponent<engine::NavMeshAgent>());
    engine::NavMeshAgent* agent = _agent.get();
    if (agent && !agent->enabled()) {
      agent->SetEnabled(true);
      agent->isStopped = false;
      if (!agent->isOnNavMesh() || !agent->SetDestination(data->taskPosition)) agent->SetEnabled(false);
    }
    if (auto* animator = _animator.get()) animator->CrossFadeState("Movement");
    _progressFrom = character->transform().position();
    _progressAt = machine.time().time;
    // No way to walk there (no agent, no mesh under it): placed at once.
    if (!agent || !agent->enabled()) character->PositionedForTask();
  }
  void Execute(BaseStateMachine& machine) override {
    InteractableCharacter* character = _character.get();
    if (!character || character->CurrentState() != AIStates::MoveToTask) return;
    if (Arrived(_agent.get())) {
      character->PositionedForTask();  // switches the agent off: once per arrival
    } else if (engine::Distance(character->transform().position(), _progressFrom) > kHeldUpDistance) {
      _progressFrom = character->transform().position();
      _progressAt = machine.time().time;
    } else if (machine.time().time - _progressAt > kHeldUpSeconds) {
      engine::LogInfo("{}: held up on the way to its task; placed there", character->name());
      character->PlaceForTask();
    }
    if (auto* animator = _animator.get()) animator->Move();
  }
  void Exit(BaseStateMachine& machine) override { StopAgent(machine); }

 private:
  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<InteractableCharacter> _character;
  engine::Ref<AI_Animator> _animator;
  engine::Vec3 _progressFrom;
  double _progressAt = 0;
};

class ActionPatrol final : public ActionClone {
 public:
  void Enter(BaseStateMachine& machine) override {
    _waypoints.clear();
    if (auto* points = machine.GetComponent<AI::PatrolPoints>()) _waypoints = points->waypoints;
    _animator = engine::Ref<AI_Animator>(machine.GetComponent<AI_Animator>());
    _agent = engine::Ref<engine::NavMeshAgent>(machine.GetComponent<engine::NavMeshAgent>());
    _wait = false;
    _started = PickStart(machine);
  }

  void Execute(BaseStateMachine& machine) override {
    // A waiting or idling patroller asks for its agent and animator only when it moves on; the
    // walk is a call of its own, so a step that stands pays for no more than standing.
    if (!_started) {
      // No waypoint to go to (none, or every area locked): idle here and look again next step.
      // Without any waypoint there is nothing to look at until the state is entered again.
      if (AI_Animator* animator = _animator.get()) animator->Stop();
      if (!_waypoints.empty()) _started = PickStart(machine);
      return;
    }
    if (_wait) {
      _waitDuration -= machine.time().fixedDeltaTime;
      if (_waitDuration >= 0.0f) return;
    }
    Walk(machine);
  }

  void Exit(BaseStateMachine& machine) override { StopAgent(machine); }

 private:
  static constexpr float kTurnSeconds = 0.2f;

  // On from a stop, on the way, or arrived at the current waypoint.
  [[gnu::noinline]] void Walk(BaseStateMachine& machine) {
    engine::NavMeshAgent* agent = _agent.get();
    AI_Animator* animator = _animator.get();
    if (_wait) {
      _wait = false;
      if (animator) animator->CrossFadeState("Movement");
      if (agent && !agent->enabled()) {
        // The stop was off the mesh: back onto it where the character stood.
        if (const engine::GameObject* stood = PointOf(_previousPoint)) agent->Warp(stood->transform().position());
        agent->SetEnabled(true);
      }
      Head();
      return;
    }
    if (!Arrived(agent)) {
      if (animator) animator->Move();
      return;
    }
    const WaypointInfoView reached = View(_currentPoint);
    _wait = true;
    _waitDuration = reached.info ? reached.info->stayDuration : 0.0f;
    if (reached.info && animator) animator->CrossFadeState(reached.info->onReachAnim);
    if (reached.point && agent) {
      auto& tweens = engine::TweenRunner::Of(machine.engine());
      engine::Transform& body = agent->transform();
      tweens.Rotate(body, reached.point->transform().rotation(), kTurnSeconds);
      if (reached.info->isInNonNavmeshArea) {
        agent->SetEnabled(false);
        tweens.Move(body, reached.point->transform().position(), kTurnSeconds);
      }
    }
    _previousPoint = _currentPoint;
    if (!Advance()) _started = false;  // every area locked since: wait for one to open
    if (animator) animator->Stop();
  }

  struct WaypointInfoView {
    const AI::WaypointInfo* info = nullptr;
    const engine::GameObject* point = nullptr;
  };
  WaypointInfoView View(int index) const {
    if (index < 0 || index >= static_cast<int>(_waypoints.size())) return {};
    return {&_waypoints[static_cast<size_t>(index)], _waypoints[static_cast<size_t>(index)].point.get()};
  }
  const engine::GameObject* PointOf(int index) const { return View(index).point; }
  bool Usable(int index) const { return PointOf(index) && AreaUnlocked(_waypoints[static_cast<size_t>(index)].area); }

  // A uniform start among the unlocked waypoints, then on the way to it.
  bool PickStart(BaseStateMachine& machine) {
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(_waypoints.size()); ++i)
      if (Usable(i)) open.push_back(i);
    if (open.empty()) return false;
    _currentPoint = open[static_cast<size_t>(CharacterRandom(machine.engine()).Range(0, static_cast<int>(open.size())))];
    if (engine::NavMeshAgent* agent = _agent.get()) {
      agent->SetEnabled(true);
      agent->isStopped = false;
    }
    if (AI_Animator* animator = _animator.get()) animator->CrossFadeState("Movement");
    Head();
    return true;
  }

  // The next unlocked waypoint in array order; false when none is (bounded by the count).
  bool Advance() {
    const int count = static_cast<int>(_waypoints.size());
    for (int step = 1; step <= count; ++step) {
      const int next = (_currentPoint + step) % count;
      if (Usable(next)) {
        _currentPoint = next;
        return true;
      }
    }
    return false;
  }

  void Head() {
    engine::NavMeshAgent* agent = _agent.get();
    const engine::GameObject* point = PointOf(_currentPoint);
    if (agent && agent->enabled() && agent->isOnNavMesh() && point) agent->SetDestination(point->transform().position());
  }

  std::vector<AI::WaypointInfo> _waypoints;
  engine::Ref<AI_Animator> _animator;
  engine::Ref<engine::NavMeshAgent> _agent;
  int _currentPoint = -1;
  int _previousPoint = -1;
  bool _wait = false;
  float _waitDuration = 0.0f;
  bool _started = false;
};

template <typename T>
void LogNullClone(const char* type) {
  engine::LogError("Utilities.Clone: no {} asset to clone; a default {} is returned", type, type);
}

}  // namespace

// --- Clones

std::unique_ptr<DecisionClone> Utilities::Clone(const Decision* asset) {
  if (!asset) LogNullClone<Decision>("Decision");
  switch (asset ? asset->decision : DecisionKind::DecisionIdle) {
    case DecisionKind::DecisionIdle: return std::make_unique<DecisionIdle>();
    case DecisionKind::DecisionPatrol: return std::make_unique<DecisionState<AIStates::Patrol>>();
    case DecisionKind::DecisionTaskAssigned: return std::make_unique<DecisionState<AIStates::MoveToTask>>();
    case DecisionKind::DecisionTaskStart: return std::make_unique<DecisionState<AIStates::Task>>();
    case DecisionKind::DecisionPerformTask: return std::make_unique<DecisionState<AIStates::PerformTask>>();
  }
  return std::make_unique<DecisionIdle>();
}

std::unique_ptr<ActionClone> Utilities::Clone(const FSMAction* asset) {
  if (!asset) LogNullClone<FSMAction>("FSMAction");
  switch (asset ? asset->action : FSMActionKind::ActionIdle) {
    case FSMActionKind::ActionIdle: return std::make_unique<ActionIdle>();
    case FSMActionKind::ActionPatrol: return std::make_unique<ActionPatrol>();
    case FSMActionKind::ActionPositionForTask: return std::make_unique<ActionPositionForTask>();
    case FSMActionKind::ActionTaskStart: return std::make_unique<ActionTaskStart>();
  }
  return std::make_unique<ActionIdle>();
}

TransitionClone Utilities::Clone(const Transition* asset) {
  if (!asset) LogNullClone<Transition>("Transition");
  TransitionClone clone;
  clone.authored = asset;
  clone.decisionInstance = Clone(asset ? asset->decision : nullptr);
  return clone;
}

std::unique_ptr<StateClone> Utilities::Clone(const BaseState* asset) {
  if (!asset) LogNullClone<BaseState>("State");
  auto clone = std::make_unique<StateClone>();
  clone->authored = asset;
  clone->state = asset ? asset->state : AIStates::None;
  return clone;
}

// --- Running

void StateClone::Init() {
  ActionsList.clear();
  TransitionList.clear();
  if (!authored) return;
  for (const FSMAction* action : authored->Action) ActionsList.push_back(Utilities::Clone(action));
  for (const Transition* transition : authored->Transitions) TransitionList.push_back(Utilities::Clone(transition));
}

StateClone::TransitionInputs StateClone::InputsOf(BaseStateMachine& machine) {
  const InteractableCharacter* character = machine.Character();
  return {machine.isIdle, character != nullptr, character ? character->CurrentState() : AIStates::None,
          machine.FallBack()};
}

void StateClone::Execute(BaseStateMachine& machine) {
  for (auto& action : ActionsList) action->Execute(machine);
  const TransitionInputs inputs = InputsOf(machine);
  if (_settledOn == inputs) return;
  // Every transition is evaluated, also after one changed the state; the last change wins.
  // The machine keeps this clone in its pool, so the lists stay valid meanwhile.
  const uint32_t changes = machine.stateChanges();
  for (const TransitionClone& transition : TransitionList) transition.Execute(machine);
  if (machine.stateChanges() == changes) _settledOn = inputs;
  else _settledOn.reset();
}

void StateClone::EnterState(BaseStateMachine& machine) {
  for (auto& action : ActionsList) action->Enter(machine);
}

void StateClone::ExitState(BaseStateMachine& machine) {
  for (auto& action : ActionsList) action->Exit(machine);
}

void TransitionClone::Execute(BaseStateMachine& machine) const {
  if (!authored || !decisionInstance) return;
  const BaseState* target = decisionInstance->Decide(machine) ? authored->TrueState : authored->FalseState;
  if (target && !target->remainInState) machine.ChangeState(*target, authored->isFallBackTransition);
}

}  // namespace Game::FSM
