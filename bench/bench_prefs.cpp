// Cost of one frame's preference writes and the end-of-frame Flush().
// Target: 1,000 SetInt/SetString writes plus the flush under 5 ms.

#include "engine/prefs/prefs_store.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A store in its own scratch folder, removed afterwards.
class ScratchStore {
 public:
  explicit ScratchStore(const char* name)
      : dir_(std::filesystem::temp_directory_path() /
             ("house-bench-prefs-" + std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    store_.OpenInProfile(dir_);
  }
  ~ScratchStore() {
    store_.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  engine::PrefsStore& store() { return store_; }

 private:
  std::filesystem::path dir_;
  engine::PrefsStore store_;
};

constexpr int kWritesPerFrame = 1000;

std::vector<std::string> Keys(const char* prefix, int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

// 500 ints and 500 strings, every value different from the previous frame's, then one flush.
void BM_FrameOf1000WritesThenFlush(benchmark::State& state) {
  ScratchStore scratch("frame");
  engine::PrefsStore& store = scratch.store();
  const auto intKeys = Keys("input.binding.", kWritesPerFrame / 2);
  const auto stringKeys = Keys("ui.layout.", kWritesPerFrame / 2);
  const std::string texts[2] = {"panel=left;width=320;docked=1", "panel=right;width=280;docked=0"};
  std::int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < intKeys.size(); ++i) store.SetInt(intKeys[i], frame * 1000 + static_cast<std::int64_t>(i));
    for (const auto& key : stringKeys) store.SetString(key, texts[frame % 2]);
    if (!store.Flush()) state.SkipWithError("flush failed");
  }
  state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_FrameOf1000WritesThenFlush)->Unit(benchmark::kMillisecond);

// The same frame split: writes alone, then the flush alone.
void BM_FlushOf1000Changes(benchmark::State& state) {
  ScratchStore scratch("flush");
  engine::PrefsStore& store = scratch.store();
  const auto intKeys = Keys("input.binding.", kWritesPerFrame / 2);
  const auto stringKeys = Keys("ui.layout.", kWritesPerFrame / 2);
  const std::string texts[2] = {"panel=left;width=320;docked=1", "panel=right;width=280;docked=0"};
  std::int64_t frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++frame;
    for (size_t i = 0; i < intKeys.size(); ++i) store.SetInt(intKeys[i], frame * 1000 + static_cast<std::int64_t>(i));
    for (const auto& key : stringKeys) store.SetString(key, texts[frame % 2]);
    state.ResumeTiming();
    if (!store.Flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_FlushOf1000Changes)->Unit(benchmark::kMillisecond);

// The engine flushes every frame; a frame that changed nothing must cost next to nothing.
void BM_FlushWithNothingChanged(benchmark::State& state) {
  ScratchStore scratch("idle");
  engine::PrefsStore& store = scratch.store();
  store.SetInt("video.width", 1920);
  store.Flush();
  for (auto _ : state) {
    store.SetInt("video.width", 1920);  // settings screen re-applying what it shows
    benchmark::DoNotOptimize(store.Flush());
  }
}
BENCHMARK(BM_FlushWithNothingChanged);

}  // namespace

BENCHMARK_MAIN();
