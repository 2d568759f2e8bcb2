// Cost of the tween runner per frame: 10,000 position tweens on 10,000 objects
// (target: well under 1 ms per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_runner.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Objects spread on a grid, each moving back and forth for ever.
void StartMoves(engine::Engine& engine, int count) {
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine);
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = engine.CreateObject("mover");
    engine::Vec3 start{static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)};
    object.transform().SetPosition(start);
    tweens.Move(object.transform(), start + engine::Vec3{0, 2, 1}, 0.5f + 0.001f * static_cast<float>(i % 500))
        .SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo);
  }
  engine.Frame(kFrame);  // every tween has read its start
}

// The runner's own pass (what a frame spends on tweens).
void BM_TweenPass(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  StartMoves(engine, count);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine);
  for (auto _ : state) tweens.AfterUpdate(engine);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["tweens"] = tweens.ActiveCount();
}
BENCHMARK(BM_TweenPass)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole engine frame with those tweens running (the objects have no components).
void BM_FrameWithTweens(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  StartMoves(engine, count);
  for (auto _ : state) engine.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Value tweens through setters (fill amounts, fades), for comparison.
void BM_SetterTweenPass(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(count), 0.0f);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine);
  for (int i = 0; i < count; ++i) {
    float* value = &values[static_cast<size_t>(i)];
    tweens.FromTo(0.0f, 1.0f, 0.75f, [value](float v) { *value = v; })
        .SetLoops(engine::kEndlessLoops, engine::LoopType::Restart);
  }
  engine.Frame(kFrame);
  for (auto _ : state) tweens.AfterUpdate(engine);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SetterTweenPass)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Characters' eye blinks: endless sequences that spend most of each loop in a wait of 2 to 5 s,
// so a frame should pay for the few that are blinking, not for every one of them.
void BM_BlinkPass(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<float> lids(static_cast<size_t>(count), 0.0f);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine);
  for (int i = 0; i < count; ++i) {
    float* lid = &lids[static_cast<size_t>(i)];
    auto set = [lid](float v) { *lid = v; };
    engine::SequenceHandle blink = tweens.CreateSequence();
    blink.Append(tweens.FromTo(0.0f, 100.0f, 0.2f, set))
        .Append(tweens.FromTo(100.0f, 0.0f, 0.2f, set))
        .AppendInterval(2.0f + static_cast<float>(i % 4))
        .SetLoops(engine::kEndlessLoops)
        .SetDelay(0.01f * static_cast<float>(i % 300));  // not all in step
  }
  for (int frame = 0; frame < 240; ++frame) engine.Frame(kFrame);  // most are waiting now
  for (auto _ : state) tweens.AfterUpdate(engine);
  benchmark::DoNotOptimize(lids.data());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BlinkPass)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Blinks as characters play them (two lids joined, eased, bound to their owner), with a short
// wait so that most frames find them moving: the cost of a blink frame itself.
void BM_BlinkPlayingPass(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<float> lids(static_cast<size_t>(2 * count), 0.0f);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine);
  engine::GameObject& owner = engine.CreateObject("face");
  for (int i = 0; i < count; ++i) {
    float* upper = &lids[static_cast<size_t>(2 * i)];
    float* lower = upper + 1;
    auto lid = [&](float* value, float from, float to) {
      return tweens.FromTo(from, to, 0.2f, [value](float v) { *value = v; }).SetTarget(owner);
    };
    engine::SequenceHandle blink = tweens.CreateSequence();
    blink.Append(lid(upper, 0.0f, 100.0f))
        .Join(lid(lower, 0.0f, 100.0f))
        .Append(lid(upper, 100.0f, 0.0f))
        .Join(lid(lower, 100.0f, 0.0f))
        .AppendInterval(0.05f)
        .SetLoops(engine::kEndlessLoops)
        .SetTarget(owner)
        .SetDelay(0.01f * static_cast<float>(i % 40));
  }
  for (int frame = 0; frame < 60; ++frame) engine.Frame(kFrame);
  for (auto _ : state) tweens.AfterUpdate(engine);
  benchmark::DoNotOptimize(lids.data());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BlinkPlayingPass)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
