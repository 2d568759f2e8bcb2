/*
 * Wraps the delayed call in a coroutine that takes the function by value, so its captures live in
 * the coroutine frame during the wait.
 */
#include "game/sdk/routine_utils.h"

namespace OrvCore::Utilities {

namespace {

engine::Routine CallAfter(std::function<void()> function, double delay) {
  co_await engine::Wait(delay);
  function();
}

}  // namespace

engine::RoutineHandle Invoker::Invoke(engine::Component* owner, std::function<void()> function, double delay) {
  if (!owner || !function) return {};
  return owner->StartRoutine(CallAfter(std::move(function), delay));
}

}  // namespace OrvCore::Utilities
