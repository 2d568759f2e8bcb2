#pragma once
// Handles to tweens and sequences made by a TweenRunner. A handle is a small
// value (the runner's life flag and a slot number): copy it freely, keep it in
// a component. It reads as inactive once its tween completed, was killed,
// died with its target, or its runner is gone; every call on an inactive
// handle does nothing. A default handle is inactive.
//
//   TweenRunner& tweens = TweenRunner::Of(engine);
//   TweenHandle bump = tweens.Scale(icon.transform(), 1.2f, 0.2f)
//                          .SetLoops(2, LoopType::Yoyo)
//                          .OnComplete([] { ... });
//   ...
//   bump.Kill();
//
// Settings change a tween that has not started yet (a few, such as the ease
// and the callbacks, also later). A tween placed in a sequence is played by
// it: control it through the sequence.

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenRunner;
class TweenHandle;
class SequenceHandle;

// Names one record of a runner: its slot and the slot's generation at the time.
struct TweenId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 names nothing
  bool operator==(const TweenId&) const = default;
};

// What tweens and sequences share; Self is the handle type the settings return.
template <typename Self>
class BasicTweenHandle {
 public:
  // State.
  bool IsActive() const;        // not yet completed, killed or dead with its target
  bool IsPlaying() const;       // active and not paused
  float Duration() const;       // one loop in seconds (a sequence's from its children); 0 when
                                // inactive, and for a speed-based tween until it starts
  float Delay() const;
  int Loops() const;            // kEndlessLoops for endless
  int CompletedLoops() const;   // loops finished so far
  TweenId id() const { return id_; }

  // Control.
  void Pause() const;
  void Play() const;                         // resume after Pause
  void Kill(bool complete = false) const;    // complete: jump to the end first, with its callbacks
  void Complete() const;                     // jump to the end, call OnComplete, end

  // Timing and easing.
  Self SetEase(Ease ease) const;             // default OutQuad (Linear for sequences)
  Self SetDelay(float seconds) const;        // before the start; start values are read after it
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const;  // kEndlessLoops: until killed
  Self SetUpdate(bool realtime) const;       // true: runs on unscaled time (through time scale 0)
  Self SetSpeedBased(bool speedBased = true) const;  // the duration given is units (or degrees) per second

  // Values.
  Self SetRelative(bool relative = true) const;  // the end value is a change from the start value
  // Start from this value instead of the current one; applyNow writes it at once.
  Self SetFrom(float value, bool applyNow = true) const;
  Self SetFrom(Vec3 value, bool applyNow = true) const;   // positions, scales; Euler degrees for rotations
  Self SetFrom(Color value, bool applyNow = true) const;
  Self SetFrom(Quat value, bool applyNow = true) const;

  // Target: KillTweensOf(target) finds the tween, and it dies with the target.
  // Transform tweens are bound to their object already.
  Self SetTarget(const LifeAnchor& target) const;

  // Callbacks (one of each; a new one replaces the old).
  Self OnStart(std::function<void()> call) const;         // once, after the delay, when start values are read
  Self OnUpdate(std::function<void()> call) const;        // after each update that moved it
  Self OnStepComplete(std::function<void()> call) const;  // at the end of every loop
  Self OnComplete(std::function<void()> call) const;      // at the end of the last loop
  Self OnKill(std::function<void()> call) const;          // when it ends for any reason but its target dying

 protected:
  friend class TweenRunner;
  BasicTweenHandle() = default;
  BasicTweenHandle(Ref<TweenRunner> runner, TweenId id) : runner_(std::move(runner)), id_(id) {}
  const Self& self() const { return static_cast<const Self&>(*this); }

  Ref<TweenRunner> runner_;
  TweenId id_;
};

// A single tween.
class TweenHandle : public BasicTweenHandle<TweenHandle> {
 public:
  TweenHandle() = default;
  TweenHandle(const SequenceHandle& sequence);  // a sequence nests like any tween

 private:
  friend class TweenRunner;
  friend class SequenceHandle;
  TweenHandle(Ref<TweenRunner> runner, TweenId id) : BasicTweenHandle(std::move(runner), id) {}
};

// A timeline of tweens and callbacks. Its duration is the end of its last
// entry; it is built before it starts (entries added later are refused).
// A tween in it reads its start values when the playhead first reaches it;
// its OnStart runs once, its OnStepComplete and OnComplete each time the
// playhead passes them going forwards, its OnKill never (it ends with the
// sequence). Restart loops rewind every entry to its start values; Yoyo loops
// play the timeline backwards every second loop, writing values but running
// no callbacks; Incremental plays like Restart. The sequence's ease (Linear
// unless set) bends the whole timeline.
class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
 public:
  SequenceHandle() = default;

  // Building.
  SequenceHandle Append(const TweenHandle& tween) const;    // after everything so far
  SequenceHandle Join(const TweenHandle& tween) const;      // at the start of the last added tween
  SequenceHandle Insert(float atTime, const TweenHandle& tween) const;
  SequenceHandle AppendInterval(float seconds) const;       // a pause at the end
  SequenceHandle AppendCallback(std::function<void()> call) const;
  SequenceHandle InsertCallback(float atTime, std::function<void()> call) const;

 private:
  friend class TweenRunner;
  friend class TweenHandle;
  SequenceHandle(Ref<TweenRunner> runner, TweenId id) : BasicTweenHandle(std::move(runner), id) {}
  static TweenId SameRunner(const TweenHandle& tween, const TweenRunner* runner);  // none for another runner's
};

extern template class BasicTweenHandle<TweenHandle>;
extern template class BasicTweenHandle<SequenceHandle>;

}  // namespace engine
