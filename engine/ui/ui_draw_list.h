#pragma once
// UIDrawList: the UI model flattened for drawing and hit testing: every drawn
// element of every canvas, back to front, each with its screen rect, colour
// and what to draw (an Image's sprite and fill, a Text's runs). Layers are the
// canvases that sort on their own, in draw order; items of a layer are
// consecutive, in hierarchy order (children after their parent, later siblings
// on top). Pointers in the list are valid until the scene changes: build a
// fresh list each frame (UIEventSystem::BuildDrawList).

#include <memory>
#include <vector>

#include "engine/input/rect.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Image;
class LayoutGroup;
class Text;

struct UIDrawItem {
  // What.
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;           // set for images
  const Text* text = nullptr;             // set for texts
  GameObject* object = nullptr;

  // Where (screen pixels, origin bottom left; Screen::ScreenToWindow turns them for a window).
  Rect rect;
  bool clipped = false;                   // inside a RectMask2D: draw and hit only within `clip`
  Rect clip;
  float rotationDegrees = 0;              // the transforms' turn about the screen normal (drawing only)
  float scaleFactor = 1;                  // pixels per canvas unit: a text's pixel size is fontSize x this

  // How.
  Color color;                            // the graphic's colour x tint x canvas-group alpha
  Color modulate;                         // tint x alpha: multiplies a text run's own colour

  // Pointers.
  bool raycastable = false;               // a raycast target, not let through by a group, under a raycaster
  size_t layer = 0;                       // index into UIDrawList::layers
};

struct UIDrawLayer {
  const Canvas* canvas = nullptr;         // the canvas that sorts on its own
  bool overlay = true;                    // ScreenSpaceOverlay (drawn above camera canvases)
  int sortingOrder = 0;
  size_t first = 0;                       // its items: items[first, first + count)
  size_t count = 0;
};

struct UIDrawList {
  std::vector<UIDrawLayer> layers;        // back to front
  std::vector<UIDrawItem> items;          // back to front
  void Clear() {
    layers.clear();
    items.clear();
  }
};

// The topmost raycastable item under a screen point, or null.
const UIDrawItem* HitTest(const UIDrawList& list, Vec2 screenPoint);
// Every raycastable item under the point, topmost first.
std::vector<const UIDrawItem*> RaycastAll(const UIDrawList& list, Vec2 screenPoint);

// Lays out (layout groups, content size fitters) and collects the trees of
// `rootCanvases` (given in hierarchy order) into `out`.
class UIDrawListBuilder {
 public:
  UIDrawListBuilder();
  ~UIDrawListBuilder();
  UIDrawListBuilder(const UIDrawListBuilder&) = delete;
  UIDrawListBuilder& operator=(const UIDrawListBuilder&) = delete;

  void Build(Engine& engine, const std::vector<Canvas*>& rootCanvases, UIDrawList& out);

  // The layout alone, as Build does it, for frames that draw and hit-test nothing: `groups` are the
  // drawn layout groups (under an enabled root canvas, no disabled canvas between) in hierarchy
  // order, so a group is sized by the one above it before it places its own children.
  static void ArrangeLayouts(const std::vector<LayoutGroup*>& groups);

 private:
  struct Scratch;
  std::unique_ptr<Scratch> scratch_;       // storage reused between builds
};

}  // namespace engine
