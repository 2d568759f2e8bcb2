// Frame cost of the engine core against the plain loops it stands in for.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "bench/paired_timing.h"

namespace {

constexpr int kCount = 10000;

class EmptyUpdate : public engine::Component {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

// The same 10,000 virtual calls on the same components, without the engine
// around them. Devirtualisation is off here so the loop makes real indirect
// calls, as the engine's loop over components of any type must.
__attribute__((optimize("no-devirtualize", "no-devirtualize-speculatively"))) void BM_PlainVirtualLoop(
    benchmark::State& state) {
  engine::Engine engine;
  std::vector<EmptyUpdate*> list;
  for (int i = 0; i < kCount; ++i) list.push_back(&engine.CreateObject("o").AddComponent<EmptyUpdate>());
  for (auto _ : state)
    for (EmptyUpdate* c : list) c->Update();
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_FrameOfEmptyUpdates(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < kCount; ++i) engine.CreateObject("o").AddComponent<EmptyUpdate>();
  engine.Frame(1.0f / 60.0f);  // Start runs; from here on frames are steady
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOfEmptyUpdates);

class Waiter : public engine::Component {
 public:
  engine::Routine WaitLong() { co_await engine::Wait(1e9); }
};

void BM_FrameOfWaitingRoutines(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < kCount; ++i) {
    Waiter& w = engine.CreateObject("w").AddComponent<Waiter>();
    w.StartRoutine(w.WaitLong());
  }
  engine.Frame(1.0f / 60.0f);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.counters["routines"] = kCount;
}
BENCHMARK(BM_FrameOfWaitingRoutines)->Unit(benchmark::kMicrosecond);

// Component lookup by type on an object with the components an item carries, against a member
// that holds the same pointer. The looked-for type is derived from another component class, so a
// lookup that compares types has to see through a base.
class LookupA : public engine::Component {};
class LookupB : public engine::Component {};
class LookupC : public engine::Component {};
class LookupBase : public engine::Component {};
class LookupTarget : public LookupBase {};

struct LookupHolder {
  LookupTarget* target = nullptr;
};

void BM_GetComponentOverMember(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject& o = engine.CreateObject("item");
  o.AddComponent<LookupA>();
  o.AddComponent<LookupB>();
  o.AddComponent<LookupC>();
  LookupHolder holder{&o.AddComponent<LookupTarget>()};
  engine::GameObject* object = &o;
  LookupHolder* held = &holder;
  auto lookup = [object] { benchmark::DoNotOptimize(object->GetComponent<LookupBase>()); };
  auto member = [held] {
    benchmark::DoNotOptimize(held);
    benchmark::DoNotOptimize(held->target);
  };
  bench::Paired paired;
  for (auto _ : state) paired = bench::TimePaired(lookup, member, 1000000);
  state.counters["lookup_ns"] = paired.measured * 1e9;
  state.counters["member_ns"] = paired.yardstick * 1e9;
  state.counters["ratio"] = paired.ratio;
}
BENCHMARK(BM_GetComponentOverMember)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
