// Input with crowds: a frame with many touches down over a UI (the finger
// lookups, the UI's pointers), and a frame of an input script with many keys
// held and the most touches a script may have. Each should grow with its size,
// not with its square.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// A full-screen button, so that every touch has a press in progress.
std::unique_ptr<Engine> EngineWithButton() {
  auto engine = std::make_unique<Engine>();
  GameObject& canvas = engine->CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<GraphicRaycaster>();
  GameObject& button = engine->CreateObject("Button", &canvas.transform());
  auto& rect = button.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  button.AddComponent<Image>();
  button.AddComponent<Button>();
  UIEventSystem::Of(*engine);
  engine->Frame(kFrame);
  return engine;
}

// Touches resting on the button, each moved every frame (the back end queues them directly, without a cap).
void BM_InputFrameWithTouchesDown(benchmark::State& state) {
  auto engine = EngineWithButton();
  Input& input = Input::Of(*engine);
  const int touches = int(state.range(0));
  for (int id = 0; id < touches; ++id) input.QueueTouch(id, TouchPhase::Began, {float(id % 1000), 500});
  engine->Frame(kFrame);
  float y = 500;
  for (auto _ : state) {
    y = y > 1500 ? 500 : y + 1;
    for (int id = 0; id < touches; ++id) input.QueueTouch(id, TouchPhase::Moved, {float(id % 1000), y});
    engine->Frame(kFrame);
    benchmark::DoNotOptimize(input.FindTouch(touches - 1));
  }
  state.counters["touches"] = double(input.touchCount());
}
BENCHMARK(BM_InputFrameWithTouchesDown)->Arg(10)->Arg(100)->Arg(1000)->Arg(4000)->ArgName("touches")->Unit(benchmark::kMicrosecond);

// A script that holds many keys at once and the most touches it may: a frame of it, with the joystick read.
void BM_InputScriptFrameWithKeysAndHolds(benchmark::State& state) {
  auto engine = EngineWithButton();
  const int keys = int(state.range(0));
  std::string text;
  for (int i = 0; i < keys; ++i) text += "0 key K" + std::to_string(i) + " 100000\n";
  for (int i = 0; i < kMaxScriptTouches; ++i) text += "0 hold 0.5 0.5 100000\n";
  text += "0 key W down\n";
  engine->AddSystem<InputScriptPlayer>(*engine, ParseInputScript(text, "bench.txt"));
  engine->Frame(kFrame);
  engine->Frame(kFrame);
  Input& input = Input::Of(*engine);
  for (auto _ : state) {
    engine->Frame(kFrame);
    benchmark::DoNotOptimize(input.MoveAxis());
    benchmark::DoNotOptimize(input.GetKey("K0"));
  }
  state.counters["touches"] = double(input.touchCount());
  state.counters["keyW"] = input.GetKey("w") ? 1 : 0;
}
BENCHMARK(BM_InputScriptFrameWithKeysAndHolds)->Arg(100)->Arg(10000)->Arg(100000)->ArgName("keys")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
