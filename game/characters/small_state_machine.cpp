/*
 * Runs one state at a time and lets the current state veto its successor. States are held by plain
 * pointer, so their owner must keep them alive while the machine uses them.
 */
#include "game/characters/small_state_machine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"

namespace Game::Scripts::StateMachine {

namespace {

// The state's class name without its namespaces, as a warning shows it.
std::string ClassName(const IState& state) {
  int status = 0;
  // The demangled name is allocated with malloc, hence the free deleter.
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(typeid(state).name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && plain ? plain.get() : typeid(state).name();
  // "Game::PetStates::RunState" becomes "RunState".
  if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace

bool StateValidator::CanTransitionTo(const IState* newState) const {
  if (!newState) return false;
  // An empty list allows every state; otherwise the exact runtime class must be listed.
  if (allowedTransitions.empty()) return true;
  return allowedTransitions.contains(std::type_index(typeid(*newState)));
}

void StateMachine::ChangeState(IState* newState) {
  if (!newState) {
    engine::LogWarning("Attempted to transition to null state");
    return;
  }
  if (currentState && !currentState->CanTransitionTo(newState)) {
    engine::LogWarning("Invalid transition from {} to {}", ClassName(*currentState), ClassName(*newState));
    return;
  }
  if (currentState) currentState->Exit();
  // Set before Enter, so an Enter that changes state again is checked against, and exits, the new
  // state.
  currentState = newState;
  currentState->Enter();
}

void StateMachine::Execute() {
  if (currentState) currentState->Tick();
}

}  // namespace Game::Scripts::StateMachine
