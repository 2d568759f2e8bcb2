// The shipped game, headless, as a player who stands still sees it.
//
//   BM_IdleGameplayFrame    one frame of day 1 in the house, nobody touching anything; printed
//                           against the real-time frame (1/60 s) as the headless speed-up.
//   BM_ScaledGameplayFrame  the same frame with N times the items and characters (the scene file
//                           written with N - 1 more copies of each), against the shipped scene
//                           measured in the same run: a cost that grows with the count stays near N.
//   BM_StartUpWarm          the launch to the first gameplay frame on a profile that ran before
//                           (its caches kept, its first-launch flag cleared), against the
//                           splash's own waits played as the run's median frames; the same
//                           launch on a fresh profile (nothing kept) is printed beside it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGameplay = 3;
constexpr double kSettleSeconds = 10.0;  // gameplay seconds before measuring: items at rest, prompts up

fs::path ShippedData() { return fs::path(HOUSE_SOURCE_DIR) / "data"; }

// A scratch folder removed afterwards.
class Scratch {
 public:
  explicit Scratch(const std::string& name)
      : path_(fs::temp_directory_path() / ("house-bench-" + std::to_string(::getpid()) + "-" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Ids are unique per scene: a copy's own ids (its children's too) get `suffix`, and so does every
// field of the copy that names one of them, so a copied character still finds its own hand points.
void CollectIds(const nlohmann::json& node, std::set<std::string>& ids) {
  if (node.is_object()) {
    if (auto id = node.find("id"); id != node.end() && id->is_string()) ids.insert(id->get<std::string>());
    for (const auto& [key, value] : node.items()) CollectIds(value, ids);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectIds(value, ids);
  }
}

void SuffixNamedIds(nlohmann::json& node, const std::set<std::string>& ids, const std::string& suffix) {
  if (node.is_string()) {
    if (ids.contains(node.get<std::string>())) node = node.get<std::string>() + suffix;
  } else if (node.is_structured()) {
    for (auto& value : node) SuffixNamedIds(value, ids, suffix);
  }
}

void RenameIds(nlohmann::json& copy, const std::string& suffix) {
  std::set<std::string> ids;
  CollectIds(copy, ids);
  SuffixNamedIds(copy, ids, suffix);
}

// The shipped data with `count` times each placed item and character in the gameplay scene; the
// copies stand in a small grid around the original, so they land on the same floor or counter.
void WriteScaledData(const fs::path& to, int count) {
  fs::copy(ShippedData(), to, fs::copy_options::recursive);
  const fs::path scene = to / "scenes" / "gameplay.json";
  std::ifstream in(scene);
  nlohmann::json root = nlohmann::json::parse(in, nullptr, true, true);
  in.close();
  nlohmann::json& objects = root["objects"];
  nlohmann::json copies = nlohmann::json::array();
  for (const nlohmann::json& object : objects) {
    const std::string kind = object.value("template", "");
    const bool item = kind.starts_with("items/") && kind != "items/outOfBounds";
    const bool character = kind.starts_with("characters/");
    if (!item && !character) continue;
    const float spacing = character ? 0.8f : 0.22f;
    for (int k = 1; k < count; ++k) {
      nlohmann::json copy = object;
      RenameIds(copy, "_copy" + std::to_string(k));
      if (!copy.contains("id")) copy["id"] = "object_copy" + std::to_string(k);
      nlohmann::json position = object.value("position", nlohmann::json::array({0, 0, 0}));
      position[0] = position[0].get<float>() + spacing * float(k % 4 - 1.5);
      position[2] = position[2].get<float>() + spacing * float(k / 4 % 4 - 1.5);
      copy["position"] = position;
      copies.push_back(std::move(copy));
    }
  }
  for (auto& copy : copies) objects.push_back(std::move(copy));
  std::ofstream(scene) << root.dump(1);
}

// The game from its launch to the first gameplay frame; null when it never got there.
// `frameSeconds` gets each frame's time.
std::unique_ptr<engine::Engine> Launch(const fs::path& data, const fs::path& profile,
                                       std::vector<double>* frameSeconds = nullptr) {
  auto engine = std::make_unique<engine::Engine>();
  engine::Screen::Of(*engine).SetSize({540, 960});
  if (!house::SetUpGame(*engine, {data, profile, false, std::nullopt})) return nullptr;
  // Up to and with the first frame of gameplay, where the scene's components start (and the
  // navigation mesh is built or taken from the cache).
  bool entered = false;
  while (!entered) {
    if (engine->time().unscaledTime > 60.0) return nullptr;
    entered = engine->activeScene().buildIndex() == kGameplay;
    auto start = std::chrono::steady_clock::now();
    engine->Frame(kFrame);
    if (frameSeconds)
      frameSeconds->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return engine;
}

// Median seconds of one frame over `rounds` batches of `frames` frames (kept out of line, so an
// instruction count can be taken of it alone: valgrind --tool=callgrind --toggle-collect=*MedianFrameSeconds*).
[[gnu::noinline]] double MedianFrameSeconds(engine::Engine& engine, int rounds, int frames) {
  std::vector<double> batches;
  for (int r = 0; r < rounds; ++r) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    batches.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames);
  }
  std::nth_element(batches.begin(), batches.begin() + rounds / 2, batches.end());
  return batches[size_t(rounds / 2)];
}

struct QuietLog {
  QuietLog() { engine::Log::SetMinimumLevel(engine::LogLevel::Error); }
  ~QuietLog() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
};

void BM_IdleGameplayFrame(benchmark::State& state) {
  QuietLog quiet;
  Scratch profile("idle");
  auto engine = Launch(ShippedData(), profile.path());
  if (!engine) return state.SkipWithError("the game did not reach gameplay");
  engine->RunSeconds(kSettleSeconds, kFrame);
  // The figure comes from the frames right after settling, the same ones every run.
  const double frame = MedianFrameSeconds(*engine, 9, 200);
  for (auto _ : state) engine->Frame(kFrame);
  state.counters["frame_us"] = frame * 1e6;
  state.counters["x_realtime"] = kFrame / frame;  // the target: at least 1000
  engine->Quit();
}
BENCHMARK(BM_IdleGameplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_ScaledGameplayFrame(benchmark::State& state) {
  QuietLog quiet;
  const int count = int(state.range(0));
  Scratch data("scaled-data");
  fs::remove(data.path());
  WriteScaledData(data.path(), count);
  auto measure = [](const fs::path& dataDir, const std::string& name) {
    Scratch profile(name);
    auto engine = Launch(dataDir, profile.path());
    if (!engine) return -1.0;
    engine->RunSeconds(kSettleSeconds, kFrame);
    double frame = MedianFrameSeconds(*engine, 9, 100);
    engine->Quit();
    return frame;
  };
  double shipped = 0, scaled = 0;
  for (auto _ : state) {
    shipped = measure(ShippedData(), "shipped");
    scaled = measure(data.path(), "scaled");
  }
  if (shipped <= 0 || scaled <= 0) return state.SkipWithError("the game did not reach gameplay");
  state.counters["shipped_us"] = shipped * 1e6;
  state.counters["scaled_us"] = scaled * 1e6;
  state.counters["ratio"] = scaled / shipped;  // the target: within 4 at 16
}
BENCHMARK(BM_ScaledGameplayFrame)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartUpWarm(benchmark::State& state) {
  QuietLog quiet;
  Scratch profile("start-up");
  auto cold = std::chrono::steady_clock::now();
  Launch(ShippedData(), profile.path()).reset();  // fills the profile's caches
  const double coldTotal = std::chrono::duration<double>(std::chrono::steady_clock::now() - cold).count();
  double total = 0, longest = 0, work = 0;
  size_t frames = 0;
  for (auto _ : state) {
    // A first launch again, with what the earlier run left in the profile besides the preferences.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::remove(profile.path() / name);
    std::vector<double> times;
    auto start = std::chrono::steady_clock::now();
    auto engine = Launch(ShippedData(), profile.path(), &times);
    total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!engine || times.empty()) return state.SkipWithError("the game did not reach gameplay");
    state.PauseTiming();
    // The boot's and the splash's waits are frames where nothing loads: the launch's median frame
    // stands for each of them, and what the launch costs beyond them is its work.
    frames = times.size();
    longest = *std::max_element(times.begin(), times.end());
    std::nth_element(times.begin(), times.begin() + long(frames / 2), times.end());
    work = total - double(frames) * times[frames / 2];
    engine->Quit();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["cold_total_ms"] = coldTotal * 1e3;
  state.counters["total_ms"] = total * 1e3;
  state.counters["frames"] = double(frames);
  state.counters["longest_frame_ms"] = longest * 1e3;
  state.counters["work_ms"] = work * 1e3;
  state.counters["work_vs_50ms"] = work / 0.050;  // the target: at most 1
}
BENCHMARK(BM_StartUpWarm)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
