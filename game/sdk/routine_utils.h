#pragma once
// The SDK's routine helpers.
//
// Invoker::Invoke: a call once, after a wait in game time, on an owner component;
// the handle stops it (StopRoutine). Without an owner nothing is called and the
// handle is empty.
//
//   RoutineHandle later = Invoker::Invoke(this, [] { ... }, 2.0);
//
// CoroutineWithData<T>: runs a routine on an owner and keeps the last value the
// routine handed out, so a caller can wait for it and read the final result:
//
//   CoroutineWithData<int> count(this, [](auto yield) -> engine::Routine {
//     yield(1); co_await engine::NextFrame(); yield(2);
//   });
//   co_await engine::WaitUntil([&] { return count.isDone(); });   // count.result() == 2
//
// The routine stops with its owner, as every routine does; isDone stays false then.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace OrvCore::Utilities {

class Invoker {
 public:
  Invoker() = delete;
  static engine::RoutineHandle Invoke(engine::Component* owner, std::function<void()> function, double delay);
};

template <typename T>
class CoroutineWithData {
 public:
  using Yield = std::function<void(T)>;

  CoroutineWithData(engine::Component* owner, std::function<engine::Routine(Yield)> target)
      : state_(std::make_shared<State>()) {
    if (!owner || !target) return;
    coroutine_ = owner->StartRoutine(Run(std::move(target), state_));
  }

  engine::RoutineHandle coroutine() const { return coroutine_; }
  const std::optional<T>& result() const { return state_->result; }  // the last value handed out
  bool isDone() const { return state_->done; }

 private:
  struct State {
    std::optional<T> result;
    bool done = false;
  };
  static engine::Routine Run(std::function<engine::Routine(Yield)> target, std::shared_ptr<State> state) {
    // Named locals, not temporaries, inside the co_await: this compiler destroys a temporary
    // of a co_await expression twice.
    Yield yield = [state](T value) { state->result = std::move(value); };
    engine::Routine routine = target(std::move(yield));
    co_await std::move(routine);
    state->done = true;
  }

  std::shared_ptr<State> state_;
  engine::RoutineHandle coroutine_{};
};

}  // namespace OrvCore::Utilities
