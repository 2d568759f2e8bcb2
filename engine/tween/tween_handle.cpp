/*
 * Forwards each handle call to the runner that owns the record, passing the handle's id. Every
 * method first asks runner_ for the runner; without one, queries answer false or 0 and other calls
 * do nothing. The methods are const because they change the runner's record, not the handle, so
 * all copies of a handle steer the same tween. Settings and building calls return a copy of the
 * handle either way, which lets a chain run to its end even when the runner is gone.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_runner.h"

namespace engine {

using tween_detail::TweenValue;
using tween_detail::ValueKind;

// State.
template <typename Self>
bool BasicTweenHandle<Self>::IsActive() const {
  const TweenRunner* runner = runner_.get();  // asking does not wake a waiting tween
  if (!runner) return false;
  const auto* record = runner->Resolve(id_);
  // An id that resolves to no record and a record that is no longer live both read as inactive.
  return record && runner->IsLive(*record);
}
template <typename Self>
bool BasicTweenHandle<Self>::IsPlaying() const {
  TweenRunner* runner = runner_.get();
  return runner && runner->IsPlayingId(id_);
}
template <typename Self>
float BasicTweenHandle<Self>::Duration() const {
  TweenRunner* runner = runner_.get();
  // 0 is also a valid length, so a caller who must tell the two apart asks IsActive.
  return runner ? runner->DurationOf(id_) : 0.0f;
}
template <typename Self>
float BasicTweenHandle<Self>::Delay() const {
  TweenRunner* runner = runner_.get();
  return runner ? runner->DelayOf(id_) : 0.0f;
}
template <typename Self>
int BasicTweenHandle<Self>::Loops() const {
  TweenRunner* runner = runner_.get();
  return runner ? runner->LoopsOf(id_) : 0;
}
template <typename Self>
int BasicTweenHandle<Self>::CompletedLoops() const {
  TweenRunner* runner = runner_.get();
  return runner ? runner->CompletedLoopsOf(id_) : 0;
}

// Control.
template <typename Self>
void BasicTweenHandle<Self>::Pause() const {
  if (TweenRunner* runner = runner_.get()) runner->PauseId(id_, true);
}
template <typename Self>
void BasicTweenHandle<Self>::Play() const {
  // Pause and Play share PauseId; only the flag differs.
  if (TweenRunner* runner = runner_.get()) runner->PauseId(id_, false);
}
template <typename Self>
void BasicTweenHandle<Self>::Kill(bool complete) const {
  if (TweenRunner* runner = runner_.get()) runner->KillId(id_, complete);
}
template <typename Self>
void BasicTweenHandle<Self>::Complete() const {
  // Takes the same path as Kill(true), so a change to completing in KillId reaches both.
  if (TweenRunner* runner = runner_.get()) runner->KillId(id_, true);
}

// Settings.
template <typename Self>
Self BasicTweenHandle<Self>::SetEase(Ease ease) const {
  if (TweenRunner* runner = runner_.get()) runner->SetEaseOf(id_, ease);
  // self() casts to the concrete handle, so a sequence can still call Append after a shared
  // setting.
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::SetDelay(float seconds) const {
  // Goto subtracts the delay from the clock once, not per loop: with a delay of 0.5, clock 0.7 is
  // 0.2 into the first loop.
  if (TweenRunner* runner = runner_.get()) runner->SetDelayOf(id_, seconds);
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::SetLoops(int loops, LoopType type) const {
  // Playback takes a negative count as endless, but Begin cuts it to one loop when a loop has no
  // length.
  if (TweenRunner* runner = runner_.get()) runner->SetLoopsOf(id_, loops, type);
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::SetUpdate(bool realtime) const {
  if (TweenRunner* runner = runner_.get()) runner->SetRealtimeOf(id_, realtime);
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::SetSpeedBased(bool speedBased) const {
  // CaptureStart then reads the duration as a speed: a distance of 10 at 4 gives 2.5 seconds.
  // Paths are measured along their points.
  if (TweenRunner* runner = runner_.get()) runner->SetSpeedBasedOf(id_, speedBased);
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::SetRelative(bool relative) const {
  // At the start, the end value is added to the start value: from 3 with an end value of 2 runs to
  // 5.
  if (TweenRunner* runner = runner_.get()) runner->SetRelativeOf(id_, relative);
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::SetFrom(float value, bool applyNow) const {
  // The kind travels beside the packed value, so the runner can tell which overload was called.
  if (TweenRunner* runner = runner_.get()) runner->SetFromOf(id_, TweenValue::Of(value), ValueKind::Float, applyNow);
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::SetFrom(Vec3 value, bool applyNow) const {
  if (TweenRunner* runner = runner_.get()) runner->SetFromOf(id_, TweenValue::Of(value), ValueKind::Vec3, applyNow);
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::SetFrom(Color value, bool applyNow) const {
  if (TweenRunner* runner = runner_.get()) runner->SetFromOf(id_, TweenValue::Of(value), ValueKind::Color, applyNow);
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::SetFrom(Quat value, bool applyNow) const {
  if (TweenRunner* runner = runner_.get()) runner->SetFromOf(id_, TweenValue::Of(value), ValueKind::Quat, applyNow);
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::SetTarget(const LifeAnchor& target) const {
  // Once a target has died, playback stops writing: a top-level tween is ended, while one inside a
  // sequence falls silent and only keeps time.
  if (TweenRunner* runner = runner_.get()) runner->SetTargetOf(id_, target);
  return self();
}

// Callbacks.
template <typename Self>
Self BasicTweenHandle<Self>::OnStart(std::function<void()> call) const {
  // The callback is moved on to the runner; if there is none, it is dropped with its captures when
  // this call returns.
  if (TweenRunner* runner = runner_.get())
    runner->SetCallbackOf(id_, TweenRunner::CallbackSlot::Start, std::move(call));
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::OnUpdate(std::function<void()> call) const {
  // An update callback on a sequence rules out the shortcut in Coast, so its idle stretches are
  // played through Goto as well.
  if (TweenRunner* runner = runner_.get())
    runner->SetCallbackOf(id_, TweenRunner::CallbackSlot::Update, std::move(call));
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::OnStepComplete(std::function<void()> call) const {
  // One long step can end several loops, and Goto calls this for each: moving from loop 0.5 to 3.2
  // makes three calls.
  if (TweenRunner* runner = runner_.get())
    runner->SetCallbackOf(id_, TweenRunner::CallbackSlot::StepComplete, std::move(call));
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::OnComplete(std::function<void()> call) const {
  // Runs after the last loop's OnStepComplete, and not at all if that callback ended the tween.
  if (TweenRunner* runner = runner_.get())
    runner->SetCallbackOf(id_, TweenRunner::CallbackSlot::Complete, std::move(call));
  return self();
}
template <typename Self>
Self BasicTweenHandle<Self>::OnKill(std::function<void()> call) const {
  if (TweenRunner* runner = runner_.get())
    runner->SetCallbackOf(id_, TweenRunner::CallbackSlot::Kill, std::move(call));
  return self();
}

// The template bodies live here and the header declares both instantiations extern, so a further
// handle type needs its own line here and there, or it won't link.
template class BasicTweenHandle<TweenHandle>;
template class BasicTweenHandle<SequenceHandle>;

// TweenHandle.
TweenHandle::TweenHandle(const SequenceHandle& sequence) : BasicTweenHandle(sequence.runner_, sequence.id_) {}

// SequenceHandle.
TweenId SequenceHandle::SameRunner(const TweenHandle& tween, const TweenRunner* runner) {
  // A slot number means something only within its own runner, where the same number may name an
  // unrelated record. A tween from elsewhere, or a default handle, therefore yields the id with
  // generation 0, which names nothing.
  return tween.runner_.get() == runner ? tween.id() : TweenId{};
}

// The time argument is 0 here and in Join, since only Insert brings a time of its own.
SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
  if (TweenRunner* runner = runner_.get())
    runner->AddToSequence(id_, SameRunner(tween, runner), TweenRunner::Placement::Append, 0.0f);
  return *this;
}
// After Append(a) and Append(b) with a lasting 1 second, Join(c) starts c at 1, together with b.
SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
  if (TweenRunner* runner = runner_.get())
    runner->AddToSequence(id_, SameRunner(tween, runner), TweenRunner::Placement::Join, 0.0f);
  return *this;
}
SequenceHandle SequenceHandle::Insert(float atTime, const TweenHandle& tween) const {
  if (TweenRunner* runner = runner_.get())
    runner->AddToSequence(id_, SameRunner(tween, runner), TweenRunner::Placement::Insert, atTime);
  return *this;
}
SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
  // An interval at the end leaves a stretch after the last entry, which Coast can pass by moving
  // only the clock.
  if (TweenRunner* runner = runner_.get()) runner->AppendIntervalTo(id_, seconds);
  return *this;
}
SequenceHandle SequenceHandle::AppendCallback(std::function<void()> call) const {
  if (TweenRunner* runner = runner_.get()) runner->AddCallbackToSequence(id_, std::move(call), true, 0.0f);
  return *this;
}
SequenceHandle SequenceHandle::InsertCallback(float atTime, std::function<void()> call) const {
  // The false flag selects atTime over the end of the timeline. MovePlayhead runs a callback when
  // a forward move reaches or crosses its time: at 0.5, a move from 0.4 to 0.5 calls it and the
  // next move from 0.5 does not.
  if (TweenRunner* runner = runner_.get()) runner->AddCallbackToSequence(id_, std::move(call), false, atTime);
  return *this;
}

}  // namespace engine
