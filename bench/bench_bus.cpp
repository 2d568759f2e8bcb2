// The event bus against direct calls: one raise to 1, 10 and 100 handlers,
// and the same handlers called one by one through pointers.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/paired_timing.h"

#include "engine/core/engine.h"
#include "game/core/event_manager.h"

namespace {

class Handler : public engine::Component {
 public:
  // Kept out of line and opaque to the optimiser, so both sides pay for a real call.
  [[gnu::noipa]] void OnEvent(int amount) { total_ += amount; }
  long total() const { return total_; }

 private:
  long total_ = 0;
};

struct Handlers {
  explicit Handlers(int count) {
    for (int i = 0; i < count; ++i) list.push_back(&engine.CreateObject("h").AddComponent<Handler>());
  }
  engine::Engine engine;
  std::vector<Handler*> list;
};

constinit Game::ActionSlot<int> benchSlot{"Bench", "OnEvent"};

void BM_Raise(benchmark::State& state) {
  Handlers handlers(static_cast<int>(state.range(0)));
  for (Handler* h : handlers.list) h->Listen(benchSlot, &Handler::OnEvent);
  for (auto _ : state) benchSlot.Raise(1);
  benchmark::DoNotOptimize(handlers.list.front()->total());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Raise)->Arg(1)->Arg(10)->Arg(100);

void BM_Direct(benchmark::State& state) {
  Handlers handlers(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (Handler* h : handlers.list) h->OnEvent(1);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(handlers.list.front()->total());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Direct)->Arg(1)->Arg(10)->Arg(100);

// The raise against the direct calls in one run, as a ratio (the target for one handler: within 2).
void BM_RaiseOverDirect(benchmark::State& state) {
  Handlers handlers(static_cast<int>(state.range(0)));
  for (Handler* h : handlers.list) h->Listen(benchSlot, &Handler::OnEvent);
  auto raise = [] { benchSlot.Raise(1); };
  auto direct = [&handlers] {
    for (Handler* h : handlers.list) h->OnEvent(1);
    benchmark::ClobberMemory();
  };
  bench::Paired paired;
  for (auto _ : state) paired = bench::TimePaired(raise, direct, 200000 / state.range(0));
  state.counters["raise_ns"] = paired.measured * 1e9;
  state.counters["direct_ns"] = paired.yardstick * 1e9;
  state.counters["ratio"] = paired.ratio;
}
BENCHMARK(BM_RaiseOverDirect)->Arg(1)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// A query with one owner, against calling the owner.
class Owner : public engine::Component {
 public:
  [[gnu::noipa]] int Answer() const { return 7; }
};
constinit Game::QuerySlot<int()> benchQuery{"Bench", "Answer"};

void BM_Ask(benchmark::State& state) {
  engine::Engine engine;
  auto& owner = engine.CreateObject("o").AddComponent<Owner>();
  owner.Listen(benchQuery, &Owner::Answer);
  for (auto _ : state) benchmark::DoNotOptimize(benchQuery.Ask().value_or(0));
}
BENCHMARK(BM_Ask);

void BM_AskDirect(benchmark::State& state) {
  engine::Engine engine;
  Owner* owner = &engine.CreateObject("o").AddComponent<Owner>();
  benchmark::DoNotOptimize(owner);
  for (auto _ : state) benchmark::DoNotOptimize(owner->Answer());
}
BENCHMARK(BM_AskDirect);

}  // namespace

BENCHMARK_MAIN();
