#pragma once
// UIParticleFlight: particles (coins, stars) that fly from the emitter (or a
// given screen point) to a target element, launched one after another with a
// stagger, each for the same duration. Each arrival and the arrival of the
// last particle of a flight are reported. Particles are child objects of the
// emitter with an Image each (no hit testing), so the renderer draws them like
// any element; they are destroyed on arrival. Several flights may overlap.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/ui_component.h"

namespace engine {

class GameObject;
class RectTransform;

class UIParticleFlight : public UIComponent {
 public:
  static void Describe(FieldSet<UIParticleFlight>& f);  // scene-file fields

  // Particles.
  int count = 10;
  float duration = 0.8f;                  // seconds each particle flies
  float stagger = 0.05f;                  // seconds between two launches
  float spread = 60.0f;                   // canvas units: start points scatter this far around the origin
  std::string sprite = "coin";
  Vec2 particleSize{64, 64};              // canvas units
  Color color = Color::White();
  bool realtime = true;                   // real time: flights go on while the game is paused

  // Target (the attractor). Empty or destroyed: particles land where they start.
  Ref<RectTransform> target;

  // Flights.
  struct Callbacks {
    std::function<void(int index)> onArrived;  // each particle, in launch order
    std::function<void()> onAllArrived;        // after the last one
  };
  void Play(Callbacks callbacks = {});                      // from this element's pivot
  void PlayFrom(Vec2 screenPoint, Callbacks callbacks = {});
  void StopAll();                          // particles vanish; no callbacks
  bool isPlaying() const { return !flights_.empty(); }
  int liveParticles() const;

  // Scene-wired listeners, called for every flight after its own callbacks.
  Signal<void(int)> onParticleArrived;
  Signal<void()> onAllArrived;

  HOUSE_COMPONENT(UIParticleFlight)

 protected:
  void Update() override;
  void OnDisable() override { StopAll(); }

 private:
  struct Particle {
    Ref<GameObject> object;               // created at launch
    Vec2 start;                           // screen pixels
    bool launched = false;
    bool arrived = false;
  };
  struct Flight {
    Vec2 lastTarget;                      // where the particles go while the target is missing
    double elapsed = 0;
    std::vector<Particle> particles;
    Callbacks callbacks;
  };
  Vec2 TargetPoint(Flight& flight) const;
  void Launch(Particle& particle);

  std::vector<Flight> flights_;
};

}  // namespace engine
