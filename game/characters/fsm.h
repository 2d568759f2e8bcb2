#pragma once
// The task characters' state graph (namespace Game::FSM).
//
// Authored as data assets (data/assets/character_states.json):
//   {"type": "Decision",   "id": "isPatrol",  "fields": {"decision": "DecisionPatrol"}}
//   {"type": "FSMAction",  "id": "patrol",    "fields": {"action": "ActionPatrol"}}
//   {"type": "Transition", "id": "toPatrol",  "fields": {"Decision": "isPatrol",
//                                                       "TrueState": "patrolState", "FalseState": "stay"}}
//   {"type": "State",      "id": "stay",      "fields": {"remainInState": true}}
//   {"type": "State",      "id": "patrolState", "fields": {"state": "Patrol",
//                                                       "Action": ["patrol"], "Transitions": [...]}}
// A State asset with "remainInState" is the RemainInState marker: as a
// transition target it means "stay where you are".
//
// Each character runs clones (Utilities::Clone): a StateClone per AIStates
// value, with its own action objects (agent, waypoint index, wait timer) and
// decision objects, so nothing of one character leaks into another.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/enum_table.h"
#include "game/characters/ai_states.h"

namespace engine {
template <typename T>
class FieldSet;
class AssetDatabase;
}  // namespace engine

namespace Game {
class BaseStateMachine;
}

namespace Game::FSM {

#define GAME_FSM_ACTION_KIND_LIST(X) X(ActionIdle, 0) X(ActionPatrol, 1) X(ActionPositionForTask, 2) \
  X(ActionTaskStart, 3)
HOUSE_ENUM(FSMActionKind, std::int32_t, GAME_FSM_ACTION_KIND_LIST)

#define GAME_FSM_DECISION_KIND_LIST(X) X(DecisionIdle, 0) X(DecisionPatrol, 1) X(DecisionTaskAssigned, 2) \
  X(DecisionTaskStart, 3) X(DecisionPerformTask, 4)
HOUSE_ENUM(DecisionKind, std::int32_t, GAME_FSM_DECISION_KIND_LIST)

class Transition;
class FSMAction;

// --- Authored assets

class Decision {
 public:
  DecisionKind decision = DecisionKind::DecisionPatrol;
  static void Describe(engine::FieldSet<Decision>& f);
};

class FSMAction {
 public:
  FSMActionKind action = FSMActionKind::ActionIdle;
  static void Describe(engine::FieldSet<FSMAction>& f);
};

class BaseState {
 public:
  AIStates state = AIStates::None;
  bool remainInState = false;                     // the RemainInState marker
  std::vector<const FSMAction*> Action;           // run in order while the state runs
  std::vector<const Transition*> Transitions;     // evaluated in order every step
  static void Describe(engine::FieldSet<BaseState>& f);
};

class Transition {
 public:
  bool isFallBackTransition = false;              // may only enter the machine's fallbackState
  const Decision* decision = nullptr;             // field "Decision"
  const BaseState* TrueState = nullptr;
  const BaseState* FalseState = nullptr;
  static void Describe(engine::FieldSet<Transition>& f);
};

void RegisterStateAssetTypes(engine::AssetDatabase& db);

// --- Per-character clones

class DecisionClone {
 public:
  virtual ~DecisionClone() = default;
  virtual bool Decide(BaseStateMachine& machine) const = 0;
};

class ActionClone {
 public:
  virtual ~ActionClone() = default;
  virtual void Enter(BaseStateMachine& machine) = 0;
  virtual void Execute(BaseStateMachine& machine) = 0;
  virtual void Exit(BaseStateMachine& machine) = 0;
};

struct TransitionClone {
  const Transition* authored = nullptr;
  std::unique_ptr<DecisionClone> decisionInstance;
  void Execute(BaseStateMachine& machine) const;
};

class StateClone {
 public:
  const BaseState* authored = nullptr;            // shared, read-only
  AIStates state = AIStates::None;
  std::vector<std::unique_ptr<ActionClone>> ActionsList;
  std::vector<TransitionClone> TransitionList;

  void Init();                                    // clones the authored actions and transitions
  void Execute(BaseStateMachine& machine);        // actions, then every transition
  void EnterState(BaseStateMachine& machine);
  void ExitState(BaseStateMachine& machine);

 private:
  // All that the decisions read, and what lets a transition through: with the same as a step
  // whose transitions all stayed, every one stays again, so the step skips them.
  struct TransitionInputs {
    bool idle = false;
    bool hasCharacter = false;
    AIStates characterState = AIStates::None;
    AIStates fallback = AIStates::None;
    bool operator==(const TransitionInputs&) const = default;
  };
  static TransitionInputs InputsOf(BaseStateMachine& machine);
  std::optional<TransitionInputs> _settledOn;  // the inputs of the last step, when its transitions all stayed
};

// Clones of authored assets; a null asset logs an error and gives a default one.
struct Utilities {
  static std::unique_ptr<StateClone> Clone(const BaseState* asset);
  static std::unique_ptr<ActionClone> Clone(const FSMAction* asset);
  static std::unique_ptr<DecisionClone> Clone(const Decision* asset);
  static TransitionClone Clone(const Transition* asset);
};

}  // namespace Game::FSM
