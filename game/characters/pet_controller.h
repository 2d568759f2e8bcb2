#pragma once
// PetController: the house pet roaming on the small state machine
// (small_state_machine.h). After EnableAI it idles 3 s, then runs to the
// waypoints of its PatrolPoints in a freshly shuffled order, cyclically,
// playing each waypoint's animation for its stay time:
//
//   idle (3 s) -> run -> action (stayDuration) -> run -> action -> ...
//
// The pet's model is a child that PetManager swaps; it hands the model's
// animator over (Animator() is empty before, and the states then only move
// the agent). A pet without waypoints idles in place. Door volumes count pets
// by this component.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/characters/small_state_machine.h"

namespace engine {
class Animator;
template <typename T>
class FieldSet;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Game {

namespace AI {
class PatrolPoints;
struct WaypointInfo;
}  // namespace AI

class PetController;

// The pet's tuning asset; nothing of the pet's behaviour reads it yet.
struct PetStateConfig {
  float minIdleTime = 2.0f;
  float maxIdleTime = 5.0f;
  static void Describe(engine::FieldSet<PetStateConfig>& f);
};

namespace PetStates {

using Scripts::StateMachine::IState;
using Scripts::StateMachine::StateValidator;

class PetStateBase : public IState {
 public:
  explicit PetStateBase(PetController& pet) : _petController(pet) {}
  bool CanTransitionTo(const IState* newState) const override { return validator.CanTransitionTo(newState); }
  void Exit() override {}

 protected:
  PetController& _petController;
  StateValidator validator;
};

class IdleState : public PetStateBase {
 public:
  static constexpr float kDuration = 3.0f;
  explicit IdleState(PetController& pet);
  void Enter() override;   // "Idle"
  void Tick() override;    // after 3 s: run (never without waypoints)
  float stateTimer = 0.0f;
  float stateDuration = kDuration;
};

class RunState : public PetStateBase {
 public:
  explicit RunState(PetController& pet);
  void Enter() override;   // "Movement", to the current waypoint
  void Tick() override;    // "speed" from the agent; arrived: action
};

class ActionState : public PetStateBase {
 public:
  explicit ActionState(PetController& pet);
  void Enter() override;   // the waypoint's animation for its stay time
  void Tick() override;    // time up: the next waypoint, run
  float stateTimer = 0.0f;
  float stateDuration = 2.0f;
};

}  // namespace PetStates

class PetController : public engine::Component {
 public:
  HOUSE_COMPONENT(PetController)
  static void Describe(engine::FieldSet<PetController>& f);
  PetController();
  ~PetController() override;

  static constexpr float kCrossFade = 0.5f;   // normalised, for every state

  // Authored (this object's PatrolPoints when left empty).
  engine::Ref<AI::PatrolPoints> patrolPoints;

  int currentWaypointIndex = 0;               // the next waypoint, taken modulo the count; never reset

  void EnableAI();                            // shuffle the waypoints, agent on, idle
  void DisableAI();                           // agent off
  void TransitionToIdle();
  void TransitionToRun();
  void TransitionToAction();
  void TransitionToEmptyState();              // no state: nothing runs

  // The current waypoint (currentWaypointIndex modulo the count), or null without waypoints.
  const AI::WaypointInfo* CurrentWaypoint() const;
  engine::Animator* Animator() const { return animator_.get(); }
  void SetAnimator(engine::Animator* animator);
  engine::NavMeshAgent* Agent() const { return agent_.get(); }
  engine::Transform& Transform() { return transform(); }
  const Scripts::StateMachine::IState* CurrentState() const { return stateMachine.CurrentState(); }
  bool isIdle() const { return CurrentState() == idleState.get(); }
  bool isRunning() const { return CurrentState() == runState.get(); }
  bool isActing() const { return CurrentState() == actionState.get(); }

 protected:
  void Awake() override;                      // the agent and the waypoints of this object
  void Update() override;                     // the machine runs every frame

 private:
  Scripts::StateMachine::StateMachine stateMachine;
  std::unique_ptr<PetStates::IdleState> idleState;
  std::unique_ptr<PetStates::RunState> runState;
  std::unique_ptr<PetStates::ActionState> actionState;
  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Ref<engine::Animator> animator_;
};

}  // namespace Game
