/*
 * Plays and advances flights of particles towards a target. PlayFrom only records start points and
 * callbacks; Update launches each particle when its turn comes, moves it, destroys it on arrival
 * and finally removes finished flights. Callbacks run in the middle of Update and may change
 * flights_, so references into it must not be kept across a call.
 */
#include "engine/ui/ui_particle_flight.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

namespace {

constexpr float kGoldenAngle = 2.39996323f;  // radians: spreads start points evenly without randomness

// Slow at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }

}  // namespace

void UIParticleFlight::Play(Callbacks callbacks) {
  // The emitter "is" at its pivot.
  auto* rect = gameObject().GetComponent<RectTransform>();
  PlayFrom(rect ? rect->screenPosition() : ResolveNode(gameObject()).ScreenRect().center(), std::move(callbacks));
}

void UIParticleFlight::PlayFrom(Vec2 screenPoint, Callbacks callbacks) {
  Flight flight;
  flight.callbacks = std::move(callbacks);
  int n = std::max(0, count);
  // The scale factor turns spread from canvas units into screen pixels, the unit of the start
  // points.
  float sf = ResolveNode(gameObject()).scaleFactor;
  flight.particles.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // The square root keeps the density even over the disc. With spread 60, factor 1 and 10
    // particles, the first radius is about 13.4 and the last about 58.5.
    float radius = spread * sf * std::sqrt((float(i) + 0.5f) / float(n));
    float angle = float(i) * kGoldenAngle;
    flight.particles[static_cast<size_t>(i)].start = screenPoint + Vec2{std::cos(angle), std::sin(angle)} * radius;
  }
  // Gives TargetPoint a fallback in case no target is ever found.
  flight.lastTarget = screenPoint;
  flights_.push_back(std::move(flight));
  if (n == 0) {
    // Nothing flies; the flight is over at once.
    Callbacks done = std::move(flights_.back().callbacks);
    flights_.pop_back();
    if (done.onAllArrived) done.onAllArrived();
    onAllArrived.Raise();
  }
}

// Particles not yet launched hold no object, so there is nothing to destroy for them.
void UIParticleFlight::StopAll() {
  for (Flight& f : flights_)
    for (Particle& p : f.particles)
      if (GameObject* o = p.object.get()) engine().Destroy(*o);
  flights_.clear();
}

int UIParticleFlight::liveParticles() const {
  int n = 0;
  // Particles still waiting for their launch are not counted.
  for (const Flight& f : flights_)
    for (const Particle& p : f.particles) n += (p.launched && !p.arrived) ? 1 : 0;
  return n;
}

Vec2 UIParticleFlight::TargetPoint(Flight& flight) const {
  // Read again on each update, so particles follow a moving target; if it disappears they head for
  // its last known centre.
  if (RectTransform* t = target.get()) flight.lastTarget = t->screenRect().center();
  return flight.lastTarget;
}

void UIParticleFlight::Launch(Particle& particle) {
  GameObject& object = engine().CreateObject("Particle", &transform());
  auto& rect = object.AddComponent<RectTransform>();
  rect.sizeDelta = particleSize;
  auto& image = object.AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = false;
  // The start is in screen pixels, while sizeDelta above is in canvas units.
  rect.SetScreenPosition(particle.start);
  particle.object = &object;
  particle.launched = true;
}

void UIParticleFlight::Update() {
  if (flights_.empty()) return;
  const float dt = realtime ? time().unscaledDeltaTime : time().deltaTime;
  // Callbacks may start or stop flights: work on the flights present now, by index.
  for (size_t fi = 0; fi < flights_.size(); ++fi) {
    flights_[fi].elapsed += dt;
    Vec2 goal = TargetPoint(flights_[fi]);
    for (size_t i = 0; i < flights_[fi].particles.size(); ++i) {
      Flight& f = flights_[fi];
      Particle& p = f.particles[i];
      if (p.arrived) continue;
      // With a stagger of 0.05, particle 3 starts at 0.15 s. A negative stagger counts as zero, so
      // the whole flight launches together.
      double launchAt = double(i) * std::max(0.0f, stagger);
      if (f.elapsed < launchAt) continue;
      if (!p.launched) Launch(p);
      // Measured from the particle's own launch, not from the first update that saw it, so a long
      // frame does not delay the arrival. A duration of zero or less lands it at once.
      float t = duration > 0 ? Clamp01(float((f.elapsed - launchAt) / duration)) : 1.0f;
      if (GameObject* o = p.object.get())
        if (auto* rect = o->GetComponent<RectTransform>()) {
          Vec2 d = goal - p.start;
          rect->SetScreenPosition(p.start + d * EaseInOutQuad(t));
        }
      if (t < 1.0f) continue;
      // Set before the callbacks run, so the particle is already out of liveParticles() and is not
      // reported again.
      p.arrived = true;
      if (GameObject* o = p.object.get()) {
        o->SetActive(false);
        engine().Destroy(*o);
      }
      // Copied, because the callback may start a flight and make flights_ reallocate, which would
      // move or destroy the function being run. For the same reason f and p are not used after the
      // call.
      auto onArrived = f.callbacks.onArrived;
      if (onArrived) onArrived(static_cast<int>(i));
      onParticleArrived.Raise(static_cast<int>(i));
      if (fi >= flights_.size()) return;  // stopped by a callback
    }
  }
  // Flights whose particles have all arrived end, in order.
  for (size_t fi = 0; fi < flights_.size();) {
    bool done = true;
    for (const Particle& p : flights_[fi].particles) done = done && p.arrived;
    if (!done) {
      ++fi;
      continue;
    }
    // The flight is taken out before its callbacks run, so they can start or stop flights freely.
    // The index stays put, as the next flight has moved into this place.
    Callbacks callbacks = std::move(flights_[fi].callbacks);
    flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(fi));
    if (callbacks.onAllArrived) callbacks.onAllArrived();
    onAllArrived.Raise();
  }
}

}  // namespace engine
