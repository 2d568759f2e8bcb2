// Hit testing and flattening of a UI of 1,000 images: 40 rows, each a
// horizontal layout group of 25 images, covering the 1080 x 1920 screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

namespace {

using namespace engine;

constexpr int kRows = 40, kColumns = 25;
constexpr float kCellWidth = 1080.0f / kColumns, kCellHeight = 1920.0f / kRows;

struct ThousandElements {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  ThousandElements() {
    GameObject& canvas = engine->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    for (int r = 0; r < kRows; ++r) {
      GameObject& row = engine->CreateObject("Row", &canvas.transform());
      auto& rect = row.AddComponent<RectTransform>();
      rect.anchorMin = {0, float(r) / kRows};
      rect.anchorMax = {1, float(r + 1) / kRows};
      rect.sizeDelta = {0, 0};
      row.AddComponent<HorizontalLayoutGroup>();
      for (int c = 0; c < kColumns; ++c) {
        GameObject& cell = engine->CreateObject("Cell", &row.transform());
        cell.AddComponent<RectTransform>().sizeDelta = {kCellWidth, kCellHeight};
        cell.AddComponent<Image>().sprite = "tile";
      }
    }
    engine->Frame(1.0f / 60.0f);  // first layout
  }
  UIEventSystem& events() { return UIEventSystem::Of(*engine); }
};

// The first image drawn (bottom row, left) lies under every later one in draw
// order: a hit there scans all 1,000 items. The miss scans them all as well.
constexpr Vec2 kFirstDrawn{kCellWidth * 0.5f, kCellHeight * 0.5f};
constexpr Vec2 kMiss{-5, -5};

void BM_UIHitTestBuiltList(benchmark::State& state) {
  ThousandElements ui;
  const UIDrawList& list = ui.events().BuildDrawList();
  Vec2 point = state.range(0) ? kFirstDrawn : kMiss;
  for (auto _ : state) benchmark::DoNotOptimize(HitTest(list, point));
  state.counters["items"] = double(list.items.size());
}
BENCHMARK(BM_UIHitTestBuiltList)->Arg(1)->Arg(0)->ArgName("hit");

void BM_UIBuildDrawList(benchmark::State& state) {
  ThousandElements ui;
  for (auto _ : state) benchmark::DoNotOptimize(&ui.events().BuildDrawList());
}
BENCHMARK(BM_UIBuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_UIHitTestFresh(benchmark::State& state) {
  ThousandElements ui;
  for (auto _ : state) benchmark::DoNotOptimize(ui.events().HitTest(kFirstDrawn));
}
BENCHMARK(BM_UIHitTestFresh)->Unit(benchmark::kMicrosecond);

// A whole engine frame with a finger moving over the UI: input, layout, flattening, routing.
void BM_UIFrameWithMovingTouch(benchmark::State& state) {
  ThousandElements ui;
  Input& input = Input::Of(*ui.engine);
  input.QueueTouch(0, TouchPhase::Began, kFirstDrawn);
  ui.engine->Frame(1.0f / 60.0f);
  float x = 0;
  for (auto _ : state) {
    x = x > 1000 ? 0 : x + 7;
    input.QueueTouch(0, TouchPhase::Moved, {x, 900});
    ui.engine->Frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_UIFrameWithMovingTouch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
