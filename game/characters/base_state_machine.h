#pragma once
// BaseStateMachine: the data-driven state machine of a task character. It
// turns the character's logical state (InteractableCharacter::CurrentState)
// into movement and animation: one evaluation of the running state every
// physics step (its actions, then all its transitions). States are cloned
// from the authored graph (fsm.h) once per AIStates value and pooled, so a
// change back to a state reuses its clone. Besides the logical state the
// machine has one flag of its own, isIdle, which holds the character still.
//
// DisableMovement / EnableMovement are broadcasts any module may raise by
// including this header only (the slots are header-only):
//   BaseStateMachine::DisableMovement.Raise(TaskCharacter::Dad);   // Dad holds still
//   BaseStateMachine::EnableMovement.Raise(TaskCharacter::Dad);    // Dad moves on
// Every state machine whose character equals the argument sets or clears its
// idle flag; while idle the character holds still and makes no state changes
// (InteractableCharacter reads the flag every frame).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/characters/fsm.h"
#include "game/core/event_manager.h"
#include "game/core/shared_enums.h"
#include "game/core/slot.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class InteractableCharacter;

class BaseStateMachine : public engine::Component {
 public:
  HOUSE_COMPONENT(BaseStateMachine)
  static void Describe(engine::FieldSet<BaseStateMachine>& f);

  // Broadcasts to every character state machine (each filters by its character); the slots
  // live on the bus, so cut scenes below this module raise them without including it.
  static constexpr ActionSlot<TaskCharacter>& DisableMovement = EventManager::Character::DisableMovement;
  static constexpr ActionSlot<TaskCharacter>& EnableMovement = EventManager::Character::EnableMovement;

  // Authored.
  TaskCharacter character = TaskCharacter::Dad;   // whose state machine this is
  bool isIdle = false;                            // held still (also settable in the scene)
  const FSM::BaseState* _initialState = nullptr;  // the authored state the machine starts in
  FSM::AIStates fallbackState = FSM::AIStates::Idle;  // the only state fallback transitions may enter

  // Handlers of the broadcasts.
  void OnDisableMovement(TaskCharacter who);      // sets isIdle for our character
  void OnEnableMovement(TaskCharacter who);       // clears it for our character
  void EnableStateMovement(TaskCharacter ai) { OnEnableMovement(ai); }
  void DisableStateMovement(TaskCharacter ai) { OnDisableMovement(ai); }

  // Running.
  void ChangeState(const FSM::BaseState& newState, bool isFallBack);
  int CheckStatesPool(FSM::AIStates checkState) const;    // index of the pooled clone, -1 when none
  FSM::AIStates FallBack() const { return fallbackState; }
  FSM::StateClone* CurrentState() const { return _currentState; }
  FSM::AIStates PreviousState() const { return _previousState; }
  size_t pooledStates() const { return transitionedStates.size(); }
  uint32_t stateChanges() const { return _stateChanges; }  // counts the changes ChangeState made
  void Evaluate();                                // one evaluation (FixedUpdate runs it)

  // Components of this object: the object itself remembers its answer per type, so a state check
  // asking every step pays a few compares, not a hash of the type's name and a cast.
  template <typename T>
  T* GetComponent() {
    return gameObject().GetComponent<T>();
  }
  // The character whose logical state the transitions read, asked by every state check each
  // step: kept once found, null while there is none (asked again next time). Inline: the kept
  // one is all a check pays for.
  InteractableCharacter* Character() {
    if (InteractableCharacter* kept = _character.get()) return kept;
    return FindCharacter();
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  InteractableCharacter* FindCharacter();
  engine::Ref<InteractableCharacter> _character;  // see Character()
  FSM::StateClone* _currentState = nullptr;       // one of the pool's clones
  FSM::AIStates _previousState = FSM::AIStates::None;
  uint32_t _stateChanges = 0;
  std::vector<std::unique_ptr<FSM::StateClone>> transitionedStates;  // one clone per state value
};

}  // namespace Game
