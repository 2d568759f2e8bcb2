/*
 * Forwards a component's requests to its owner and the engine, keeping only its own flags here.
 * SetEnabled turns a flag change into Activate or Deactivate, while routine starts and timed calls
 * pass this component along as the one they belong to. The accessors and forwarding calls go
 * through owner_ unchecked, so they need an attached component.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const Time& Component::time() const { return owner_->engine().time(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so without an active owner, or during destruction, that is the
  // only effect.
  if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
  if (enabled && !activeAndEnabled_) {
    engine().Activate(*this);
  } else if (!enabled && activeAndEnabled_) {
    engine().Deactivate(*this);
  }
}

void Component::DropHook(ComponentHook hook) { engine().DropHook(*this, hook); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!activeAndEnabled_) return {};  // an inactive component cannot run routines
  return engine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { engine().StopRoutine(handle); }
void Component::StopAllRoutines() { engine().StopRoutinesOf(*this); }

void Component::Invoke(std::string_view name, double delay, std::function<void()> call) {
  // The -1.0 stands where InvokeRepeating passes its rate, marking a call that does not repeat.
  engine().AddTimedCall(this, name, delay, -1.0, false, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, double delay, double rate, std::function<void()> call) {
  engine().AddTimedCall(this, name, delay, rate, false, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { engine().CancelCalls(*this, name, false); }
// The final true selects every call, so the empty name is not matched.
void Component::CancelInvoke() { engine().CancelCalls(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return engine().HasCall(*this, name); }

DelayedCallHandle Component::DelayRealtime(double delay, std::function<void()> call) {
  return {engine().AddTimedCall(this, {}, delay, -1.0, true, std::move(call))};
}

}  // namespace engine
