// 10,000 ray casts against a scene of 1,000 static colliders (boxes, spheres,
// capsules and UV'd quads scattered over 100 x 100 units).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine;

// i % 4 picks the collider kind, so this gives 250 each of boxes, spheres, capsules and quads.
constexpr int kColliders = 1000;
constexpr int kRays = 10000;

// A small fixed-seed generator, so every run casts the same rays.
struct Lcg {
  uint32_t state = 12345;
  // The state wraps modulo 2^32. Its top 24 bits fit a float exactly, so the largest result is
  // (2^24 - 1) / 2^24, just under 1.
  float Next() {  // 0..1
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Builds the whole world and all ray inputs in its constructor, so a benchmark that makes one
// before its loop times only the queries. The engine must stay declared before physics, which is
// looked up from it during initialisation.
struct Scene {
  Engine engine;
  PhysicsWorld& physics = PhysicsWorld::Of(engine);
  std::vector<Vec3> origins, directions;

  Scene() {
    Lcg rng;
    auto quad = CollisionMesh::Quad(2, 2);
    for (int i = 0; i < kColliders; ++i) {
      GameObject& o = engine.CreateObject("c");
      // Braced initialisers are evaluated left to right, so the order of the draws, and with it
      // the scene, is fixed. Adding or moving a draw changes everything after it.
      o.transform().SetPosition({rng.Range(-50, 50), rng.Range(0, 5), rng.Range(-50, 50)});
      o.transform().SetEulerAngles({0, rng.Range(0, 360), 0});
      // The layer equals the collider kind, which lets the masked benchmark ask for the quads
      // alone with 1u << 3.
      o.SetLayer(i % 4);
      switch (i % 4) {
        case 0: o.AddComponent<BoxCollider>().SetSize({rng.Range(0.5f, 3), rng.Range(0.5f, 3), rng.Range(0.5f, 3)}); break;
        case 1: o.AddComponent<SphereCollider>().SetRadius(rng.Range(0.3f, 1.5f)); break;
        case 2: o.AddComponent<CapsuleCollider>().SetRadius(rng.Range(0.2f, 0.6f)); break;
        default: o.AddComponent<MeshCollider>().SetMesh(quad); break;
      }
    }
    for (int i = 0; i < kRays; ++i) {
      origins.push_back({rng.Range(-50, 50), rng.Range(0.5f, 4), rng.Range(-50, 50)});
      directions.push_back(Vec3{rng.Range(-1, 1), rng.Range(-0.2f, 0.2f), rng.Range(-1, 1)}.Normalized());
    }
    // Runs one frame of 0.02 s here, so that its cost falls outside the timed loops.
    engine.RunFrames(1, 1.0f / 50.0f);
  }
};

void BM_Raycast10k(benchmark::State& state) {
  Scene scene;
  int hits = 0;
  for (auto _ : state) {
    // Reset on each iteration, so the counter reports the hits of one pass over the rays and does
    // not grow with the iteration count.
    hits = 0;
    for (int i = 0; i < kRays; ++i)
      hits += scene.physics.Raycast(scene.origins[size_t(i)], scene.directions[size_t(i)], 50.0f).has_value();
  }
  state.counters["hits"] = hits;
  state.SetItemsProcessed(int64_t(kRays) * state.iterations());  // rays per second
}
BENCHMARK(BM_Raycast10k)->Unit(benchmark::kMillisecond);

// Same rays and range as the unmasked run, so the difference between the two shows what the layer
// mask saves.
void BM_Raycast10kMasked(benchmark::State& state) {
  Scene scene;
  for (auto _ : state)
    for (int i = 0; i < kRays; ++i)
      benchmark::DoNotOptimize(scene.physics.Raycast(scene.origins[size_t(i)], scene.directions[size_t(i)], 50.0f, 1u << 3));
  state.SetItemsProcessed(int64_t(kRays) * state.iterations());
}
BENCHMARK(BM_Raycast10kMasked)->Unit(benchmark::kMillisecond);

void BM_RaycastAll10k(benchmark::State& state) {
  Scene scene;
  for (auto _ : state)
    for (int i = 0; i < kRays; ++i)
      benchmark::DoNotOptimize(scene.physics.RaycastAll(scene.origins[size_t(i)], scene.directions[size_t(i)], 50.0f));
  state.SetItemsProcessed(int64_t(kRays) * state.iterations());
}
BENCHMARK(BM_RaycastAll10k)->Unit(benchmark::kMillisecond);

void BM_SphereCast10k(benchmark::State& state) {
  Scene scene;
  for (auto _ : state)
    for (int i = 0; i < kRays; ++i)
      benchmark::DoNotOptimize(
          scene.physics.SphereCast(scene.origins[size_t(i)], 0.2f, scene.directions[size_t(i)], 50.0f));
  state.SetItemsProcessed(int64_t(kRays) * state.iterations());
}
BENCHMARK(BM_SphereCast10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
