/*
 * Runs a small particle simulation on the CPU. Enabling registers the effect with the RenderWorld
 * and may call Play, which only arms the state; Update then feeds frame time to Simulate, which
 * moves the living, drops the dead and emits what the burst and the rate owe. All emission,
 * including the manual Emit and Burst, ends in EmitAt, where the particle cap and the random
 * sequence are applied. The flags are separate: playing_ can outlast emitting_, and particles can
 * outlast both after Stop.
 */
#include "engine/world/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/world/render_world.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr int kMaxCyclesPerStep = 64;  // a huge step with a tiny duration cannot spin
}  // namespace

void ParticleEffect::Describe(FieldSet<ParticleEffect>& f) {
  f.Field("effectName", &ParticleEffect::effectName);
  f.Field("duration", &ParticleEffect::duration);
  f.Field("loop", &ParticleEffect::loop);
  f.Field("playOnAwake", &ParticleEffect::playOnAwake);
  f.Field("useUnscaledTime", &ParticleEffect::useUnscaledTime);
  f.Field("emissionRate", &ParticleEffect::emissionRate);
  f.Field("burstCount", &ParticleEffect::burstCount);
  f.Field("maxParticles", &ParticleEffect::maxParticles);
  f.Field("startLifetime", &ParticleEffect::startLifetime);
  f.Field("startSpeed", &ParticleEffect::startSpeed);
  f.Field("startSize", &ParticleEffect::startSize);
  f.Field("startColor", &ParticleEffect::startColor);
  f.Field("coneAngle", &ParticleEffect::coneAngle);
  f.Field("gravityModifier", &ParticleEffect::gravityModifier);
  f.Field("randomSeed", &ParticleEffect::randomSeed);
}

void ParticleEffect::OnEnable() {
  RenderWorld::Of(engine()).Add(*this);
  if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
  RenderWorld::Of(engine()).Remove(*this);
  // Clears as well, so enabling again does not show particles frozen from before.
  Stop(true);
}

void ParticleEffect::Update() {
  // Stopped with every particle gone: a step would change nothing, so the time need not be read.
  if (!playing_ && !emitting_ && particles_.empty()) return;
  Simulate(useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime);
}

void ParticleEffect::Play() {
  // Reseeding on each Play makes a replay repeat the same directions. Zero is replaced because
  // xorshift would stay at zero for ever.
  rng_ = randomSeed ? randomSeed : 1u;
  playing_ = true;
  emitting_ = true;
  // The burst waits for the next Simulate call, so particleCount() does not rise inside Play.
  burstPending_ = true;
  cycleTime_ = 0.0f;
  emissionCarry_ = 0.0f;
}

void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  burstPending_ = false;
  if (clear) Clear();
}

void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::Emit(int count) { EmitAt(transform().position(), count); }

void ParticleEffect::Burst(Vec3 worldPoint, int count) { EmitAt(worldPoint, count < 0 ? burstCount : count); }

void ParticleEffect::Simulate(float dt) {
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(dt > 0)) return;  // time stands still

  // Living particles first, so the newborn of this step start at age 0.
  const Vec3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already acts on the movement of this same step.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    const Vec3 origin = transform().position();
    // Keeps a zero or negative duration from giving a cycle that never advances.
    const float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    // Each pass covers one cycle or the part of it that fits. With duration 1, cycleTime_ 0.9 and
    // a looping step of 0.25, the first pass spends 0.1 and the second starts a new cycle with its
    // burst and spends 0.15. At the pass limit the rest of the step is dropped.
    for (int cycles = 0; emitting_ && cycles < kMaxCyclesPerStep; ++cycles) {
      if (burstPending_) {
        burstPending_ = false;
        EmitAt(origin, burstCount);
      }
      float span = std::min(remaining, cycle - cycleTime_);
      // Carries the fraction between steps, or low rates would never emit. At 10 per second and
      // steps of 0.016 each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
      emissionCarry_ += std::max(0.0f, emissionRate) * span;
      int owed = static_cast<int>(emissionCarry_);
      emissionCarry_ -= float(owed);
      EmitAt(origin, owed);
      cycleTime_ += span;
      remaining -= span;
      if (cycleTime_ < cycle) break;
      // The cycle ended inside this step.
      if (loop) {
        cycleTime_ = 0.0f;
        burstPending_ = true;
        // The step ended exactly with the cycle; the new burst is left for the next step.
        if (remaining <= 0) break;
      } else {
        emitting_ = false;
      }
    }
  }
  // A one-shot effect ends here, once emission is over and the last particle has died.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEffect::EmitAt(Vec3 origin, int count) {
  // Covers Emit or Burst on an effect that was never played.
  if (rng_ == 0) rng_ = randomSeed ? randomSeed : 1u;
  const Quat rotation = transform().rotation();
  // Cuts the request to the free room: with 995 of 1000 alive, a burst of 10 adds 5 and the rest
  // are lost, not queued. A negative count adds none.
  count = std::min(count, std::max(0, maxParticles - particleCount()));
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = rotation * RandomDirection() * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

float ParticleEffect::Random01() {
  // xorshift32: small, fast and the same on every machine.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
  // below 1.
  return float(rng_ >> 8) / float(1u << 24);
}

Vec3 ParticleEffect::RandomDirection() {
  float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
  // Picks the cosine evenly, not the angle, which spreads directions evenly over the cone instead
  // of crowding its axis. For a coneAngle of 60 cosMax is 0.5, and a random 0.5 gives 0.75, about
  // 41 degrees off the axis.
  float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
  // Rounding can push the difference just below zero, and its square root would be NaN.
  float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  float phi = Random01() * 2.0f * kPi;
  return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

}  // namespace engine
