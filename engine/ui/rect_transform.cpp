/*
 * Converts between a RectTransform's anchors and offsets, in canvas units, and rects in pixels.
 * RectInParent does the forward calculation from a given parent rect; the screen queries resolve
 * the element's node in the UI tree, while the setters resolve the parent's and work backwards to
 * sizeDelta or anchoredPosition. Both setters depend on the anchors, so set these first.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
  return object.AddComponent<RectTransform>();
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::SetAnchors(Vec2 anchor) { anchorMin = anchorMax = anchor; }

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
  // sizeDelta is what the size exceeds the anchors' span by; the span needs the parent's size.
  UINode parent = ResolveParentNode(gameObject());
  // Falls back to 1 so that a scale factor of zero can't cause a division by zero.
  float sf = parent.scaleFactor > 0 ? parent.scaleFactor : 1.0f;
  Vec2 span{(anchorMax.x - anchorMin.x) * parent.local.width / sf,
            (anchorMax.y - anchorMin.y) * parent.local.height / sf};
  // With anchors 0..1 in a parent 1000 pixels wide at scale 2 the span is 500 units, so a width of
  // 400 stores -100.
  sizeDelta = size - span;
}

Rect RectTransform::RectInParent(const Rect& parent, float scaleFactor) const {
  Vec2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  Vec2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  Vec2 size{hi.x - lo.x + sizeDelta.x * scaleFactor, hi.y - lo.y + sizeDelta.y * scaleFactor};
  // The pivot is placed first and the rect built around it, so a change of sizeDelta grows the
  // element about its pivot.
  Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x * scaleFactor,
               lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y * scaleFactor};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::screenRect() const { return ResolveNode(gameObject()).ScreenRect(); }

Vec2 RectTransform::screenPosition() const {
  UINode node = ResolveNode(gameObject());
  return node.ToScreen({node.local.x + node.local.width * pivot.x, node.local.y + node.local.height * pivot.y});
}

// Solves RectInParent for anchoredPosition: the target is brought into the parent's space, and the
// pivot's place at zero offset is subtracted.
void RectTransform::SetScreenPosition(Vec2 screenPoint) {
  UINode parent = ResolveParentNode(gameObject());
  float sf = parent.scaleFactor > 0 ? parent.scaleFactor : 1.0f;
  Vec2 target = parent.FromScreen(screenPoint);
  const Rect& pr = parent.local;
  Vec2 lo{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  Vec2 hi{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  Vec2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  anchoredPosition = (target - reference) / sf;
}

float RectTransform::pixelsPerUnit() const {
  UINode node = ResolveNode(gameObject());
  // Only the x scale is read, so under uneven scaling the result holds for widths.
  return node.scaleFactor * node.scale.x;
}

// Uses the size before transform scaling: 200 x 100 units with pivot (0.5, 0) gives x -100, y 0.
Rect RectTransform::rect() const {
  UINode node = ResolveNode(gameObject());
  float sf = node.scaleFactor > 0 ? node.scaleFactor : 1.0f;
  Vec2 size = node.local.size() / sf;
  return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

}  // namespace engine
