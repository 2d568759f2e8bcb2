#pragma once
// Where UI objects sit on the screen. The layout and drawing passes walk down
// a canvas tree with ChildNode; a single element's place is found by walking
// up with ResolveNode. Both use the same rules:
//   a root canvas covers the screen (its safe area with a SafeArea);
//   an element with a SafeArea covers the safe area;
//   an element with a RectTransform sits in its parent's rect by its anchors;
//   an object without one covers its parent's rect;
//   a transform scale other than one scales the element about its pivot.

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/input/rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class ContentSizeFitter;
class GameObject;
class Graphic;
class GraphicRaycaster;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class RectTransform;
class SafeArea;
class Screen;
class UIComponent;

// Tells UI components from others by their dynamic type, remembering the
// answer per type (a full cast per component is the slow part of a UI pass).
class UITypeCache {
 public:
  UIComponent* AsUI(Component* component);

 private:
  std::vector<std::pair<const std::type_info*, bool>> known_;
};

// One object's frame.
struct UINode {
  Rect local;                   // its rect in its own frame (pixels before the ancestors' scales)
  Vec2 offset;                  // frame to screen: screen = offset + point * scale
  Vec2 scale{1, 1};
  float scaleFactor = 1.0f;     // pixels per canvas unit (the root canvas's scaler)

  Vec2 ToScreen(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
  Vec2 FromScreen(Vec2 s) const { return {(s.x - offset.x) / scale.x, (s.y - offset.y) / scale.y}; }
  Rect ScreenRect() const { return Rect::FromMinMax(ToScreen(local.min()), ToScreen(local.max())).Normalized(); }
};

// The UI components of one object, sorted by role (components being destroyed left out).
struct UIParts {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  SafeArea* safeArea = nullptr;
  RectMask2D* mask = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  LayoutElement* layoutElement = nullptr;
  ContentSizeFitter* fitter = nullptr;
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;

  static UIParts Of(const GameObject& object);
  // Refills from `object`, keeping the vectors' storage.
  void Collect(const GameObject& object, UITypeCache* types = nullptr);
};

// The node of a root canvas's object.
UINode RootCanvasNode(const Canvas& canvas, const UIParts& parts, const Screen& screen);
// The node of `child` (described by `parts`) inside its parent's node.
UINode ChildNode(const UINode& parent, const GameObject& child, const UIParts& parts, const Screen& screen);
// The node of any object, from its current layout (no canvas above: measured against the screen).
UINode ResolveNode(const GameObject& object);
// The node the object's parent gives it (what ChildNode starts from).
UINode ResolveParentNode(const GameObject& object);

}  // namespace engine
