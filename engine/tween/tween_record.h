#pragma once
// Inside the tween runner: one record per tween in a pool of fixed-size
// blocks. Records never move once made, so a callback may start new tweens
// (growing the pool) while the record that called it is being played; a slot
// freed by a kill is reused only after the runner is done with the call that
// killed it. Not for use outside engine/tween.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class Transform;

namespace tween_detail {

inline constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

// A tweened value: up to four floats, read according to the record's ValueKind.
struct TweenValue {
  float v[4] = {0, 0, 0, 0};

  static TweenValue Of(float f) { return {{f, 0, 0, 0}}; }
  static TweenValue Of(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
  static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  static TweenValue Of(Quat q) { return {{q.x, q.y, q.z, q.w}}; }
  float AsFloat() const { return v[0]; }
  Vec3 AsVec3() const { return {v[0], v[1], v[2]}; }
  Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
  Quat AsQuat() const { return {v[0], v[1], v[2], v[3]}; }
};

enum class ValueKind : uint8_t {
  Float,
  Vec3,
  Color,
  Quat,   // slerped the shortest way
  Euler,  // rotation as Euler degrees, interpolated component-wise
};

// Where the value goes.
enum class Channel : uint8_t {
  Setter,    // the caller's getter and setter
  Position,  // transform position (world or local)
  Rotation,  // transform rotation (world or local)
  Scale,     // transform local scale
  None,      // sequences write nothing themselves
};

// How progress becomes a value.
enum class Motion : uint8_t {
  Plain,     // from -> to
  Path,      // along a polyline starting at the start position
  Jump,      // from -> to with hops
  Shake,     // kicks around the start value
  LookAt,    // plain, the end rotation faces a point (found at start)
  Sequence,  // plays children on a timeline
};

enum class RecordState : uint8_t { Free, Alive, Dying };

// One entry on a sequence's timeline: a child tween or a callback.
struct SequenceItem {
  double start = 0;               // seconds into one loop of the sequence
  double span = 0;                // the child's delay plus all its loops; 0 for callbacks
  uint32_t child = kNoSlot;       // kNoSlot for a callback
  std::function<void()> callback;
};

// Data of the rarer kinds, kept out of the record so the common ones stay small.
struct TweenExtra {
  // Path: the given points and, from the start, the cumulative lengths of [start, points...].
  std::vector<Vec3> points;
  std::vector<float> lengths;
  // Jump.
  float jumpHeight = 0;
  int jumpCount = 1;
  // Shake.
  Vec3 strength;
  ShakeSettings shake;
  int kicks = 1;
  // Look-at.
  Vec3 lookPoint;
  Vec3 lookUp = Vec3::Up();
  // Sequence: the timeline (ordered by start) and where its playhead is.
  std::vector<SequenceItem> items;
  double length = 0;        // one loop: the end of the last entry
  double lastStart = 0;     // where the last Append/Join/Insert put its child (Join's position)
  int64_t loop = 0;         // loop the playhead is in
  double playhead = 0;      // seconds into that loop, after easing
  bool atLoopStart = true;  // callbacks at exactly the playhead still due
  double quietFrom = 0;     // from here to the loop's end no entry has anything left to do
  uint32_t firstOpen = 0;   // entries before it are done with this loop going forwards
};

struct TweenRecord {
  // Identity and state.
  uint32_t slot = 0;
  uint32_t generation = 1;   // bumped on every kill; handles compare it
  RecordState state = RecordState::Free;
  Channel channel = Channel::None;
  Motion motion = Motion::Plain;
  ValueKind valueKind = ValueKind::Float;
  TweenSpace space = TweenSpace::World;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool paused = false;
  bool started = false;        // start values captured, OnStart called
  bool completeFired = false;  // reached the end going forwards
  bool realtime = false;       // advanced on unscaled time
  bool relative = false;       // the end value is a change from the start value
  bool speedBased = false;     // duration holds a speed until the start
  bool fromSet = false;        // start value given, not read
  bool eulerEnd = false;       // Quat end given as Euler degrees (converted at the start)
  bool silenced = false;       // inside a sequence, its target is gone: keeps time, writes nothing
  uint32_t parent = kNoSlot;   // the sequence that plays it
  uint64_t createdPass = 0;    // the runner's pass number when it was made

  // Time.
  float delay = 0;
  float duration = 0;          // one loop (a speed while speedBased and not started)
  int loops = 1;               // kEndlessLoops for endless
  double position = 0;         // seconds since it was made (or placed in its sequence), delay included
  int64_t stepsFired = 0;      // loops whose end was passed going forwards
  // A top-level tween whose clock stays below this has nothing due: a frame only moves the clock.
  double idleUntil = -std::numeric_limits<double>::infinity();
  bool asleep = false;         // its clock is kept in its roster entry until it wakes

  // Values.
  TweenValue from, to;         // to: the end (or the change while relative and not started)
  TweenValue change;           // to - from (a rotation for Quat), for Incremental loops

  // What it writes. transform is valid while guard is alive.
  Transform* transform = nullptr;
  std::shared_ptr<LifeFlag> guard;
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;

  // What KillTweensOf finds it by.
  const LifeAnchor* targetKey = nullptr;
  std::shared_ptr<LifeFlag> targetFlag;

  // Callbacks.
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  std::unique_ptr<TweenExtra> extra;  // paths, jumps, shakes, look-ats and sequences
};

// A top-level tween in the runner's per-frame list. While asleep (nothing due before `until`, not
// paused) the entry holds its clock and what its targets' life is read from, so a frame moves the
// clock without touching the record. Anything done to the record wakes it first.
struct RosterEntry {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 names nothing
  bool asleep = false;
  bool realtime = false;
  double position = 0;
  double until = 0;
  const LifeFlag* guard = nullptr;   // the record's own flags, kept by it while asleep
  const LifeFlag* targetFlag = nullptr;
};

// Fixed-size blocks of records; a slot's address never changes.
class TweenPool {
 public:
  TweenRecord& operator[](uint32_t slot) { return blocks_[slot / kBlock][slot % kBlock]; }
  const TweenRecord& operator[](uint32_t slot) const { return blocks_[slot / kBlock][slot % kBlock]; }
  uint32_t size() const { return size_; }  // slots ever handed out (free ones included)

  // A free slot (a reused one first); its record is in the Free state.
  uint32_t Acquire() {
    if (!free_.empty()) {
      uint32_t slot = free_.back();
      free_.pop_back();
      return slot;
    }
    if (size_ % kBlock == 0) blocks_.push_back(std::make_unique<TweenRecord[]>(kBlock));
    uint32_t slot = size_++;
    (*this)[slot].slot = slot;
    return slot;
  }
  // Clears a record for reuse, keeping its slot and generation.
  void Release(uint32_t slot) {
    TweenRecord& r = (*this)[slot];
    uint32_t generation = r.generation;
    r = TweenRecord{};
    r.slot = slot;
    r.generation = generation;
    free_.push_back(slot);
  }

 private:
  static constexpr uint32_t kBlock = 256;
  std::vector<std::unique_ptr<TweenRecord[]>> blocks_;
  std::vector<uint32_t> free_;
  uint32_t size_ = 0;
};

}  // namespace tween_detail
}  // namespace engine
