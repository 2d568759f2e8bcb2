/*
 * Runs one state clone at a time for a character; the clone does the actual work in EnterState,
 * Execute and ExitState, with the machine passed in. Awake prepares the starting clone, Start
 * enters it, and every FixedUpdate executes the current one. ChangeState swaps clones through a
 * pool that only grows, and two broadcasts flip isIdle.
 */
#include "game/characters/base_state_machine.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/log.h"
#include "game/characters/interactable_character.h"

namespace Game {

void BaseStateMachine::Describe(engine::FieldSet<BaseStateMachine>& f) {
  f.Field("character", &BaseStateMachine::character);
  f.Field("isIdle", &BaseStateMachine::isIdle);
  f.Field("_initialState", &BaseStateMachine::_initialState);
  f.Field("fallbackState", &BaseStateMachine::fallbackState);
}

void BaseStateMachine::Awake() {
  auto clone = FSM::Utilities::Clone(_initialState);
  clone->Init();
  _currentState = clone.get();
  transitionedStates.push_back(std::move(clone));
}

void BaseStateMachine::Start() {
  if (_currentState) _currentState->EnterState(*this);
}

void BaseStateMachine::FixedUpdate() { Evaluate(); }

// isIdle is not tested here, so Execute still runs while the character is held still.
void BaseStateMachine::Evaluate() {
  if (_currentState) _currentState->Execute(*this);
}

InteractableCharacter* BaseStateMachine::FindCharacter() {
  InteractableCharacter* found = GetComponent<InteractableCharacter>();
  if (found) _character = engine::Ref<InteractableCharacter>(found);
  return found;
}

int BaseStateMachine::CheckStatesPool(FSM::AIStates checkState) const {
  for (size_t i = 0; i < transitionedStates.size(); ++i)
    if (transitionedStates[i]->state == checkState) return static_cast<int>(i);
  return -1;
}

// A fallback request for any state but fallbackState returns before anything is counted or exited:
// with fallbackState Idle, only a change to Idle passes. A change to the running state is not
// filtered, so it exits and re-enters the same clone.
void BaseStateMachine::ChangeState(const FSM::BaseState& newState, bool isFallBack) {
  if (isFallBack && newState.state != fallbackState) return;
  ++_stateChanges;
  if (_currentState) {
    _previousState = _currentState->state;
    _currentState->ExitState(*this);
  }
  const int pooled = CheckStatesPool(newState.state);
  if (pooled < 0) {
    auto clone = FSM::Utilities::Clone(&newState);
    clone->Init();
    _currentState = clone.get();
    // The pool owns the clones through unique_ptr, so _currentState stays valid when the vector
    // grows.
    transitionedStates.push_back(std::move(clone));
  } else {
    // Whatever authored asset it came from: one clone per state value.
    _currentState = transitionedStates[static_cast<size_t>(pooled)].get();
  }
  engine::LogDebug("{}: state {} -> {}", gameObject().name(), _previousState, _currentState->state);
  _currentState->EnterState(*this);
}

void BaseStateMachine::OnEnable() {
  Listen(DisableMovement, &BaseStateMachine::OnDisableMovement);
  Listen(EnableMovement, &BaseStateMachine::OnEnableMovement);
}

void BaseStateMachine::OnDisableMovement(TaskCharacter who) {
  if (who == character) isIdle = true;
}

void BaseStateMachine::OnEnableMovement(TaskCharacter who) {
  if (who == character) isIdle = false;
}

}  // namespace Game
