#pragma once
// ParticleEffect: a named effect (sparkles, confetti, splashes) simulated as
// a small set of points, each with a velocity, an age and a lifetime, stepped
// every frame in game time (real time when asked). The window renderer draws
// the points in the effect's look; headless the points still move and die, so
// the game's waits on effects behave the same.
//
// A cycle lasts `duration` seconds: `burstCount` particles at its start and
// `emissionRate` per second during it. A looping effect starts a new cycle
// when one ends; otherwise it stops emitting and stays playing until its last
// particle has died.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <typename T>
class FieldSet;

struct Particle {
  Vec3 position;        // world space
  Vec3 velocity;        // units per second
  float age = 0.0f;     // seconds
  float lifetime = 1.0f;
  float size = 0.1f;
  Color color = Color::White();
};

class ParticleEffect : public Component {
 public:
  HOUSE_COMPONENT(ParticleEffect)
  static void Describe(FieldSet<ParticleEffect>& f);  // scene-file fields: the settings below

  // --- Look
  std::string effectName;            // which effect the renderer draws ("Sparkles", "Confetti")

  // --- Cycle
  float duration = 1.0f;             // seconds of one emission cycle
  bool loop = false;                 // start a new cycle when one ends
  bool playOnAwake = true;           // plays whenever it becomes active and enabled
  bool useUnscaledTime = false;      // steps in real time (effects on panels that stop game time)

  // --- Emission
  float emissionRate = 0.0f;         // particles per second during a cycle
  int burstCount = 10;               // at the start of each cycle, and by Burst()
  int maxParticles = 1000;

  // --- New particles
  float startLifetime = 1.0f;        // seconds
  float startSpeed = 2.0f;           // units per second
  float startSize = 0.1f;
  Color startColor = Color::White();
  float coneAngle = 180.0f;          // degrees around the forward axis; 180 = every direction
  float gravityModifier = 0.0f;      // times the world's gravity (9.81 down)
  uint32_t randomSeed = 1;           // the same seed gives the same particles

  // --- Control
  void Play();                       // starts a cycle now (restarts a playing effect)
  void Stop(bool clear = false);     // stops emitting; the particles live out unless cleared
  void Clear();                      // removes every particle
  void Emit(int count);              // particles at the object's position now
  void Burst(Vec3 worldPoint, int count = -1);  // particles at a point; burstCount when count < 0
  void Simulate(float deltaTime);    // one step; the engine steps every frame

  // --- State
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  float playbackTime() const { return cycleTime_; }  // seconds into the current cycle
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitAt(Vec3 origin, int count);
  float Random01();
  Vec3 RandomDirection();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstPending_ = false;        // the cycle's start burst, emitted on the next step
  float cycleTime_ = 0.0f;
  float emissionCarry_ = 0.0f;       // fraction of a particle owed by the rate
  uint32_t rng_ = 0;                 // 0: not seeded yet
};

}  // namespace engine
