// Frame time of the window with the shipped house: the furnished house (furniture-library models, the home
// lighting) against the box house (the scene's primitives under the plain lighting), from the player's view at
// the start of day 1 and from a view over the kitchen table that sees most of the ground floor. Needs a display
// and the furniture library; run under Mesa's software renderer:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 540x960x24" build/bench/bench_house
// The furnished house should stay within 1.5x of the box house per frame. On the 15-core build machine
// (heavily loaded): player's view 38.1 ms against 28.0 (1.36x), overview 79.7 ms against 60.9 (1.31x);
// before the static batch and the 128-pixel textures the overview was 87.0 against 45.0 (1.93x).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "app/home_look.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/render/static_batch.h"
#include "engine/render/window.h"
#include "engine/render/window_events.h"
#include "engine/render/window_renderer.h"
#include "engine/world/camera.h"

namespace {

namespace fs = std::filesystem;

void BM_HouseFrame(benchmark::State& state) {
  const bool furnished = state.range(0) != 0;
  const bool overview = state.range(1) != 0;
  if (!engine::DisplayAvailable()) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  if (furnished && !fs::is_directory(house::kDefaultFurnitureDir)) {
    state.SkipWithError("sweethome3d-furniture is not installed");
    return;
  }
  auto window = engine::Window::Open({.title = "bench", .width = 540, .height = 960});
  if (!window) {
    state.SkipWithError("the window did not open");
    return;
  }
  // One profile for every run, so the furnished runs after the first read converted models from the cache.
  const fs::path profile = fs::temp_directory_path() / ("house-bench-" + std::to_string(::getuid()));
  fs::create_directories(profile);
  {
    engine::Engine engine;
    engine::Screen::Of(engine).SetSize({540, 960});
    if (!house::SetUpGame(engine, {fs::path(HOUSE_SOURCE_DIR) / "data", profile / "run", false, {}})) {
      state.SkipWithError("the game did not set up");
      return;
    }
    // Into the house the way a first launch goes, without drawing.
    for (int i = 0; i < 60 * 30 && engine.activeScene().buildIndex() != 3; ++i) engine.Frame(1.0f / 60.0f);
    fs::remove_all(profile / "run");  // the next run is a first launch again
    engine::WindowRendererSettings settings;
    settings.spriteFolder = fs::path(HOUSE_SOURCE_DIR) / "data" / "sprites";
    if (furnished) {
      settings.furnitureFolder = house::kDefaultFurnitureDir;
      settings.modelCacheFolder = profile / "cache";
      settings.lighting = house::HomeLighting();
    }
    auto& renderer = engine.AddSystem<engine::WindowRenderer>(engine, *window, settings);
    if (!renderer.ready()) {
      state.SkipWithError("the renderer did not start");
      return;
    }
    if (overview) {
      engine::GameObject& view = engine.CreateObject("BenchView");
      view.transform().SetPosition({1.0f, 2.3f, 1.0f});
      view.transform().SetRotation(engine::Quat::Euler(20, 40, 0));
      auto& camera = view.AddComponent<engine::Camera>();
      camera.depth = 0.5f;
      camera.cullingMask = ~(1u << 5);
    }
    engine::WindowEvents events(engine, *window);
    // Models loaded and uploaded, Start run, the furniture at rest merged into the static batch.
    for (int i = 0; i < engine::StaticModelBatch::kSettlePasses + 3; ++i) engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
      events.Pump();
      engine.Frame(1.0f / 60.0f);
    }
    state.counters["meshes"] = renderer.lastFrame().meshes;
    state.counters["models"] = renderer.lastFrame().models;
    state.counters["batched"] = renderer.lastFrame().modelsBatched;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  }
}
BENCHMARK(BM_HouseFrame)
    ->ArgNames({"furnished", "overview"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
