#pragma once
// Small builders for UI tests: canvases, elements placed by pixel rects (the
// default screen is 1080x1920 and the default scaler gives one pixel per
// canvas unit), touches, and a component that records the pointer events it gets.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "Rect{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

namespace engine::test {

constexpr float kFrame = 1.0f / 60.0f;

// Writes "name:event" for every pointer event it receives.
class PointerRecorder : public UIComponent,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
 public:
  explicit PointerRecorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }

 private:
  void Note(const char* what) { log_.push_back(name() + ":" + what); }
  std::vector<std::string>& log_;
};

class UITest : public ::testing::Test {
 public:  // open, so that table cases can build with it
  Engine engine;

  // A root canvas with a raycaster.
  Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0,
                     CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay, bool raycaster = true) {
    GameObject& o = engine.CreateObject(name);
    auto& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.renderMode = mode;
    if (raycaster) o.AddComponent<GraphicRaycaster>();
    return canvas;
  }

  // An element whose rect is `r` in its parent's rect (lower-left anchored, pixels = canvas units).
  GameObject& MakeElement(const std::string& name, GameObject& parent, Rect r) {
    GameObject& o = engine.CreateObject(name, &parent.transform());
    auto& rect = o.AddComponent<RectTransform>();
    Place(rect, r);
    return o;
  }
  static void Place(RectTransform& rect, Rect r) {
    rect.SetAnchors({0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = {r.x, r.y};
    rect.sizeDelta = {r.width, r.height};
  }
  Image& MakeImage(const std::string& name, GameObject& parent, Rect r) {
    return MakeElement(name, parent, r).AddComponent<Image>();
  }
  Button& MakeButton(const std::string& name, GameObject& parent, Rect r) {
    GameObject& o = MakeElement(name, parent, r);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }

  // Input.
  Input& input() { return Input::Of(engine); }
  UIEventSystem& events() { return UIEventSystem::Of(engine); }
  void Frame(int n = 1) { engine.RunFrames(n, kFrame); }
  void Touch(int id, TouchPhase phase, Vec2 at) { input().QueueTouch(id, phase, at); }
  // Down in one frame, up in the next.
  void Tap(Vec2 at, int id = 0) {
    Touch(id, TouchPhase::Began, at);
    Frame();
    Touch(id, TouchPhase::Ended, at);
    Frame();
  }
};

}  // namespace engine::test
