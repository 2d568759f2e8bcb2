#pragma once
// RectTransform: where a UI element sits inside its parent's rect. Sizes and
// offsets are canvas units; the canvas's scale factor turns them into pixels.
//   anchorMin/anchorMax  fractions of the parent rect (0,0 lower left .. 1,1 upper right)
//   pivot                the element's own reference point, fractions of its rect
//   sizeDelta            size beyond the anchors' span (the size itself when the anchors meet)
//   anchoredPosition     the pivot's offset from the anchors' reference point
// The object's Transform adds its local scale (about the pivot) and, for the
// renderer only, its rotation; its position is not used by the UI: move
// elements through anchoredPosition or SetScreenPosition.
//
// Besides: SafeArea (the element covers the screen's safe area) and
// RectMask2D (clips the element's descendants to its rect).

#include "engine/input/rect.h"
#include "engine/ui/ui_component.h"

namespace engine {

class GameObject;

class RectTransform : public UIComponent {
 public:
  static RectTransform& Of(GameObject& object);  // get or add
  static void Describe(FieldSet<RectTransform>& f);  // scene-file fields

  // Layout in the parent rect.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition;

  // Presets.
  void StretchToParent();                        // anchors 0..1, no offsets: the parent's rect
  void SetAnchors(Vec2 anchor);                  // both anchors at one point of the parent
  void SetSizeWithCurrentAnchors(Vec2 size);     // canvas units

  // The rect inside a parent rect, both in pixels (scaleFactor: pixels per canvas unit).
  Rect RectInParent(const Rect& parent, float scaleFactor) const;

  // On screen, with the current layout (pixels, origin bottom left).
  Rect screenRect() const;
  Vec2 screenPosition() const;                   // the pivot
  void SetScreenPosition(Vec2 screenPoint);      // moves anchoredPosition so that the pivot lands there
  // In canvas units, relative to the pivot (x, y the lower-left corner).
  Rect rect() const;
  float pixelsPerUnit() const;                   // canvas scale factor times the transform scales

  UIRole uiRole() const override { return UIRole::RectTransform; }
  HOUSE_COMPONENT(RectTransform)
};

// Makes its element cover the screen's safe area, whatever its anchors say.
// Put it on the container inside a canvas that panels go into (or on the canvas itself).
class SafeArea : public UIComponent {
 public:
  UIRole uiRole() const override { return UIRole::SafeArea; }
  HOUSE_COMPONENT(SafeArea)
};

// Clips the drawing and hit testing of its element's descendants to its rect.
class RectMask2D : public UIComponent {
 public:
  UIRole uiRole() const override { return UIRole::RectMask; }
  HOUSE_COMPONENT(RectMask2D)
};

}  // namespace engine
