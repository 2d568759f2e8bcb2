// Playback of one record: its clock, loops, values and callbacks, and the
// timeline of sequences.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"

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

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kRewound = -kInfinity;  // position of a rewound child: before anything

bool TargetsAlive(const TweenRecord& r) {
  return (!r.guard || r.guard->alive) && (!r.targetFlag || r.targetFlag->alive);
}

double LoopLength(const TweenRecord& r) {
  return r.motion == Motion::Sequence ? r.extra->length : static_cast<double>(r.duration);
}

double FullLength(const TweenRecord& r) { return r.loops < 0 ? kInfinity : LoopLength(r) * r.loops; }

// ---- values ----

TweenValue Add(ValueKind kind, const TweenValue& a, const TweenValue& b) {
  if (kind == ValueKind::Quat) return TweenValue::Of((a.AsQuat() * b.AsQuat()).Normalized());
  TweenValue out;
  for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + b.v[i];
  return out;
}

TweenValue Difference(ValueKind kind, const TweenValue& from, const TweenValue& to) {
  if (kind == ValueKind::Quat) return TweenValue::Of((from.AsQuat().Inverse() * to.AsQuat()).Normalized());
  TweenValue out;
  for (int i = 0; i < 4; ++i) out.v[i] = to.v[i] - from.v[i];
  return out;
}

// The rotation q applied n times.
Quat Power(Quat q, int64_t n) {
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  float half = std::acos(std::clamp(q.w, -1.0f, 1.0f));
  float s = std::sin(half);
  if (s < 1e-6f) return Quat::Identity();
  Vec3 axis{q.x / s, q.y / s, q.z / s};
  return Quat::AngleAxis(2.0f * half * kRad2Deg * static_cast<float>(n), axis);
}

// from, moved on by `loops` whole changes (Incremental loops).
TweenValue Advanced(ValueKind kind, const TweenValue& from, const TweenValue& change, int64_t loops) {
  if (loops == 0) return from;
  if (kind == ValueKind::Quat) return TweenValue::Of((from.AsQuat() * Power(change.AsQuat(), loops)).Normalized());
  TweenValue out;
  for (int i = 0; i < 4; ++i) out.v[i] = from.v[i] + change.v[i] * static_cast<float>(loops);
  return out;
}

TweenValue Interpolate(ValueKind kind, const TweenValue& a, const TweenValue& b, float t) {
  if (t == 0.0f) return a;  // the ends exactly
  if (t == 1.0f) return b;
  if (kind == ValueKind::Quat) return TweenValue::Of(Slerp(a.AsQuat(), b.AsQuat(), t));
  TweenValue out;
  for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
  return out;
}

// How far apart two values are, for speed-based durations (degrees for rotations).
float Distance(ValueKind kind, const TweenValue& a, const TweenValue& b) {
  if (kind == ValueKind::Quat) return AngleBetween(a.AsQuat(), b.AsQuat());
  int count = kind == ValueKind::Float ? 1 : kind == ValueKind::Color ? 4 : 3;
  float sum = 0;
  for (int i = 0; i < count; ++i) sum += (b.v[i] - a.v[i]) * (b.v[i] - a.v[i]);
  return std::sqrt(sum);
}

// ---- motions ----

Vec3 PathPoint(const TweenRecord& r, float t) {
  const TweenExtra& ex = *r.extra;
  const Vec3 start = r.from.AsVec3();
  if (ex.points.empty()) return start;
  if (t >= 1.0f) return ex.points.back();
  const float total = ex.lengths.back();
  const float along = t * total;
  if (along <= 0.0f || total <= 0.0f) return start;
  size_t segment = 1;
  while (segment + 1 < ex.lengths.size() && ex.lengths[segment] < along) ++segment;
  const Vec3 a = segment == 1 ? start : ex.points[segment - 2];
  const Vec3 b = ex.points[segment - 1];
  const float segmentLength = ex.lengths[segment] - ex.lengths[segment - 1];
  const float f = segmentLength > 0.0f ? (along - ex.lengths[segment - 1]) / segmentLength : 1.0f;
  return Lerp(a, b, std::clamp(f, 0.0f, 1.0f));
}

float JumpArc(const TweenExtra& ex, float t) {
  const float hops = t * static_cast<float>(ex.jumpCount);
  if (hops <= 0.0f || hops >= static_cast<float>(ex.jumpCount)) return 0.0f;
  const float p = hops - std::floor(hops);
  return 4.0f * ex.jumpHeight * p * (1.0f - p);  // a parabola through 0 at both ends of each hop
}

// Deterministic noise for shakes: the same seed and kick give the same direction on every run.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
float Unit(uint32_t seed, int64_t kick, uint32_t salt) {  // [0, 1)
  uint64_t h = Mix((static_cast<uint64_t>(seed) << 32) ^ Mix(static_cast<uint64_t>(kick) * 4 + salt));
  return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}
Vec3 Direction(uint32_t seed, int64_t kick, uint32_t salt) {  // uniform on the sphere
  float z = 2.0f * Unit(seed, kick, salt) - 1.0f;
  float phi = 2.0f * kPi * Unit(seed, kick, salt + 1);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Kick k of a shake; kicks 0 and the last are the rest pose.
Vec3 Kick(const TweenExtra& ex, int64_t k) {
  if (k <= 0 || k >= ex.kicks) return {};
  const ShakeSettings& s = ex.shake;
  // Back and forth along one axis, each kick turned away from it by up to `randomness`.
  Vec3 base = Direction(s.seed, 0, 0);
  Vec3 dir = (k % 2 == 1) ? base : -base;
  float angle = (2.0f * Unit(s.seed, k, 2) - 1.0f) * s.randomness;
  dir = Quat::AngleAxis(angle, Direction(s.seed, k, 3)) * dir;
  float fade = s.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(ex.kicks) : 1.0f;
  return engine::Scale(dir, ex.strength) * fade;
}

Vec3 ShakeOffset(const TweenExtra& ex, float t) {
  float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(ex.kicks);
  auto k = static_cast<int64_t>(std::floor(along));
  return Lerp(Kick(ex, k), Kick(ex, k + 1), along - static_cast<float>(k));
}

}  // namespace

// ---- reading and writing targets ----

TweenValue TweenRunner::Read(const TweenRecord& r) const {
  const bool world = r.space == TweenSpace::World;
  switch (r.channel) {
    case Channel::Setter: return r.get ? r.get() : r.from;
    case Channel::Position: return TweenValue::Of(world ? r.transform->position() : r.transform->localPosition());
    case Channel::Rotation: {
      Quat q = world ? r.transform->rotation() : r.transform->localRotation();
      return r.valueKind == ValueKind::Euler ? TweenValue::Of(q.EulerAngles()) : TweenValue::Of(q.Normalized());
    }
    case Channel::Scale: return TweenValue::Of(r.transform->localScale());
    case Channel::None: break;
  }
  return {};
}

bool TweenRunner::Write(TweenRecord& r, const TweenValue& v) {
  if (r.silenced) return false;
  if (!TargetsAlive(r)) {
    // Never touch it: a top-level tween ends, one in a sequence keeps time silently.
    if (r.parent == kNoSlot) {
      EndRecord(r.slot, false);
    } else {
      r.silenced = true;
    }
    return false;
  }
  const bool world = r.space == TweenSpace::World;
  switch (r.channel) {
    case Channel::Setter: r.set(v); break;
    case Channel::Position:
      if (world) {
        r.transform->SetPosition(v.AsVec3());
      } else {
        r.transform->SetLocalPosition(v.AsVec3());
      }
      break;
    case Channel::Rotation: {
      Quat q = r.valueKind == ValueKind::Euler ? Quat::Euler(v.AsVec3()) : v.AsQuat();
      if (world) {
        r.transform->SetRotation(q);
      } else {
        r.transform->SetLocalRotation(q);
      }
      break;
    }
    case Channel::Scale: r.transform->SetLocalScale(v.AsVec3()); break;
    case Channel::None: break;
  }
  return true;
}

// ---- starting ----

void TweenRunner::CaptureStart(TweenRecord& r) {
  TweenExtra* ex = r.extra.get();
  if (!r.fromSet) r.from = Read(r);
  switch (r.motion) {
    case Motion::Plain:
      if (r.eulerEnd) {
        Vec3 end = r.to.AsVec3();
        if (r.relative) end = r.from.AsQuat().EulerAngles() + end;
        r.to = TweenValue::Of(Quat::Euler(end));
      } else if (r.relative) {
        r.to = Add(r.valueKind, r.from, r.to);
      }
      break;
    case Motion::LookAt: {
      Vec3 dir = ex->lookPoint - r.transform->position();
      r.to = dir.LengthSquared() > 1e-12f ? TweenValue::Of(Quat::LookRotation(dir, ex->lookUp)) : r.from;
      break;
    }
    case Motion::Jump:
      if (r.relative) r.to = Add(r.valueKind, r.from, r.to);
      break;
    case Motion::Path: {
      const Vec3 start = r.from.AsVec3();
      if (r.relative)
        for (Vec3& p : ex->points) p += start;
      ex->lengths.assign(1, 0.0f);
      Vec3 previous = start;
      for (const Vec3& p : ex->points) {
        ex->lengths.push_back(ex->lengths.back() + Distance(p, previous));
        previous = p;
      }
      r.to = TweenValue::Of(previous);
      break;
    }
    case Motion::Shake:
      r.to = r.from;
      ex->kicks = std::max(2, static_cast<int>(std::lround(ex->shake.vibrato * r.duration)));
      break;
    case Motion::Sequence: break;
  }
  r.change = Difference(r.valueKind, r.from, r.to);
  if (r.speedBased) {
    const float speed = r.duration;
    const float distance = r.motion == Motion::Path ? ex->lengths.back() : Distance(r.valueKind, r.from, r.to);
    if (!(speed > 0.0f)) LogWarning("Tween: a speed-based tween needs a speed above 0; it ends at once");
    r.duration = speed > 0.0f ? distance / speed : 0.0f;
    r.speedBased = false;
  }
}

bool TweenRunner::Begin(uint32_t slot, bool fire) {
  TweenRecord& r = pool_[slot];
  const uint32_t generation = r.generation;
  r.started = true;
  if (r.motion == Motion::Sequence) {
    r.extra->loop = 0;
    r.extra->playhead = 0;
    r.extra->atLoopStart = true;
    r.extra->firstOpen = 0;
    r.extra->quietFrom = 0;
    for (const SequenceItem& item : r.extra->items)
      r.extra->quietFrom = std::max(r.extra->quietFrom, item.start + item.span);
  } else if (!TargetsAlive(r)) {
    if (r.parent == kNoSlot) {
      EndRecord(slot, false);
      return false;
    }
    r.silenced = true;
  } else if (!r.silenced) {
    CaptureStart(r);
  }
  if (r.loops < 0 && !(LoopLength(r) > 0.0)) {
    LogWarning("Tween: an endless tween without duration plays once");
    r.loops = 1;
  }
  if (fire && !r.silenced && r.onStart) r.onStart();
  return StillGoing(r, generation);
}

bool TweenRunner::StillGoing(TweenRecord& r, uint32_t generation) {
  if (r.generation != generation || r.state != RecordState::Alive) return false;
  if (!r.silenced && !TargetsAlive(r)) {
    if (r.parent == kNoSlot) {
      EndRecord(r.slot, false);
      return false;
    }
    r.silenced = true;
  }
  return true;
}

// ---- the clock ----

bool TweenRunner::Goto(uint32_t slot, double position, bool fire) {
  TweenRecord& r = pool_[slot];
  const uint32_t generation = r.generation;
  const double previous = r.position;
  r.position = position;
  const bool forward = position >= previous;
  fire = fire && forward;

  double tau = position - r.delay;
  if (tau < 0.0) {
    // Waiting: nothing to do, unless a sequence plays it backwards into its delay.
    if (!r.started || forward) return true;
    tau = 0.0;
  }
  if (!r.started && !Begin(slot, fire)) return false;

  const double length = LoopLength(r);
  const double full = FullLength(r);
  const double t = std::min(tau, full);
  const bool done = t >= full;

  // Whole loops behind t, and how far into the next.
  const double loopsIn = !done && length > 0.0 ? t / length : 0.0;
  const auto whole = static_cast<int64_t>(loopsIn);  // t >= 0: truncation is floor
  if (r.motion == Motion::Sequence) {
    if (!RenderSequence(slot, t, forward, fire)) return false;
  } else if (done) {
    Render(r, r.loops - 1, 1.0f);
  } else {
    Render(r, whole, static_cast<float>(std::clamp(loopsIn - static_cast<double>(whole), 0.0, 1.0)));
  }
  if (!StillGoing(r, generation)) return false;

  if (fire && !r.silenced && r.onUpdate) {
    r.onUpdate();
    if (!StillGoing(r, generation)) return false;
  }
  const int64_t completed = done ? r.loops : whole;
  if (forward) {
    while (r.stepsFired < completed) {
      ++r.stepsFired;
      if (fire && !r.silenced && r.onStepComplete) {
        r.onStepComplete();
        if (!StillGoing(r, generation)) return false;
      }
    }
    if (done && !r.completeFired) {
      r.completeFired = true;
      if (fire && !r.silenced && r.onComplete) {
        r.onComplete();
        if (!StillGoing(r, generation)) return false;
      }
    }
  } else {
    r.stepsFired = std::min(r.stepsFired, completed);
    if (!done) r.completeFired = false;
  }
  return true;
}

void TweenRunner::Render(TweenRecord& r, int64_t loop, float progress) {
  const bool backwards = r.loopType == LoopType::Yoyo && (loop % 2 == 1);
  const float e = ApplyEase(r.ease, backwards ? 1.0f - progress : progress);
  const int64_t shift = r.loopType == LoopType::Incremental ? loop : 0;
  switch (r.motion) {
    case Motion::Plain:
    case Motion::LookAt: {
      if (shift == 0) {
        Write(r, Interpolate(r.valueKind, r.from, r.to, e));
      } else {
        TweenValue a = Advanced(r.valueKind, r.from, r.change, shift);
        TweenValue b = Advanced(r.valueKind, r.from, r.change, shift + 1);
        Write(r, Interpolate(r.valueKind, a, b, e));
      }
      break;
    }
    case Motion::Path: {
      Vec3 p = PathPoint(r, e) + r.change.AsVec3() * static_cast<float>(shift);
      Write(r, TweenValue::Of(p));
      break;
    }
    case Motion::Jump: {
      Vec3 a = Advanced(r.valueKind, r.from, r.change, shift).AsVec3();
      Vec3 b = Advanced(r.valueKind, r.from, r.change, shift + 1).AsVec3();
      Vec3 p = e == 1.0f ? b : Lerp(a, b, e);
      p.y += JumpArc(*r.extra, e);
      Write(r, TweenValue::Of(p));
      break;
    }
    case Motion::Shake: {
      Vec3 offset = ShakeOffset(*r.extra, e);
      if (r.channel == Channel::Rotation) {
        Write(r, TweenValue::Of((r.from.AsQuat() * Quat::Euler(offset)).Normalized()));
      } else {
        Write(r, TweenValue::Of(r.from.AsVec3() + offset));
      }
      break;
    }
    case Motion::Sequence: break;
  }
}

// ---- sequences ----

namespace {

// Where a sequence's playhead stands at `progress` through loop `loop`.
double PlayheadAt(const TweenRecord& r, int64_t loop, double progress) {
  if (r.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0 - progress;
  double e = r.ease == Ease::Linear ? progress : ApplyEase(r.ease, static_cast<float>(progress));
  const double length = r.extra->length;
  return e >= 1.0 ? length : e <= 0.0 ? 0.0 : e * length;
}

// Whether a sequence's clock at `position` is still in its loop's wait (the part of Coast that
// depends on the clock; it holds from the wait's start up to some point and never again in this loop).
bool InWait(const TweenRecord& r, double position) {
  const double length = r.extra->length;
  const double t = position - r.delay;
  if (t < 0.0 || t >= FullLength(r)) return false;
  const int64_t k = r.extra->loop;
  return static_cast<int64_t>(t / length) == k && t < static_cast<double>(k + 1) * length;
}

// The clock at which a coasting sequence's wait ends: every clock below it is still in the wait.
double WaitEnd(const TweenRecord& r) {
  const double loopEnd = static_cast<double>(r.extra->loop + 1) * r.extra->length;
  double end = r.delay + std::min(loopEnd, FullLength(r));
  // Rounding may put the sum a little past the last clock that still waits.
  for (int tries = 0; tries < 4; ++tries) {
    const double below = std::nextafter(end, -kInfinity);
    if (InWait(r, below)) return end;
    end = below;
  }
  return -kInfinity;  // no saved wait: each frame checks again
}

}  // namespace

bool TweenRunner::RenderSequence(uint32_t slot, double t, bool forward, bool fire) {
  TweenRecord& r = pool_[slot];
  const uint32_t generation = r.generation;
  TweenExtra& ex = *r.extra;
  const double length = ex.length;
  if (forward) {
    for (;;) {
      const int64_t k = ex.loop;
      const bool lastLoop = r.loops >= 0 && k >= r.loops - 1;
      const double loopEnd = static_cast<double>(k + 1) * length;
      if (t < loopEnd || lastLoop || !(length > 0.0)) {
        double progress = length > 0.0 ? std::clamp((t - static_cast<double>(k) * length) / length, 0.0, 1.0) : 1.0;
        return MovePlayhead(slot, PlayheadAt(r, k, progress), fire);
      }
      // Through the end of this loop and into the next.
      if (!MovePlayhead(slot, PlayheadAt(r, k, 1.0), fire)) return false;
      if (r.stepsFired <= k) {
        r.stepsFired = k + 1;
        if (fire && !r.silenced && r.onStepComplete) {
          r.onStepComplete();
          if (!StillGoing(r, generation)) return false;
        }
      }
      if (r.loopType != LoopType::Yoyo) RewindEntries(ex);
      ex.loop = k + 1;
    }
  }
  for (;;) {
    const int64_t k = ex.loop;
    const double loopStart = static_cast<double>(k) * length;
    if (t > loopStart || k == 0 || !(length > 0.0)) {
      double progress = length > 0.0 ? std::clamp((t - loopStart) / length, 0.0, 1.0) : 0.0;
      return MovePlayhead(slot, PlayheadAt(r, k, progress), false);
    }
    // Back through the start of this loop into the end of the previous one.
    if (!MovePlayhead(slot, PlayheadAt(r, k, 0.0), false)) return false;
    ex.loop = k - 1;
    if (r.loopType != LoopType::Yoyo && !MovePlayhead(slot, length, false)) return false;
  }
}

bool TweenRunner::Coast(TweenRecord& r, double position) {
  // An endless blink spends most of its loop in the wait after its last entry: there every child
  // already stands at its end and no callback is due, so only the clock moves. Anything else (an
  // ease or a yoyo bending the playhead, a step into the next loop, per-update callbacks) plays
  // through Goto.
  if (r.motion != Motion::Sequence || !r.started || r.silenced || r.onUpdate || r.ease != Ease::Linear ||
      r.loopType == LoopType::Yoyo)
    return false;
  TweenExtra& ex = *r.extra;
  const double length = ex.length;
  if (!(length > 0.0) || ex.atLoopStart || ex.playhead < ex.quietFrom || position < r.position ||
      r.stepsFired < ex.loop || !InWait(r, position))
    return false;
  const int64_t k = ex.loop;
  const double t = position - r.delay;
  r.position = position;
  ex.playhead = PlayheadAt(r, k, std::clamp((t - static_cast<double>(k) * length) / length, 0.0, 1.0));
  // Nothing here changes until the wait ends, so the frames until then only move the clock (the
  // playhead left behind still stands past every entry, which is all a later move reads of it).
  r.idleUntil = WaitEnd(r);
  return true;
}

bool TweenRunner::MovePlayhead(uint32_t slot, double target, bool fire) {
  TweenRecord& r = pool_[slot];
  const uint32_t generation = r.generation;
  TweenExtra& ex = *r.extra;  // entries are fixed once it started, so the list stays put
  const double from = ex.playhead;
  const bool includeStart = ex.atLoopStart;
  ex.playhead = target;
  // Its own target gone: the whole timeline stops writing.
  if (!StillGoing(r, generation)) return false;
  if (r.silenced) return true;

  if (target >= from) {
    ex.atLoopStart = false;
    // Entries before firstOpen are behind the playhead for the rest of this loop: their callbacks
    // have passed and their children stand at their ends, so a move forwards skips them.
    bool open = false;
    for (size_t i = ex.firstOpen; i < ex.items.size(); ++i) {
      const SequenceItem& item = ex.items[i];
      if (item.start > target) break;
      if (item.child == kNoSlot) {
        if (!open) ex.firstOpen = static_cast<uint32_t>(i + 1);
        bool due = item.start > from || (includeStart && item.start == from);
        if (fire && due && item.callback) {
          item.callback();
          if (!StillGoing(r, generation)) return false;
          if (r.silenced) return true;
        }
        continue;
      }
      const TweenRecord& child = pool_[item.child];
      const double local = std::min(target - item.start, item.span);
      if (!(child.started && child.position == local)) {
        Goto(item.child, local, fire);
        if (!StillGoing(r, generation)) return false;
        if (r.silenced) return true;
      }
      if (!open && child.started && child.position == item.span) {
        ex.firstOpen = static_cast<uint32_t>(i + 1);
      } else {
        open = true;
      }
    }
    return true;
  }
  // Backwards (a sequence inside a Yoyo sequence): later entries first, values only.
  ex.firstOpen = 0;
  for (size_t i = ex.items.size(); i-- > 0;) {
    const SequenceItem& item = ex.items[i];
    if (item.child == kNoSlot) continue;
    const TweenRecord& child = pool_[item.child];
    if (!child.started) continue;
    const double local = std::clamp(target - item.start, 0.0, item.span);
    if (child.position == local) continue;
    Goto(item.child, local, false);
    if (!StillGoing(r, generation)) return false;
  }
  return true;
}

void TweenRunner::RewindEntries(TweenExtra& ex) {
  // Later entries first, so the earliest start value of a shared target is the one left.
  for (size_t i = ex.items.size(); i-- > 0;)
    if (ex.items[i].child != kNoSlot) Rewind(ex.items[i].child);
  ex.loop = 0;
  ex.playhead = 0;
  ex.atLoopStart = true;
  ex.firstOpen = 0;
}

void TweenRunner::Rewind(uint32_t slot) {
  TweenRecord& r = pool_[slot];
  if (!r.started) return;
  if (r.motion == Motion::Sequence) {
    RewindEntries(*r.extra);
  } else {
    Render(r, 0, 0.0f);
  }
  r.position = kRewound;
  r.stepsFired = 0;
  r.completeFired = false;
}

}  // namespace engine
