/*
 * Drives a particle effect through an engine's simulated time and checks how many particles live,
 * where they are and whether the effect still emits or plays. Emitting ends with the cycle, while
 * playing lasts until a step finds no particles left. Each test builds its own engine and effect
 * through a shared fixture, sets the effect's fields, starts it and then runs the engine, since
 * particles move and age only as time is stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/world/particle_effect.h"
#include "engine/world/render_world.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The engine is declared first because the effect's initialiser creates its object in it. Members
// are built in declaration order, so swapping them would use an engine that does not exist yet.
struct Fixture {
  Engine engine;
  ParticleEffect& effect = engine.CreateObject("Sparkles").AddComponent<ParticleEffect>();
  Fixture() {
    effect.Stop(true);  // played on enable; each test starts it as it needs
    effect.startLifetime = 0.5f;
    effect.burstCount = 12;
  }
};

TEST(ParticleEffect, BurstAtAPointLivesItsLifetime) {
  Fixture f;
  f.effect.Burst({1, 2, 3});
  ASSERT_EQ(f.effect.particleCount(), 12);
  for (const Particle& p : f.effect.particles()) EXPECT_EQ(p.position, (Vec3{1, 2, 3}));
  f.engine.RunSeconds(0.4);
  EXPECT_EQ(f.effect.particleCount(), 12);
  // After 0.4 s at the default speed of 2 units a second each particle is 0.8 from the burst
  // point, in whatever direction it flew.
  for (const Particle& p : f.effect.particles()) EXPECT_NEAR(Distance(p.position, {1, 2, 3}), 0.8f, 0.05f);
  // Total 0.55 s, just past the 0.5 s lifetime.
  f.engine.RunSeconds(0.15);
  EXPECT_EQ(f.effect.particleCount(), 0);
}

TEST(ParticleEffect, OneShotStaysPlayingUntilItsLastParticleDies) {
  Fixture f;
  f.effect.duration = 0.2f;
  f.effect.emissionRate = 50.0f;
  f.effect.Play();
  f.engine.RunSeconds(0.1);
  EXPECT_TRUE(f.effect.isEmitting());
  f.engine.RunSeconds(0.15);
  EXPECT_FALSE(f.effect.isEmitting()) << "the cycle is over";
  EXPECT_TRUE(f.effect.isPlaying()) << "its particles still live";
  EXPECT_NEAR(f.effect.particleCount(), 12 + 10, 1);  // the burst and 0.2 s at 50 per second
  // Total 0.75 s. The last particle is emitted at about 0.2 s and dies at about 0.7 s.
  f.engine.RunSeconds(0.5);
  EXPECT_FALSE(f.effect.isPlaying());
  EXPECT_EQ(f.effect.particleCount(), 0);
}

TEST(ParticleEffect, ClearedAfterItsCycleItStopsPlayingOnTheNextStep) {
  Fixture f;
  f.effect.duration = 0.1f;
  f.effect.Play();
  f.engine.RunSeconds(0.2);
  ASSERT_FALSE(f.effect.isEmitting());
  ASSERT_TRUE(f.effect.isPlaying());
  f.effect.Clear();
  EXPECT_TRUE(f.effect.isPlaying()) << "until a step looks";
  f.engine.RunFrames(1, kFrame);
  EXPECT_FALSE(f.effect.isPlaying());
  f.effect.Emit(3);  // stopped, yet its own particles still move and die
  f.engine.RunSeconds(0.25);
  EXPECT_EQ(f.effect.particleCount(), 3);
  // 0.25 s at 2 units a second is about 0.5, so 0.4 leaves room for frame steps.
  EXPECT_GT(Distance(f.effect.particles()[0].position, {}), 0.4f);
  f.engine.RunSeconds(0.3);
  EXPECT_EQ(f.effect.particleCount(), 0);
}

TEST(ParticleEffect, LoopingEffectBurstsEveryCycleUntilStopped) {
  Fixture f;
  f.effect.duration = 0.25f;
  f.effect.loop = true;
  // Longer than the whole test, so no particle dies and the count is simply bursts times 12.
  f.effect.startLifetime = 10.0f;
  f.effect.Play();
  f.engine.RunSeconds(1.0);  // cycles starting at 0, 0.25, 0.5, 0.75 and one more at 1.0
  // Four bursts give 48. Rounding decides whether the fifth, due exactly at 1.0 s, has happened
  // yet, so up to 60 is accepted.
  EXPECT_GE(f.effect.particleCount(), 48);
  EXPECT_LE(f.effect.particleCount(), 60);
  f.effect.Stop();
  int left = f.effect.particleCount();
  f.engine.RunSeconds(0.5);
  EXPECT_EQ(f.effect.particleCount(), left) << "stopping ends emission, not the particles";
  EXPECT_FALSE(f.effect.isPlaying());
}

TEST(ParticleEffect, GameTimeScaleZeroFreezesIt) {
  Fixture f;
  f.effect.Burst({});
  f.engine.SetTimeScale(0.0f);
  f.engine.RunSeconds(2.0);
  ASSERT_EQ(f.effect.particleCount(), 12);
  EXPECT_EQ(f.effect.particles()[0].age, 0.0f);
  // The time scale is still zero here, so the particles can age only by unscaled time, and 0.6 s
  // outlasts their 0.5 s.
  f.effect.useUnscaledTime = true;
  f.engine.RunSeconds(0.6);
  EXPECT_EQ(f.effect.particleCount(), 0);
}

TEST(ParticleEffect, SameSeedSameParticlesAndRendererListsIt) {
  Fixture a, b;
  a.effect.Burst({});
  b.effect.Burst({});
  // One step is needed before comparing: a fresh burst has all its particles at the same point,
  // which would match whatever the seed.
  a.engine.Frame(kFrame);
  b.engine.Frame(kFrame);
  ASSERT_EQ(a.effect.particleCount(), b.effect.particleCount());
  for (int i = 0; i < a.effect.particleCount(); ++i)
    EXPECT_EQ(a.effect.particles()[i].position, b.effect.particles()[i].position);
  EXPECT_EQ(RenderWorld::Of(a.engine).particleEffects(), (std::vector<ParticleEffect*>{&a.effect}));
}

}  // namespace
}  // namespace engine
