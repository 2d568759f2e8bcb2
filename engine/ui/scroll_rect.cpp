#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

namespace {

// Content smaller than the view counts as the view's size, grown about the content's pivot.
void GrowToView(float& lo, float& hi, float viewSize, float pivot) {
  float size = hi - lo;
  if (size >= viewSize) return;
  float grow = viewSize - size;
  lo -= grow * pivot;
  hi += grow * (1 - pivot);
}

// How far the content (lo..hi) must move so that it covers the view on one axis.
float ClampOffset(float lo, float hi, float viewLo, float viewHi) {
  float toLo = viewLo - lo;   // < 0: a gap at the low edge; the content moves down
  float toHi = viewHi - hi;   // > 0: a gap at the high edge; the content moves up
  if (toLo < -0.001f) return toLo;
  if (toHi > 0.001f) return toHi;
  return 0.0f;
}

}  // namespace

RectTransform* ScrollRect::ResolveViewport() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = ResolveViewport();
  if (!c || !v) return {};
  Rect cr = c->screenRect(), vr = v->screenRect();
  auto axis = [](float contentLo, float contentSize, float viewLo, float viewSize) {
    float hidden = contentSize - viewSize;
    return hidden > 0.001f ? Clamp01((viewLo - contentLo) / hidden) : 0.0f;
  };
  return {axis(cr.x, cr.width, vr.x, vr.width), axis(cr.y, cr.height, vr.y, vr.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  RectTransform* c = content.get();
  RectTransform* v = ResolveViewport();
  if (!c || !v) return;
  Rect cr = c->screenRect(), vr = v->screenRect();
  // The content's lower-left corner that shows `position`, and the move to get there.
  Vec2 wanted{vr.x - Clamp01(position.x) * std::max(0.0f, cr.width - vr.width),
              vr.y - Clamp01(position.y) * std::max(0.0f, cr.height - vr.height)};
  Vec2 move{horizontal ? wanted.x - cr.x : 0.0f, vertical ? wanted.y - cr.y : 0.0f};
  if (move.x == 0 && move.y == 0) return;
  UINode parent = ResolveParentNode(c->gameObject());
  float sx = parent.scaleFactor * parent.scale.x, sy = parent.scaleFactor * parent.scale.y;
  if (sx != 0 && sy != 0) c->anchoredPosition += Vec2{move.x / sx, move.y / sy};
  onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::MoveContent(Vec2 pixels) {
  RectTransform* c = content.get();
  RectTransform* v = ResolveViewport();
  if (!c || !v) return;
  if (!horizontal) pixels.x = 0;
  if (!vertical) pixels.y = 0;
  Rect cr = c->screenRect(), vr = v->screenRect();
  if (movementType == ScrollMovementType::Clamped) {
    float lx = cr.x + pixels.x, hx = cr.xMax() + pixels.x, ly = cr.y + pixels.y, hy = cr.yMax() + pixels.y;
    GrowToView(lx, hx, vr.width, c->pivot.x);
    GrowToView(ly, hy, vr.height, c->pivot.y);
    if (horizontal) pixels.x += ClampOffset(lx, hx, vr.x, vr.xMax());
    if (vertical) pixels.y += ClampOffset(ly, hy, vr.y, vr.yMax());
  }
  if (std::fabs(pixels.x) < 1e-4f && std::fabs(pixels.y) < 1e-4f) return;
  UINode parent = ResolveParentNode(c->gameObject());
  float sx = parent.scaleFactor * parent.scale.x, sy = parent.scaleFactor * parent.scale.y;
  if (sx == 0 || sy == 0) return;
  c->anchoredPosition += Vec2{pixels.x / sx, pixels.y / sy};
  onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::ScrollBy(Vec2 pixels) { MoveContent(pixels); }

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(PointerEventData& event) { MoveContent(event.delta); }

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
