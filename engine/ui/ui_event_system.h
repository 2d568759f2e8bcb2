#pragma once
// UIEventSystem: lays out the UI and routes pointer events to it. Each frame,
// in BeginFrame (right after Input has sampled): layout groups place their
// children, the model is flattened (UIDrawList), and every touch is hit-tested
// (canvases by order, topmost first; canvas groups, raycast targets,
// active-in-hierarchy and draw order honoured) and turned into events:
//   down      to the nearest IPointerDownHandler of the hit (else the nearest
//             click handler becomes the press receiver)
//   enter/exit to the hit and its ancestors as the pointer moves on and off them
//   begin drag, drag, end drag  to the nearest IDragHandler of the press once
//             the pointer has moved dragThreshold pixels; if that is not the
//             press receiver, the press is released without a click
//   up        to the press receiver; then click when the release is over it
// Touch id = pointer id. A touch that starts over the UI is claimed in Input
// (its mouse drag does not turn the view).

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Canvas;
class Input;
class LayoutGroup;
class Screen;
struct PointerEventData;
struct Touch;

class UIEventSystem : public EngineSystem {
 public:
  explicit UIEventSystem(Engine& engine);
  ~UIEventSystem() override;
  static UIEventSystem& Of(Engine& engine);   // get or add (adds Input and Screen first)

  // Settings.
  float dragThreshold = 10.0f;            // pixels a press travels before it becomes a drag

  // Queries.
  bool IsPointerOverUI(int pointerId) const;  // this frame's routing found a UI element under the pointer
  GameObject* HitTest(Vec2 screenPoint);      // the element that stops a pointer there now (fresh layout), or null
  bool IsPointerDown(int pointerId) const;    // a press of that pointer is in progress
  // Presses a control (a Pressable component) as a tap at its centre would: only when it can be
  // pressed and a pointer there reaches it (no panel or overlay covers it). Keys that stand in
  // for on-screen buttons press them this way, so they pass the buttons' own gates.
  bool PressAsPointer(Component& control);

  // The model for drawing: lays out and flattens the UI as it is now (the
  // renderer calls this once per frame). The list lives until the next build.
  const UIDrawList& BuildDrawList();
  const UIDrawList& lastDrawList() const { return list_; }   // the last build (a frame with touches, or later)

  // Canvases (a Canvas registers itself while enabled).
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(const Canvas& canvas);
  std::vector<Canvas*> RootCanvases() const;  // enabled root canvases in hierarchy order
  // Layout groups (a group registers itself while enabled), so that a frame without touches lays
  // out only them and builds no draw list.
  void AddLayoutGroup(LayoutGroup& group);
  void RemoveLayoutGroup(const LayoutGroup& group);

  // Frame.
  void BeginFrame(Engine& engine) override;

 private:
  struct Pointer;
  void Route();
  void RoutePointer(Pointer& pointer, const Touch& touch);
  void Release(Pointer& pointer, PointerEventData* event, bool click);
  void Hover(Pointer& pointer, GameObject* hit, PointerEventData& event);
  Pointer* FindPointer(int id);
  const Pointer* FindPointer(int id) const;
  void ForgetFinishedPointers();
  void ArrangeLayouts();

  // A registry list kept in hierarchy order: sorted again only when an entry came or went or the
  // hierarchy order may have changed (Transform::orderChanges), as sorting walks every entry's path.
  template <typename T>
  struct HierarchyOrdered {
    std::vector<Ref<T>> sorted;
    uint64_t orderSeen = 0;
    bool stale = true;
    const std::vector<Ref<T>>& Of(const std::vector<Ref<T>>& entries);
  };

  Engine& engine_;
  Input& input_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<LayoutGroup>> layoutGroups_;
  mutable HierarchyOrdered<Canvas> canvasOrder_;
  HierarchyOrdered<LayoutGroup> layoutOrder_;
  UIDrawListBuilder builder_;
  UIDrawList list_;
  std::vector<std::unique_ptr<Pointer>> pointers_;   // in the order they first went down
  std::unordered_map<int, Pointer*> pointerById_;     // the same pointers by id
  size_t eventsSent_ = 0;                 // handler calls since the list was built
};

}  // namespace engine
