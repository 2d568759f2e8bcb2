#pragma once
// Static faces of the running engine's run state (Engine::State<T>, Engine::Instance<T>).
//
// Game code reads some flags and "the one live X" without an engine at hand
// (GameManager::isDayCompleted, SoundManager::Instance). Those stay static
// names, but they hold nothing: each is an empty accessor onto a field of the
// running engine's state, so they go with the engine and a later engine starts
// from the defaults without any reset.
//
//   struct GameRunState { bool isDayCompleted = false; };
//   class GameManager : public engine::Component {
//     static constexpr engine::RunValue<&GameRunState::isDayCompleted> isDayCompleted{};
//     static constexpr engine::RunInstance<GameManager> Instance{};
//   };
//
// With no engine running a value reads as its struct's default, an instance
// reads as absent, and a write is dropped with an error in the log.
// Components reach their own engine's state directly (engine().State<T>()),
// which is right also while two engines live.

#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

void ReportNoRunningEngine(std::string_view what);  // logs the dropped write

template <typename>
struct RunMemberTraits;
template <typename S, typename V>
struct RunMemberTraits<V S::*> {
  using State = S;
  using Value = V;
};

// One field of a run-state struct of the running engine, used like a static variable.
template <auto Member>
class RunValue {
 public:
  using State = typename RunMemberTraits<decltype(Member)>::State;
  using Value = typename RunMemberTraits<decltype(Member)>::Value;

  Value get() const {
    if (Engine* running = Engine::Current()) return running->State<State>().*Member;
    return State{}.*Member;
  }
  void set(Value value) const {
    if (Engine* running = Engine::Current())
      running->State<State>().*Member = std::move(value);
    else
      ReportNoRunningEngine("a run-state value");
  }

  operator Value() const { return get(); }
  const RunValue& operator=(Value value) const {
    set(std::move(value));
    return *this;
  }
  const RunValue& operator+=(Value delta) const {
    set(get() + delta);
    return *this;
  }
  const RunValue& operator-=(Value delta) const {
    set(get() - delta);
    return *this;
  }
  const RunValue& operator++() const { return *this += Value{1}; }
  const RunValue& operator--() const { return *this -= Value{1}; }
};

// The one live T of the running engine (Engine::Instance<T>), used like a static Ref<T>.
template <typename T>
class RunInstance {
 public:
  T* get() const {
    Engine* running = Engine::Current();
    return running ? running->Instance<T>() : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  const RunInstance& operator=(T* instance) const {
    if (Engine* running = Engine::Current())
      running->SetInstance<T>(instance);
    else if (instance)
      ReportNoRunningEngine("an instance");
    return *this;
  }
  void reset() const { *this = nullptr; }
};

// The creation step of "the one live instance" components: the first live T of
// its engine claims the slot; a later one destroys its scene object and gets false.
template <typename T>
bool ClaimSingleInstance(T& candidate) {
  Engine& engine = candidate.engine();
  if (engine.ClaimInstance(candidate)) return true;
  engine.Destroy(candidate.gameObject());
  return false;
}

}  // namespace engine
