#pragma once
// The small state machine of the baby and the pets (namespace
// Game::Scripts::StateMachine): plain objects, no data assets. A state
// implements IState; the machine runs the current one each frame on request
// and refuses transitions the current state does not allow. A state's allowed
// targets are a StateValidator: a set of state classes (exact runtime types);
// an empty set allows every target.
//
//   machine.ChangeState(&crawl);   // crawl.Enter() (after idle.Exit() when idle allows it)
//   machine.Execute();             // every frame: the current state's Tick()

#include <set>
#include <typeindex>
#include <typeinfo>

namespace Game::Scripts::StateMachine {

class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void Tick() = 0;
  virtual void Exit() = 0;
  virtual bool CanTransitionTo(const IState* newState) const = 0;
};

class StateValidator {
 public:
  template <typename T>
  void AddAllowedTransition() {
    allowedTransitions.insert(std::type_index(typeid(T)));
  }
  bool CanTransitionTo(const IState* newState) const;

 private:
  std::set<std::type_index> allowedTransitions;
};

// The machine does not own its states (their owner, the controller, does).
class StateMachine {
 public:
  void ChangeState(IState* newState);   // refused (with a warning) for null or a target not allowed
  void Execute();
  void ResetState() { currentState = nullptr; }  // forgets the state without its Exit()
  IState* CurrentState() const { return currentState; }

 private:
  IState* currentState = nullptr;
};

}  // namespace Game::Scripts::StateMachine
