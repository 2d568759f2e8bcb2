/*
 * Shows the current frame rate in a text label, and builds a small panel of buttons that switch
 * two lists of game objects on and off. The counter recomputes its number from the frame time on
 * each update. The panel is created once in Start, where each button gets a press handler bound to
 * one list and one target state; from then on those handlers do the work.
 */
#include "game/core/diagnostic_overlays.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Game {

// --- FPSSettings

void FPSSettings::Describe(engine::FieldSet<FPSSettings>& f) {
  f.Field("fpsTxt", &FPSSettings::fpsTxt);
}

int FPSSettings::FrameRateOf(float unscaledDeltaTime) {
  if (!(unscaledDeltaTime > 0.0f)) return 0;  // also NaN
  constexpr double kCeiling = 1e6;            // keeps the conversion in range for tiny frame times
  // Rounds down: a frame of 0.016 s gives about 62.5, shown as 62.
  return static_cast<int>(std::min(kCeiling, std::floor(1.0 / double(unscaledDeltaTime))));
}

void FPSSettings::Update() {
  avgFrameRate = FrameRateOf(time().unscaledDeltaTime);
  // A frame longer than one second also rounds down to 0 and ends here, leaving the last positive
  // rate on the label.
  if (avgFrameRate <= 0) return;
  if (engine::Text* text = fpsTxt.get()) text->text = fmt::format("{} FPS", avgFrameRate);
}

// --- test_performance

namespace {
constexpr float kPanelSize = 300.0f;
constexpr engine::Vec2 kButtonSize{120.0f, 50.0f};
constexpr float kButtonX = 20.0f;
constexpr int kOverlayOrder = 1000;  // above the game's canvases
}  // namespace

void test_performance::Describe(engine::FieldSet<test_performance>& f) {
  f.Field("hideParticles", &test_performance::hideParticles);
  f.Field("characters", &test_performance::characters);
}

void test_performance::Start() {
  // Read once, so a later change of resolution does not move the panel.
  const engine::Vec2 screen = engine::Screen::Of(engine()).size();

  engine::GameObject& root = engine().CreateObject("PerformancePanel", &transform());
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kOverlayOrder;
  canvas.scaler.mode = engine::CanvasScaleMode::ConstantPixelSize;  // canvas units are pixels
  canvas.scaler.constantScaleFactor = 1.0f;
  root.AddComponent<engine::GraphicRaycaster>();

  // Screen pixels count from the bottom left: the panel's top edge is height / 2 + 100 up.
  engine::GameObject& panel = engine().CreateObject("Panel", &root.transform());
  auto& rect = panel.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
  rect.pivot = {0.0f, 1.0f};
  rect.sizeDelta = {kPanelSize, kPanelSize};
  // On a 1920 x 1080 screen this corner lands at (810, 640), and the panel hangs down from it to y
  // 340.
  rect.anchoredPosition = {screen.x / 2 - 150.0f, screen.y / 2 + 100.0f};
  panel.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};

  AddButton(panel, "Hide 1", 20.0f, hideParticles, false);
  AddButton(panel, "Show 2", 90.0f, hideParticles, true);
  AddButton(panel, "Hide Characters", 160.0f, characters, false);
  AddButton(panel, "Show  Characters", 230.0f, characters, true);
}

void test_performance::AddButton(engine::GameObject& panel, std::string_view label, float y,
                                 std::vector<engine::Ref<engine::GameObject>>& targets, bool active) {
  engine::GameObject& object = engine().CreateObject(std::string(label), &panel.transform());
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
  rect.pivot = {0.0f, 1.0f};
  rect.sizeDelta = kButtonSize;
  // Negated because y grows upward from the panel's top edge; the lowest button, at 230, ends 280
  // down.
  rect.anchoredPosition = {kButtonX, -y};
  object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<engine::Button>();
  // The list is captured by reference, so a press acts on its contents at that moment. Callers
  // must pass a list that lives as long as the handler, as the member vectors do.
  ListenWhileAlive(button.onClick, [&targets, active] { SetAllActive(targets, active); });
  buttons_.emplace_back(&button);

  engine::GameObject& caption = engine().CreateObject("Text", &object.transform());
  caption.AddComponent<engine::RectTransform>().StretchToParent();
  auto& text = caption.AddComponent<engine::Text>();
  text.text = std::string(label);
  text.fontSize = 20.0f;
  text.color = engine::Color::Black();
  text.alignment = engine::TextAnchor::MiddleCenter;
  // Keeps the caption, which covers the whole button, from taking the presses meant for it.
  text.raycastTarget = false;
}

// Matches the object name that AddButton set from the label, exactly, including the two spaces in
// "Show  Characters".
engine::Button* test_performance::FindButton(std::string_view label) const {
  for (const auto& ref : buttons_)
    if (engine::Button* button = ref.get(); button && button->gameObject().name() == label) return button;
  return nullptr;
}

void test_performance::SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& ref : objects)
    engine::SetActive(ref, active);
}

}  // namespace Game
