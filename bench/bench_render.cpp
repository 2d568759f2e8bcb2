// Frame time of the window: 1,000 lit boxes and a HUD of 50 UI elements
// (images, bars and texts), drawn and shown every frame. Needs a display; run
// under Mesa's software renderer with `xvfb-run -a build/bench/bench_render`.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/window.h"
#include "engine/render/window_events.h"
#include "engine/render/window_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/world/camera.h"
#include "engine/world/light.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/render_world.h"

namespace {

// With 1,000 boxes this makes 25 rows.
constexpr int kBoxesPerRow = 40;
constexpr int kHudElements = 50;

// Creates the camera, one light and a grid of boxes with varied turns and colours. A count of 0
// still gives the camera and the light, which the HUD-only run relies on.
void BuildBoxes(engine::Engine& engine, int count) {
  engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 14, -22});
  cameraObject.transform().LookAt({0, 0, 8});
  cameraObject.AddComponent<engine::Camera>();
  engine.CreateObject("Sun").AddComponent<engine::Light>().transform().SetEulerAngles({50, -30, 0});
  for (int i = 0; i < count; ++i) {
    engine::GameObject& box = engine.CreateObject("Box");
    // The remainder is the column and the quotient the row: box 85 is column 5 of row 2, so x = 5
    // - 20 = -15 and z = 2.
    box.transform().SetPosition({float(i % kBoxesPerRow) - kBoxesPerRow * 0.5f, 0.5f, float(i / kBoxesPerRow)});
    box.transform().SetEulerAngles({0, float(i * 7 % 90), 0});
    box.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    auto& renderer = box.AddComponent<engine::MeshRenderer>();
    // Red has 7 steps and blue 5, so the colours repeat only after 35 boxes.
    renderer.material().color = {0.3f + 0.7f * float(i % 7) / 7, 0.4f, 0.3f + 0.7f * float(i % 5) / 5, 1};
    renderer.outline.enabled = i == count / 2;  // one aimed-at object
  }
}

void BuildHud(engine::Engine& engine, int count) {
  engine::GameObject& canvasObject = engine.CreateObject("Hud");
  canvasObject.AddComponent<engine::Canvas>();
  for (int i = 0; i < count; ++i) {
    engine::GameObject& element = engine.CreateObject("element" + std::to_string(i), &canvasObject.transform());
    auto& rect = engine::RectTransform::Of(element);
    rect.SetAnchors({0, 1});
    rect.pivot = {0, 1};
    rect.sizeDelta = {200, 70};
    // Five columns 210 apart, with rows going down by 80: element 7 is column 2 of row 1, at (440,
    // -100).
    rect.anchoredPosition = {20.0f + float(i % 5) * 210, -20.0f - float(i / 5) * 80};
    if (i % 2 == 0) {
      auto& image = element.AddComponent<engine::Image>();
      image.color = {0.2f, 0.5f, 0.9f, 0.8f};
      // Only even i get here. Element 12 has a sprite and is Filled, element 4 has a sprite and is
      // Simple, and element 2 has an empty sprite name and is Simple.
      image.sprite = i % 4 == 0 ? "icon_" + std::to_string(i) : "";
      image.type = i % 6 == 0 ? engine::ImageType::Filled : engine::ImageType::Simple;
      image.fillAmount = 0.6f;
    } else {
      auto& text = element.AddComponent<engine::Text>();
      text.text = "Score <b>" + std::to_string(i * 10) + "</b>";
      text.fontSize = 36;
    }
  }
}

// Opens the window, builds the scene and draws one frame before timing starts. SkipWithError only
// marks the run as failed, so each failed step also has to return.
void BM_WindowFrame(benchmark::State& state) {
  if (!engine::DisplayAvailable()) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  auto window = engine::Window::Open({.title = "bench", .width = 540, .height = 960});
  if (!window) {
    state.SkipWithError("the window did not open");
    return;
  }
  {
    // This inner scope ends the event pump and the engine, with its renderer, before the window
    // they were given goes away.
    engine::Engine engine;
    engine::SetScreenSize(engine, 540, 960);
    engine::UIEventSystem::Of(engine);
    BuildBoxes(engine, int(state.range(0)));
    BuildHud(engine, int(state.range(1)));
    auto& renderer = engine.AddSystem<engine::WindowRenderer>(engine, *window);
    if (!renderer.ready()) {
      state.SkipWithError("the renderer did not start");
      return;
    }
    engine::WindowEvents events(engine, *window);
    engine.Frame(1.0f / 60.0f);  // first frame: Start, uploads
    for (auto _ : state) {
      events.Pump();
      engine.Frame(1.0f / 60.0f);
    }
    // Both counts come from the last frame drawn and show whether the scene was really on screen.
    state.counters["meshes"] = renderer.lastFrame().meshes;
    state.counters["uiItems"] = renderer.lastFrame().uiItems;
    // kIsRate divides the iteration count by the elapsed time, which gives frames per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  }
}
// The three argument pairs time boxes with HUD, HUD alone and boxes alone, so the share of each
// can be told apart. Real time is used because waiting on the display or on other threads does not
// count as this thread's CPU time.
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"boxes", "hud"})
    ->Args({1000, kHudElements})
    ->Args({0, kHudElements})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
