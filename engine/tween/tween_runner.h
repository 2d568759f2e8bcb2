#pragma once
// TweenRunner: the engine's tweens. Timed interpolation of values (floats,
// vectors, colours, rotations the shortest way), of transforms (position,
// rotation, scale, paths, jumps, shakes, look-at) and of anything with a
// setter, with easing, delays, loops, callbacks and sequences.
//
// Each frame, after Update and the routines (AfterUpdate), every running
// tween advances by the frame's scaled delta time, or the unscaled one when
// marked SetUpdate(true); time scale 0 freezes the scaled ones only. A tween
// made during a frame's Update gets that frame's delta already.
//
// Start values are read "from current": on the tween's first update after its
// delay (a tween in a sequence: when the sequence's playhead reaches it).
// The last update writes the end value exactly.
//
// Targets: a transform tween is bound to the transform's GameObject; others
// may be bound with SetTarget. A tween whose target is destroyed ends without
// touching it and without callbacks; KillTweensOf(target) ends them all.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_types.h"

namespace engine {

class Transform;

class TweenRunner : public EngineSystem, public LifeAnchor {
 public:
  TweenRunner() = default;
  ~TweenRunner() override;

  // The engine's runner, added on first use.
  static TweenRunner& Of(Engine& engine);

  // Values through a getter and a setter; the start value is read with the getter.
  TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  TweenHandle To(std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration);  // shortest way

  // Values through a setter only, from a given start (fill amounts, volumes, fades).
  TweenHandle FromTo(float from, float to, float duration, std::function<void(float)> set);
  TweenHandle FromTo(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set);
  TweenHandle FromTo(Color from, Color to, float duration, std::function<void(Color)> set);
  // Whole numbers (typed characters, counters): the setter gets the rounded value.
  TweenHandle Count(int from, int to, float duration, std::function<void(int)> set);

  // Transforms.
  TweenHandle Move(Transform& transform, Vec3 end, float duration, TweenSpace space = TweenSpace::World);
  TweenHandle Rotate(Transform& transform, Quat end, float duration, TweenSpace space = TweenSpace::World);
  TweenHandle Rotate(Transform& transform, Vec3 eulerEnd, float duration, TweenSpace space = TweenSpace::World,
                     RotateMode mode = RotateMode::Shortest);
  TweenHandle Scale(Transform& transform, Vec3 end, float duration);  // local scale
  TweenHandle Scale(Transform& transform, float end, float duration);
  // Along straight segments from the current position through each point in turn;
  // SetSpeedBased makes the duration a speed in units per second.
  TweenHandle Path(Transform& transform, std::vector<Vec3> points, float duration,
                   TweenSpace space = TweenSpace::World);
  // To end in `jumps` hops of `height` above the straight line (along the space's up).
  TweenHandle Jump(Transform& transform, Vec3 end, float height, int jumps, float duration,
                   TweenSpace space = TweenSpace::World);
  // Around the current local pose and back to it; strength per axis (units, or degrees for rotation).
  TweenHandle ShakePosition(Transform& transform, float duration, Vec3 strength, ShakeSettings settings = {});
  TweenHandle ShakePosition(Transform& transform, float duration, float strength, ShakeSettings settings = {});
  TweenHandle ShakeRotation(Transform& transform, float duration, Vec3 strength, ShakeSettings settings = {});
  TweenHandle ShakeRotation(Transform& transform, float duration, float strength, ShakeSettings settings = {});
  // Turns (world rotation) to face a world point as seen from where the transform is at the start.
  TweenHandle LookAt(Transform& transform, Vec3 worldPoint, float duration, Vec3 up = Vec3::Up());

  // Sequences: an empty timeline to Append/Join/Insert into (ease Linear unless set).
  SequenceHandle CreateSequence();

  // Every tween at once.
  int KillTweensOf(const LifeAnchor& target, bool complete = false);  // returns how many ended
  int KillTweensOf(const Transform& transform, bool complete = false);  // those bound to its object
  void KillAll(bool complete = false);
  bool IsTweening(const LifeAnchor& target) const;
  int ActiveCount() const { return activeCount_; }  // running and waiting tweens, sequences count once

  // Frame.
  void AfterUpdate(Engine& engine) override;

 private:
  template <typename>
  friend class BasicTweenHandle;
  friend class SequenceHandle;
  using TweenRecord = tween_detail::TweenRecord;
  using TweenValue = tween_detail::TweenValue;

  // Keeps freed slots from reuse while any runner call is on the stack.
  class BusyScope {
   public:
    explicit BusyScope(TweenRunner& runner) : runner_(runner) { ++runner_.busy_; }
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    TweenRunner& runner_;
  };

  // Records.
  TweenRecord& NewRecord(tween_detail::Channel channel, tween_detail::Motion motion,
                         tween_detail::ValueKind kind, float duration);
  TweenRecord& NewTransformRecord(Transform& transform, tween_detail::Channel channel, tween_detail::Motion motion,
                                  tween_detail::ValueKind kind, float duration, TweenSpace space);
  TweenHandle HandleOf(const TweenRecord& record);
  template <typename T, typename Convert>
  TweenHandle SetterTween(tween_detail::ValueKind kind, tween_detail::TweenValue from, tween_detail::TweenValue to,
                          float duration, std::function<void(T)> set, Convert convert);
  TweenRecord* Resolve(TweenId id);                  // alive records only
  const TweenRecord* Resolve(TweenId id) const;
  // Also refuses started tweens and, for timing (which sets a sequence's layout), tweens in sequences.
  TweenRecord* ResolveForSetting(TweenId id, const char* what, bool timing);
  TweenRecord* ResolveForControl(TweenId id, const char* what);  // also refuses tweens inside sequences
  bool IsLive(const TweenRecord& record) const;     // alive and its targets too
  void EndRecord(uint32_t slot, bool callOnKill);    // kill (children too); the slot is freed later
  void CompleteRecord(uint32_t slot);
  int EndAll(const std::vector<TweenId>& ids, bool complete);  // those still alive; returns how many
  void ReclaimEnded();
  void Wake(TweenRecord& record);  // an asleep record takes its clock back from its roster entry

  // Playback (tween_playback.cpp).
  bool Goto(uint32_t slot, double position, bool fire);  // false: the record ended on the way
  bool Begin(uint32_t slot, bool fire);
  // After a callback: false once the record has ended. A target that died meanwhile
  // ends a top-level record and silences one inside a sequence.
  bool StillGoing(TweenRecord& record, uint32_t generation);
  void CaptureStart(TweenRecord& record);
  void Render(TweenRecord& record, int64_t loop, float progress);
  bool RenderSequence(uint32_t slot, double time, bool forward, bool fire);
  bool MovePlayhead(uint32_t slot, double target, bool fire);
  bool Coast(TweenRecord& record, double position);      // true: moved on, with nothing to render
  void Rewind(uint32_t slot);                            // a child back to its start, for a Restart loop
  void RewindEntries(tween_detail::TweenExtra& timeline);
  bool Write(TweenRecord& record, const TweenValue& value);  // false: the target is gone
  TweenValue Read(const TweenRecord& record) const;

  // Handle operations.
  bool IsPlayingId(TweenId id) const;
  float DurationOf(TweenId id) const;
  float DelayOf(TweenId id) const;
  int LoopsOf(TweenId id) const;
  int CompletedLoopsOf(TweenId id) const;
  void PauseId(TweenId id, bool paused);
  void KillId(TweenId id, bool complete);
  void SetEaseOf(TweenId id, Ease ease);
  void SetDelayOf(TweenId id, float delay);
  void SetLoopsOf(TweenId id, int loops, LoopType type);
  void SetRealtimeOf(TweenId id, bool realtime);
  void SetSpeedBasedOf(TweenId id, bool speedBased);
  void SetRelativeOf(TweenId id, bool relative);
  void SetFromOf(TweenId id, TweenValue value, tween_detail::ValueKind given, bool applyNow);
  void SetTargetOf(TweenId id, const LifeAnchor& target);
  enum class CallbackSlot : uint8_t { Start, Update, StepComplete, Complete, Kill };
  void SetCallbackOf(TweenId id, CallbackSlot which, std::function<void()> call);
  enum class Placement : uint8_t { Append, Join, Insert };
  void AddToSequence(TweenId sequence, TweenId child, Placement where, float atTime);
  void AddCallbackToSequence(TweenId sequence, std::function<void()> call, bool append, float atTime);
  void AppendIntervalTo(TweenId sequence, float seconds);

  tween_detail::TweenPool pool_;
  // The top-level tweens a frame plays, in slot order (the order writes to a shared target land in).
  // Ended ones and those since placed in a sequence are dropped by the next frame.
  std::vector<tween_detail::RosterEntry> roster_;
  bool rosterUnsorted_ = false;  // a reused slot was added behind a higher one
  std::vector<uint32_t> ended_;   // killed slots waiting to be freed
  int busy_ = 0;                  // depth of runner calls on the stack
  uint64_t pass_ = 0;             // frames advanced; tweens made during one wait for the next
  int activeCount_ = 0;
  uint32_t nextShakeSeed_ = 1;
};

}  // namespace engine
