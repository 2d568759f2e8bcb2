/*
 * Makes tweens as pooled records, moves their clocks once per frame and ends them, handing callers
 * only a slot and generation that are checked again on every use. The making calls fill a record
 * and append it to the roster; AfterUpdate walks that roster, lets waiting tweens sleep in their
 * entries and sends due ones through Coast and Goto. Ending a record bumps its generation at once,
 * but its slot is released only when the outermost BusyScope closes, so code up the stack can keep
 * using its references while callbacks run. Adding a tween to a sequence sets its parent, which
 * takes it out of the roster's hands and makes handle calls that control it bounce off.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

using tween_detail::Channel;
using tween_detail::kNoSlot;
using tween_detail::Motion;
using tween_detail::RecordState;
using tween_detail::SequenceItem;
using tween_detail::TweenExtra;
using tween_detail::TweenRecord;
using tween_detail::TweenValue;
using tween_detail::ValueKind;

namespace {

float NonNegative(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }  // also turns NaN into 0

// Two flags can end a tween: the guard of the object whose transform it writes and the flag of a
// target set by hand. A flag that was never set counts as alive, so a plain setter tween with no
// target cannot lose one.
bool TargetsAlive(const TweenRecord& r) {
  return (!r.guard || r.guard->alive) && (!r.targetFlag || r.targetFlag->alive);
}

// A sequence's length is read from its timeline in double; its duration field is only a float
// copy. For a speed-based tween that has not started, duration still holds a speed, so the result
// is not yet seconds.
double LoopLength(const TweenRecord& r) {
  return r.motion == Motion::Sequence ? r.extra->length : static_cast<double>(r.duration);
}

}  // namespace

// Only the outermost scope reclaims. An inner one, such as EndRecord called from a callback during
// AfterUpdate, leaves the count above zero and the dying records intact for the callers still
// holding them.
TweenRunner::BusyScope::~BusyScope() {
  if (--runner_.busy_ == 0) runner_.ReclaimEnded();
}

TweenRunner::~TweenRunner() {
  // Handles read inactive from here on, also while the records' callbacks are destroyed.
  MarkDead();
}

TweenRunner& TweenRunner::Of(Engine& engine) {
  if (auto* runner = engine.GetSystem<TweenRunner>()) return *runner;
  return engine.AddSystem<TweenRunner>();
}

// ---- making tweens ----

TweenRecord& TweenRunner::NewRecord(Channel channel, Motion motion, ValueKind kind, float duration) {
  uint32_t slot = pool_.Acquire();
  TweenRecord& r = pool_[slot];
  r.state = RecordState::Alive;
  r.channel = channel;
  r.motion = motion;
  r.valueKind = kind;
  r.duration = NonNegative(duration);
  r.createdPass = pass_;
  // Every motion but Plain gets its extra block here, which is why the makers below and LoopLength
  // use r.extra without a check.
  if (motion != Motion::Plain) r.extra = std::make_unique<TweenExtra>();
  ++activeCount_;
  // The roster is kept in slot order. A reused slot breaks it: with slots 0 to 4 listed and slot 2
  // reused, 2 lands behind 4, so the next pass that is not nested sorts first. The old entry for
  // slot 2 may still be listed, but its generation no longer matches and the pass drops it.
  if (!roster_.empty() && slot < roster_.back().slot) rosterUnsorted_ = true;
  roster_.push_back({.slot = slot, .generation = r.generation});
  return r;
}

TweenRecord& TweenRunner::NewTransformRecord(Transform& transform, Channel channel, Motion motion, ValueKind kind,
                                             float duration, TweenSpace space) {
  TweenRecord& r = NewRecord(channel, motion, kind, duration);
  GameObject& object = transform.gameObject();
  r.transform = &transform;
  r.guard = object.lifeFlag();
  // The key is the game object, not the transform, because KillTweensOf(Transform) looks tweens up
  // by the object too. The target flag stays empty: the guard already covers this object's life.
  r.targetKey = &object;
  r.space = space;
  return r;
}

TweenHandle TweenRunner::HandleOf(const TweenRecord& r) {
  return TweenHandle(Ref<TweenRunner>(this), TweenId{r.slot, r.generation});
}

namespace {

// Wraps typed accessors into the record's four-float form.
template <typename T>
std::function<TweenValue()> Getter(std::function<T()> get) {
  return [get = std::move(get)] { return TweenValue::Of(get()); };
}
template <typename T, typename Convert>
std::function<void(const TweenValue&)> Setter(std::function<void(T)> set, Convert convert) {
  return [set = std::move(set), convert](const TweenValue& v) { set(convert(v)); };
}

}  // namespace

TweenHandle TweenRunner::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  // Checked before a record is made, so a refused call leaves nothing in the pool or the roster
  // and returns an empty handle.
  if (!get || !set) {
    LogError("Tween: a value tween needs a getter and a setter");
    return {};
  }
  TweenRecord& r = NewRecord(Channel::Setter, Motion::Plain, ValueKind::Float, duration);
  r.get = Getter(std::move(get));
  r.set = Setter(std::move(set), [](const TweenValue& v) { return v.AsFloat(); });
  r.to = TweenValue::Of(end);
  return HandleOf(r);
}

TweenHandle TweenRunner::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  if (!get || !set) {
    LogError("Tween: a value tween needs a getter and a setter");
    return {};
  }
  TweenRecord& r = NewRecord(Channel::Setter, Motion::Plain, ValueKind::Vec3, duration);
  r.get = Getter(std::move(get));
  r.set = Setter(std::move(set), [](const TweenValue& v) { return v.AsVec3(); });
  r.to = TweenValue::Of(end);
  return HandleOf(r);
}

TweenHandle TweenRunner::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  if (!get || !set) {
    LogError("Tween: a value tween needs a getter and a setter");
    return {};
  }
  TweenRecord& r = NewRecord(Channel::Setter, Motion::Plain, ValueKind::Color, duration);
  r.get = Getter(std::move(get));
  r.set = Setter(std::move(set), [](const TweenValue& v) { return v.AsColor(); });
  r.to = TweenValue::Of(end);
  return HandleOf(r);
}

TweenHandle TweenRunner::To(std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration) {
  if (!get || !set) {
    LogError("Tween: a value tween needs a getter and a setter");
    return {};
  }
  TweenRecord& r = NewRecord(Channel::Setter, Motion::Plain, ValueKind::Quat, duration);
  // Normalizes on every read instead of using Getter, since slerp needs unit quaternions and the
  // caller's value may have drifted. The end value gets the same treatment below.
  r.get = [get = std::move(get)] { return TweenValue::Of(get().Normalized()); };
  r.set = Setter(std::move(set), [](const TweenValue& v) { return v.AsQuat(); });
  r.to = TweenValue::Of(end.Normalized());
  return HandleOf(r);
}

// The value tweens that start from a given value and write through a setter only.
template <typename T, typename Convert>
TweenHandle TweenRunner::SetterTween(ValueKind kind, TweenValue from, TweenValue to, float duration,
                                     std::function<void(T)> set, Convert convert) {
  if (!set) {
    LogError("Tween: a value tween needs a setter");
    return {};
  }
  TweenRecord& r = NewRecord(Channel::Setter, Motion::Plain, kind, duration);
  r.set = Setter(std::move(set), convert);
  r.from = from;
  // There is no getter on this path, so the record must be marked as having its start value;
  // otherwise the start would have to be read from an empty function.
  r.fromSet = true;
  r.to = to;
  return HandleOf(r);
}

TweenHandle TweenRunner::FromTo(float from, float to, float duration, std::function<void(float)> set) {
  return SetterTween(ValueKind::Float, TweenValue::Of(from), TweenValue::Of(to), duration, std::move(set),
                     [](const TweenValue& v) { return v.AsFloat(); });
}

TweenHandle TweenRunner::FromTo(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set) {
  return SetterTween(ValueKind::Vec3, TweenValue::Of(from), TweenValue::Of(to), duration, std::move(set),
                     [](const TweenValue& v) { return v.AsVec3(); });
}

TweenHandle TweenRunner::FromTo(Color from, Color to, float duration, std::function<void(Color)> set) {
  return SetterTween(ValueKind::Color, TweenValue::Of(from), TweenValue::Of(to), duration, std::move(set),
                     [](const TweenValue& v) { return v.AsColor(); });
}

TweenHandle TweenRunner::Count(int from, int to, float duration, std::function<void(int)> set) {
  // The count runs as a float and is rounded to the nearest whole number on each write, halves
  // away from zero: 2.5 gives 3 and -2.5 gives -3.
  return SetterTween(ValueKind::Float, TweenValue::Of(static_cast<float>(from)), TweenValue::Of(static_cast<float>(to)),
                     duration, std::move(set),
                     [](const TweenValue& v) { return static_cast<int>(std::lround(v.AsFloat())); });
}

TweenHandle TweenRunner::Move(Transform& transform, Vec3 end, float duration, TweenSpace space) {
  TweenRecord& r = NewTransformRecord(transform, Channel::Position, Motion::Plain, ValueKind::Vec3, duration, space);
  r.to = TweenValue::Of(end);
  return HandleOf(r);
}

TweenHandle TweenRunner::Rotate(Transform& transform, Quat end, float duration, TweenSpace space) {
  TweenRecord& r = NewTransformRecord(transform, Channel::Rotation, Motion::Plain, ValueKind::Quat, duration, space);
  r.to = TweenValue::Of(end.Normalized());
  return HandleOf(r);
}

TweenHandle TweenRunner::Rotate(Transform& transform, Vec3 eulerEnd, float duration, TweenSpace space,
                                RotateMode mode) {
  // Kept as Euler degrees, an end of 720 from 0 turns twice. As a quaternion, 720 is the same
  // orientation as 0, so the shortest way there is no turn at all.
  ValueKind kind = mode == RotateMode::Beyond360 ? ValueKind::Euler : ValueKind::Quat;
  TweenRecord& r = NewTransformRecord(transform, Channel::Rotation, Motion::Plain, kind, duration, space);
  r.to = TweenValue::Of(eulerEnd);
  // Until the start, such a record has kind Quat while its end value still holds degrees in the
  // first three floats; this flag is what tells the two apart.
  r.eulerEnd = kind == ValueKind::Quat;  // turned into the end orientation at the start
  return HandleOf(r);
}

TweenHandle TweenRunner::Scale(Transform& transform, Vec3 end, float duration) {
  TweenRecord& r =
      NewTransformRecord(transform, Channel::Scale, Motion::Plain, ValueKind::Vec3, duration, TweenSpace::Local);
  r.to = TweenValue::Of(end);
  return HandleOf(r);
}

TweenHandle TweenRunner::Scale(Transform& transform, float end, float duration) {
  return Scale(transform, Vec3{end, end, end}, duration);
}

TweenHandle TweenRunner::Path(Transform& transform, std::vector<Vec3> points, float duration, TweenSpace space) {
  if (points.empty()) LogWarning("Tween: a path without points stays where it is");
  TweenRecord& r = NewTransformRecord(transform, Channel::Position, Motion::Path, ValueKind::Vec3, duration, space);
  // One length per point plus one for the start position. The size has to be read here, before the
  // next line moves the points away.
  r.extra->lengths.reserve(points.size() + 1);  // filled at the start, without allocating then
  r.extra->points = std::move(points);
  return HandleOf(r);
}

TweenHandle TweenRunner::Jump(Transform& transform, Vec3 end, float height, int jumps, float duration,
                              TweenSpace space) {
  TweenRecord& r = NewTransformRecord(transform, Channel::Position, Motion::Jump, ValueKind::Vec3, duration, space);
  r.to = TweenValue::Of(end);
  r.extra->jumpHeight = height;
  // Zero or negative counts become a single hop, so the hop count can be divided by.
  r.extra->jumpCount = std::max(1, jumps);
  return HandleOf(r);
}

TweenHandle TweenRunner::ShakePosition(Transform& transform, float duration, Vec3 strength, ShakeSettings settings) {
  TweenRecord& r = NewTransformRecord(transform, Channel::Position, Motion::Shake, ValueKind::Vec3, duration,
                                      TweenSpace::Local);
  r.extra->strength = strength;
  // Seed 0 asks for one from the runner's counter, so shakes made without a seed get different
  // ones, while a given seed is kept as it is.
  if (settings.seed == 0) settings.seed = nextShakeSeed_++;
  settings.vibrato = std::max(1, settings.vibrato);
  settings.randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
  r.extra->shake = settings;
  return HandleOf(r);
}

TweenHandle TweenRunner::ShakePosition(Transform& transform, float duration, float strength, ShakeSettings settings) {
  return ShakePosition(transform, duration, Vec3{strength, strength, strength}, settings);
}

TweenHandle TweenRunner::ShakeRotation(Transform& transform, float duration, Vec3 strength, ShakeSettings settings) {
  TweenRecord& r = NewTransformRecord(transform, Channel::Rotation, Motion::Shake, ValueKind::Quat, duration,
                                      TweenSpace::Local);
  r.extra->strength = strength;
  if (settings.seed == 0) settings.seed = nextShakeSeed_++;
  settings.vibrato = std::max(1, settings.vibrato);
  settings.randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
  r.extra->shake = settings;
  return HandleOf(r);
}

TweenHandle TweenRunner::ShakeRotation(Transform& transform, float duration, float strength, ShakeSettings settings) {
  return ShakeRotation(transform, duration, Vec3{strength, strength, strength}, settings);
}

TweenHandle TweenRunner::LookAt(Transform& transform, Vec3 worldPoint, float duration, Vec3 up) {
  TweenRecord& r = NewTransformRecord(transform, Channel::Rotation, Motion::LookAt, ValueKind::Quat, duration,
                                      TweenSpace::World);
  // The end rotation is left unset, because it depends on where the transform stands when the
  // tween starts, not when it is made.
  r.extra->lookPoint = worldPoint;
  r.extra->lookUp = up;
  return HandleOf(r);
}

SequenceHandle TweenRunner::CreateSequence() {
  // Made with no length; each entry added later grows it. The ease is set to linear so that,
  // unless the caller changes it, timeline seconds pass at an even rate.
  TweenRecord& r = NewRecord(Channel::None, Motion::Sequence, ValueKind::Float, 0.0f);
  r.ease = Ease::Linear;
  return SequenceHandle(Ref<TweenRunner>(this), TweenId{r.slot, r.generation});
}

// ---- finding records ----

TweenRecord* TweenRunner::Resolve(TweenId id) {
  // Whoever asks for a record to change it may change what is due: it plays through the next frame.
  auto* r = const_cast<TweenRecord*>(static_cast<const TweenRunner*>(this)->Resolve(id));
  if (r && r->asleep) Wake(*r);
  return r;
}

const TweenRecord* TweenRunner::Resolve(TweenId id) const {
  // Records start at generation 1, so a default id with generation 0 never matches one. The slot
  // is checked against the pool size before it is used as an index.
  if (id.generation == 0 || id.slot >= pool_.size()) return nullptr;
  const TweenRecord& r = pool_[id.slot];
  return r.generation == id.generation && r.state == RecordState::Alive ? &r : nullptr;
}

TweenRecord* TweenRunner::ResolveForSetting(TweenId id, const char* what, bool timing) {
  TweenRecord* r = Resolve(id);
  if (r && r->started) {
    LogWarning("Tween: {} ignored, the tween has started", what);
    return nullptr;
  }
  // A child's delay, loops and duration were added up into its entry's span when it joined the
  // sequence. Changing them afterwards would leave the timeline with a span that no longer fits
  // the child.
  if (r && timing && r->parent != kNoSlot) {
    LogWarning("Tween: {} ignored, the tween is in a sequence (set it before adding it)", what);
    return nullptr;
  }
  return r;
}

TweenRecord* TweenRunner::ResolveForControl(TweenId id, const char* what) {
  TweenRecord* r = Resolve(id);
  // A child's clock belongs to its sequence, so pausing or ending it alone is refused. A handle to
  // an ended tween gives null without a warning.
  if (r && r->parent != kNoSlot) {
    LogWarning("Tween: {} ignored, the tween is played by its sequence", what);
    return nullptr;
  }
  return r;
}

bool TweenRunner::IsLive(const TweenRecord& r) const { return r.state == RecordState::Alive && TargetsAlive(r); }

// ---- ending ----

void TweenRunner::EndRecord(uint32_t slot, bool callOnKill) {
  BusyScope busy(*this);
  TweenRecord& r = pool_[slot];
  if (r.state != RecordState::Alive) return;
  if (r.asleep) Wake(r);
  // State and generation change before any callback runs. A handle used inside onKill already
  // reads as ended, and a second EndRecord on this slot returns at the check above instead of
  // calling onKill twice.
  r.state = RecordState::Dying;
  ++r.generation;
  // Children were taken out of the count when they joined their sequence, so only top-level tweens
  // are subtracted here.
  if (r.parent == kNoSlot) --activeCount_;
  ended_.push_back(slot);
  if (r.motion == Motion::Sequence)
    for (const SequenceItem& item : r.extra->items)
      if (item.child != kNoSlot) EndRecord(item.child, false);
  // A dead target's callbacks are never run: they may reach for it.
  if (callOnKill && !r.silenced && TargetsAlive(r) && r.onKill) r.onKill();
}

void TweenRunner::CompleteRecord(uint32_t slot) {
  BusyScope busy(*this);
  TweenRecord& r = pool_[slot];
  // Begin and Goto may run callbacks that end this tween. The busy scope keeps the record in
  // place, and comparing generations shows whether it is still the same live tween before it is
  // ended.
  const uint32_t generation = r.generation;
  auto alive = [&] { return r.generation == generation && r.state == RecordState::Alive; };
  if (!alive()) return;
  if (r.asleep) Wake(r);
  if (!TargetsAlive(r)) {
    EndRecord(slot, false);
    return;
  }
  // The start has to come first: it captures the start values and turns a speed into a duration,
  // and both the loop count and the end time below depend on that length.
  if (!r.started && !Begin(slot, true)) return;
  if (r.loops < 0) {
    // Endless: the loop under way becomes the last.
    double length = LoopLength(r);
    double t = std::max(r.position - r.delay, 0.0);
    // With a delay of 1, loops of 2 seconds and the clock at 6, t is 5 and floor(5 / 2) + 1 gives
    // 3 loops, ending at 1 + 2 * 3 = 7. A zero length gives one loop and avoids the division.
    r.loops = static_cast<int>(length > 0.0 ? std::floor(t / length) : 0.0) + 1;
  }
  double end = r.delay + LoopLength(r) * r.loops;
  // Never moves the clock backwards: if it already stands past the end, it stays there.
  if (!Goto(slot, std::max(end, r.position), true)) return;
  if (alive()) EndRecord(slot, true);
}

void TweenRunner::Wake(TweenRecord& r) {
  // Rare (a handle call on a waiting tween), and the list may be mid-compaction: a plain search.
  for (tween_detail::RosterEntry& entry : roster_) {
    if (entry.asleep && entry.slot == r.slot && entry.generation == r.generation) {
      // While the tween slept only the entry's clock moved, so the record's position is out of
      // date until it is copied back.
      r.position = entry.position;
      entry.asleep = false;
      break;
    }
  }
  r.asleep = false;
}

void TweenRunner::ReclaimEnded() {
  ++busy_;  // destroying callbacks may call back in; they must not reclaim meanwhile
  // Walked by index because releasing a record destroys its callbacks, and what they captured may
  // end further tweens. Those are appended to the list and released in this same loop, before it
  // is cleared.
  for (size_t i = 0; i < ended_.size(); ++i) pool_.Release(ended_[i]);
  ended_.clear();
  --busy_;
}

int TweenRunner::KillTweensOf(const LifeAnchor& target, bool complete) {
  BusyScope busy(*this);
  // Found first, ended after: callbacks of the ended ones may start new tweens on the same target.
  std::vector<TweenId> found;
  for (uint32_t slot = 0; slot < pool_.size(); ++slot) {
    TweenRecord& r = pool_[slot];
    if (r.state != RecordState::Alive || r.targetKey != &target) continue;
    if (r.parent != kNoSlot) {
      // Not ended, because its sequence still has an entry for it. Such children are not part of
      // the returned count, and IsTweening stops reporting them.
      r.silenced = true;  // its sequence keeps time; it stops writing
      continue;
    }
    found.push_back({slot, r.generation});
  }
  return EndAll(found, complete);
}

int TweenRunner::KillTweensOf(const Transform& transform, bool complete) {
  return KillTweensOf(transform.gameObject(), complete);
}

void TweenRunner::KillAll(bool complete) {
  BusyScope busy(*this);
  std::vector<TweenId> found;
  for (uint32_t slot = 0; slot < pool_.size(); ++slot) {
    const TweenRecord& r = pool_[slot];
    // Children are left out: ending their sequence ends them. Since the list is taken up front,
    // tweens started by callbacks along the way survive.
    if (r.state == RecordState::Alive && r.parent == kNoSlot) found.push_back({slot, r.generation});
  }
  EndAll(found, complete);
}

int TweenRunner::EndAll(const std::vector<TweenId>& ids, bool complete) {
  int ended = 0;
  for (TweenId id : ids) {
    // Resolving also wakes a sleeping tween, so its record has the current clock before it is
    // completed or ended.
    if (!Resolve(id)) continue;  // ended by an earlier one's callback
    ++ended;
    if (complete) {
      CompleteRecord(id.slot);
    } else {
      EndRecord(id.slot, true);
    }
  }
  return ended;
}

bool TweenRunner::IsTweening(const LifeAnchor& target) const {
  for (uint32_t slot = 0; slot < pool_.size(); ++slot) {
    const TweenRecord& r = pool_[slot];
    // Paused tweens, tweens still in their delay and children of sequences all count. The const
    // Resolve path is not needed here, and nothing is woken by asking.
    if (r.targetKey == &target && !r.silenced && IsLive(r)) return true;
  }
  return false;
}

// ---- frame ----

void TweenRunner::AfterUpdate(Engine& engine) {
  // A frame run from inside a tween callback plays the list as it stands: the outer pass is compacting it.
  const bool nested = busy_ > 0;
  BusyScope busy(*this);
  ++pass_;
  const Time& time = engine.time();
  if (rosterUnsorted_ && !nested) {
    std::sort(roster_.begin(), roster_.end(), [](const tween_detail::RosterEntry& a,
                                                  const tween_detail::RosterEntry& b) { return a.slot < b.slot; });
    rosterUnsorted_ = false;
  }
  const double scaledDt = time.deltaTime, unscaledDt = time.unscaledDeltaTime;
  // Tweens made during the pass are added behind `count` and wait for the next one.
  const size_t count = roster_.size();
  // Write index of the compaction. It never passes i, so moving an entry down cannot overwrite one
  // that is still to be visited.
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t at = i;
    if (roster_[i].asleep) {
      // Live, top-level and unpaused (anything else woke it): only its clock and its targets to look at.
      tween_detail::RosterEntry& e = roster_[i];
      if ((!e.guard || e.guard->alive) && (!e.targetFlag || e.targetFlag->alive)) {
        const double dt = e.realtime ? unscaledDt : scaledDt;
        const double position = e.position + dt;
        // A zero, negative or NaN step leaves the clock where it is and the tween asleep.
        if (!(dt > 0.0) || position < e.until) {
          if (dt > 0.0) e.position = position;
          if (!nested) {
            if (kept != i) {
              roster_[kept] = e;
              roster_[i] = {};
            }
            ++kept;
          }
          continue;
        }
      }
      // Due (or its target died): the record takes its clock back and this frame plays it as usual.
      TweenRecord& r = pool_[e.slot];
      // The clock is taken back without this frame's step, which is added once further down along
      // with that of the tweens that were awake.
      r.position = e.position;
      r.asleep = false;
      e.asleep = false;
    }
    // Copied, not referenced: the slot in the list is blanked next, and a callback that starts a
    // tween may make the vector reallocate.
    const tween_detail::RosterEntry entry = roster_[i];
    TweenRecord& r = pool_[entry.slot];
    // Entries of ended tweens, of reused slots and of tweens now inside a sequence are dropped
    // simply by not being kept.
    if (r.generation != entry.generation || r.state != RecordState::Alive || r.parent != kNoSlot) continue;
    if (!nested) {
      roster_[i] = {};  // names nothing, so a nested pass does not play it twice
      at = kept++;
      roster_[at] = entry;
    }
    if (r.paused || r.createdPass == pass_) continue;
    if (!TargetsAlive(r)) {
      EndRecord(entry.slot, false);
      continue;
    }
    const double dt = r.realtime ? unscaledDt : scaledDt;
    if (!(dt > 0.0)) continue;
    const double position = r.position + dt;
    // With a delay of 2 and steps of 0.5, the first frame plays to 0.5 and sets idleUntil to 2.
    // The second sleeps at 1.0, the third moves only the entry to 1.5, and the fourth reaches 2.0,
    // which is not below 2, so the record wakes and plays.
    if (position < r.idleUntil) {
      // Nothing due until idleUntil: the entry keeps the clock from here.
      r.position = position;
      r.asleep = true;
      tween_detail::RosterEntry& e = roster_[at];
      e.asleep = true;
      e.realtime = r.realtime;
      e.position = position;
      e.until = r.idleUntil;
      // Plain pointers are enough: the record's shared pointers hold the flags, and replacing the
      // target goes through Resolve, which wakes the tween first.
      e.guard = r.guard.get();
      e.targetFlag = r.targetFlag.get();
      continue;
    }
    // Goto may run callbacks that kill this very tween. The record cannot be reused during the
    // pass, so its state still tells whether it was.
    if (Coast(r, position) || !Goto(entry.slot, position, true) || r.state != RecordState::Alive) continue;
    if (r.completeFired) {
      // A tween that finishes by itself goes through the same ending as a kill, so onKill runs for
      // it as well.
      EndRecord(entry.slot, true);
    } else if (!r.started) {
      r.idleUntil = r.delay;  // until then each frame only moves its clock
    }
  }
  if (!nested)
    roster_.erase(roster_.begin() + static_cast<std::ptrdiff_t>(kept),
                  roster_.begin() + static_cast<std::ptrdiff_t>(count));
}

// ---- handle operations ----

bool TweenRunner::IsPlayingId(TweenId id) const {
  const TweenRecord* r = Resolve(id);
  if (!r || !IsLive(*r)) return false;
  while (r->parent != kNoSlot) r = &pool_[r->parent];
  // Pausing a child is refused and its own flag was cleared when it was added, so only the
  // outermost sequence's flag decides.
  return !r->paused;
}

float TweenRunner::DurationOf(TweenId id) const {
  const TweenRecord* r = Resolve(id);
  // Before the start a speed-based tween's duration holds a speed, so 0 is reported until the real
  // length is known.
  if (!r || (r->speedBased && !r->started)) return 0.0f;
  return static_cast<float>(LoopLength(*r));
}

float TweenRunner::DelayOf(TweenId id) const {
  const TweenRecord* r = Resolve(id);
  return r ? r->delay : 0.0f;
}

int TweenRunner::LoopsOf(TweenId id) const {
  const TweenRecord* r = Resolve(id);
  return r ? r->loops : 0;
}

int TweenRunner::CompletedLoopsOf(TweenId id) const {
  const TweenRecord* r = Resolve(id);
  return r ? static_cast<int>(r->stepsFired) : 0;
}

void TweenRunner::PauseId(TweenId id, bool paused) {
  // Resolving wakes the tween, which pausing relies on: the sleeping branch of AfterUpdate never
  // looks at the paused flag.
  if (TweenRecord* r = ResolveForControl(id, paused ? "Pause" : "Play")) r->paused = paused;
}

void TweenRunner::KillId(TweenId id, bool complete) {
  TweenRecord* r = ResolveForControl(id, complete ? "Complete" : "Kill");
  if (!r) return;
  if (complete) {
    CompleteRecord(r->slot);
  } else {
    EndRecord(r->slot, true);
  }
}

void TweenRunner::SetEaseOf(TweenId id, Ease ease) {
  if (TweenRecord* r = Resolve(id)) {
    r->ease = ease;
    // Minus infinity means no clock is below it, so the tween is played every frame until a new
    // idle time is found.
    r->idleUntil = -std::numeric_limits<double>::infinity();  // an ease bends the wait too
  }
}

void TweenRunner::SetDelayOf(TweenId id, float delay) {
  if (TweenRecord* r = ResolveForSetting(id, "SetDelay", true)) {
    r->delay = NonNegative(delay);
    r->idleUntil = -std::numeric_limits<double>::infinity();
  }
}

void TweenRunner::SetLoopsOf(TweenId id, int loops, LoopType type) {
  TweenRecord* r = Resolve(id);
  if (!r) return;
  if (r->parent != kNoSlot) {
    LogWarning("Tween: SetLoops ignored, the tween is in a sequence (set it before adding it)");
    return;
  }
  // Any negative count means endless, and 0 becomes 1. Unlike the delay, loops may still be
  // changed after the start.
  r->loops = loops < 0 ? kEndlessLoops : std::max(1, loops);
  r->loopType = type;
  r->idleUntil = -std::numeric_limits<double>::infinity();
}

void TweenRunner::SetRealtimeOf(TweenId id, bool realtime) {
  // The sleeping entry has its own copy of this flag. Resolve wakes the tween, and the copy is
  // taken afresh when it next falls asleep.
  if (TweenRecord* r = Resolve(id)) r->realtime = realtime;
}

void TweenRunner::SetSpeedBasedOf(TweenId id, bool speedBased) {
  TweenRecord* r = ResolveForSetting(id, "SetSpeedBased", true);
  if (!r) return;
  if (speedBased && (r->motion == Motion::Sequence || r->motion == Motion::Shake)) {
    LogWarning("Tween: SetSpeedBased ignored, sequences and shakes have no distance to cover");
    return;
  }
  r->speedBased = speedBased;
}

void TweenRunner::SetRelativeOf(TweenId id, bool relative) {
  // Allowed for a child in a sequence, unlike the timing settings, because it changes where the
  // value ends and not how long the tween takes.
  TweenRecord* r = ResolveForSetting(id, "SetRelative", false);
  if (!r) return;
  if (relative && (r->motion == Motion::Sequence || r->motion == Motion::Shake || r->motion == Motion::LookAt)) {
    LogWarning("Tween: SetRelative ignored, this kind of tween has no end value to offset");
    return;
  }
  r->relative = relative;
}

void TweenRunner::SetFromOf(TweenId id, TweenValue value, ValueKind given, bool applyNow) {
  // Writing the value below may call the caller's setter, which can kill this tween; the scope
  // keeps the record from being cleared meanwhile.
  BusyScope busy(*this);
  TweenRecord* r = ResolveForSetting(id, "SetFrom", false);
  if (!r) return;
  if (r->motion == Motion::Sequence) {
    LogWarning("Tween: SetFrom ignored, a sequence has no value of its own");
    return;
  }
  ValueKind kind = r->valueKind;
  // Rotations accept either form and are stored in the tween's own: degrees become a quaternion
  // for a Quat tween, a quaternion becomes degrees for an Euler one. Degrees given to an Euler
  // tween pass unchanged, and any other mismatch is refused.
  if (kind == ValueKind::Quat && given == ValueKind::Vec3) {
    value = TweenValue::Of(Quat::Euler(value.AsVec3()));
  } else if (kind == ValueKind::Quat && given == ValueKind::Quat) {
    value = TweenValue::Of(value.AsQuat().Normalized());
  } else if (kind == ValueKind::Euler && given == ValueKind::Quat) {
    value = TweenValue::Of(value.AsQuat().EulerAngles());
  } else if (!(kind == given || (kind == ValueKind::Euler && given == ValueKind::Vec3))) {
    LogError("Tween: SetFrom ignored, the value is not of the tween's kind");
    return;
  }
  r->from = value;
  r->fromSet = true;
  if (applyNow) Write(*r, value);
}

void TweenRunner::SetTargetOf(TweenId id, const LifeAnchor& target) {
  TweenRecord* r = Resolve(id);
  if (!r) return;
  // Replaces the key, so a transform tween is from now on found by the new target and not by its
  // object. Its guard stays, so the death of either one ends it.
  r->targetKey = &target;
  r->targetFlag = target.lifeFlag();
}

void TweenRunner::SetCallbackOf(TweenId id, CallbackSlot which, std::function<void()> call) {
  TweenRecord* r = Resolve(id);
  if (!r) return;
  r->idleUntil = -std::numeric_limits<double>::infinity();  // a new callback may be due every frame
  switch (which) {
    case CallbackSlot::Start: r->onStart = std::move(call); break;
    case CallbackSlot::Update: r->onUpdate = std::move(call); break;
    case CallbackSlot::StepComplete: r->onStepComplete = std::move(call); break;
    case CallbackSlot::Complete: r->onComplete = std::move(call); break;
    case CallbackSlot::Kill: r->onKill = std::move(call); break;
  }
}

// ---- building sequences ----

namespace {

// Places an entry after every entry that starts no later, so equal starts keep the order they were added in.
void PlaceItem(TweenExtra& timeline, SequenceItem item) {
  auto at = std::upper_bound(timeline.items.begin(), timeline.items.end(), item.start,
                             [](double start, const SequenceItem& other) { return start < other.start; });
  // An entry placed inside the timeline does not lengthen it: one at 1 with a span of 2 leaves a
  // length of 5 as it is. This has to be read before the item is moved from below.
  timeline.length = std::max(timeline.length, item.start + item.span);
  timeline.items.insert(at, std::move(item));
}

}  // namespace

void TweenRunner::AddToSequence(TweenId sequenceId, TweenId childId, Placement where, float atTime) {
  TweenRecord* s = Resolve(sequenceId);
  if (!s) return;
  // A started sequence has its playhead on the timeline already, and a nested one has had its span
  // fixed in its parent's entry.
  if (s->started || s->parent != kNoSlot) {
    LogError("Sequence: entries are added before it starts and before it is placed in another sequence");
    return;
  }
  TweenRecord* c = Resolve(childId);
  if (!c) {
    LogError("Sequence: the tween to add is not active");
    return;
  }
  // Longer cycles are caught by the parent checks: if the child already held this sequence, the
  // sequence would have a parent and have been refused above.
  if (c == s) {
    LogError("Sequence: a sequence cannot contain itself");
    return;
  }
  if (c->parent != kNoSlot || c->started) {
    LogError("Sequence: the tween to add has started or is in a sequence already");
    return;
  }
  // The span below multiplies by the loop count, and a negative count would give an entry that
  // ends before it starts.
  if (c->loops < 0) {
    LogWarning("Sequence: an endless tween plays once inside a sequence");
    c->loops = 1;
  }
  if (c->speedBased) {
    LogWarning("Sequence: a speed-based tween's speed counts as its duration inside a sequence");
    c->speedBased = false;
  }
  // From here the sequence plays it. Its roster entry is dropped on the next pass, its clock
  // restarts from its place on the timeline, and it no longer counts as an active top-level tween.
  c->parent = s->slot;
  c->position = 0;
  c->paused = false;
  --activeCount_;

  TweenExtra& timeline = *s->extra;
  // Append a 2 second tween, join a 3 second one, then append another: the first two start at 0
  // and the third at 3, the end of the longer one.
  double start = where == Placement::Append ? timeline.length
                 : where == Placement::Join ? timeline.lastStart
                                            : std::max(0.0f, atTime);
  SequenceItem item;
  item.start = start;
  item.span = c->delay + LoopLength(*c) * c->loops;
  item.child = c->slot;
  PlaceItem(timeline, std::move(item));
  timeline.lastStart = start;
  s->duration = static_cast<float>(timeline.length);
}

void TweenRunner::AddCallbackToSequence(TweenId sequenceId, std::function<void()> call, bool append, float atTime) {
  TweenRecord* s = Resolve(sequenceId);
  if (!s) return;
  if (s->started || s->parent != kNoSlot) {
    LogError("Sequence: entries are added before it starts and before it is placed in another sequence");
    return;
  }
  TweenExtra& timeline = *s->extra;
  SequenceItem item;
  // The last child's start is left alone, so a Join after a callback still lines up with the last
  // tween. A callback placed at 5 on a 3 second timeline stretches it to 5.
  item.start = append ? timeline.length : std::max(0.0f, atTime);
  item.callback = std::move(call);
  PlaceItem(timeline, std::move(item));
  s->duration = static_cast<float>(timeline.length);
}

void TweenRunner::AppendIntervalTo(TweenId sequenceId, float seconds) {
  TweenRecord* s = Resolve(sequenceId);
  if (!s) return;
  if (s->started || s->parent != kNoSlot) {
    LogError("Sequence: entries are added before it starts and before it is placed in another sequence");
    return;
  }
  // An interval is no entry, only added length: on a 3 second timeline, 1 second makes the next
  // Append start at 4, while a Join still goes to the last child's start. Negative or NaN seconds
  // add nothing.
  s->extra->length += NonNegative(seconds);
  s->duration = static_cast<float>(s->extra->length);
}

}  // namespace engine
