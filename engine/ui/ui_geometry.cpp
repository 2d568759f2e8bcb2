/*
 * Computes an object's frame: a rect plus the offset and scale that map it to screen pixels.
 * Collect sorts an object's components by role, RootCanvasNode starts a chain from the screen, and
 * ChildNode derives one level from its parent's finished node. ResolveNode and ResolveParentNode
 * rebuild that chain from the transform hierarchy on each call and cache nothing, so their cost
 * grows with depth. A pass that walks downwards should hand each node on to ChildNode instead.
 */
#include "engine/ui/ui_geometry.h"

#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

const Screen& ScreenOf(const GameObject& object) {
  if (const Screen* screen = object.engine().GetSystem<Screen>()) return *screen;
  static const Screen kDefaultScreen;  // before any window or UI system exists
  return kDefaultScreen;
}

// The z scale is ignored because the frames are flat.
bool IsUnitScale(Vec3 s) { return s.x == 1.0f && s.y == 1.0f; }

}  // namespace

// Searches by type_info address. A type that had two such objects would merely get a second entry
// with the same answer. The component must not be null, since typeid would throw.
UIComponent* UITypeCache::AsUI(Component* component) {
  const std::type_info* type = &typeid(*component);
  for (const auto& [known, isUI] : known_)
    if (known == type) return isUI ? static_cast<UIComponent*>(component) : nullptr;
  UIComponent* ui = dynamic_cast<UIComponent*>(component);
  // A negative answer is stored too, so types outside the UI also pay for the cast once.
  known_.emplace_back(type, ui != nullptr);
  return ui;
}

// For single roles the first component wins; canvas groups and graphics are kept in component
// order. Disabled components are included, so callers check enabled() themselves.
void UIParts::Collect(const GameObject& object, UITypeCache* types) {
  // Every pointer is reset first, because one UIParts is reused for several objects and a stale
  // role would leak into the next.
  rect = nullptr;
  canvas = nullptr;
  raycaster = nullptr;
  safeArea = nullptr;
  mask = nullptr;
  layoutGroup = nullptr;
  layoutElement = nullptr;
  fitter = nullptr;
  groups.clear();
  graphics.clear();
  for (const auto& c : object.components()) {
    if (c->isDestroying()) continue;
    UIComponent* ui = types ? types->AsUI(c.get()) : dynamic_cast<UIComponent*>(c.get());
    if (!ui) continue;
    // The casts below are unchecked: uiRole() must agree with the component's real class.
    switch (ui->uiRole()) {
      case UIRole::RectTransform: if (!rect) rect = static_cast<RectTransform*>(ui); break;
      case UIRole::Canvas: if (!canvas) canvas = static_cast<Canvas*>(ui); break;
      case UIRole::GraphicRaycaster: if (!raycaster) raycaster = static_cast<GraphicRaycaster*>(ui); break;
      case UIRole::SafeArea: if (!safeArea) safeArea = static_cast<SafeArea*>(ui); break;
      case UIRole::RectMask: if (!mask) mask = static_cast<RectMask2D*>(ui); break;
      case UIRole::LayoutGroup: if (!layoutGroup) layoutGroup = static_cast<LayoutGroup*>(ui); break;
      case UIRole::LayoutElement: if (!layoutElement) layoutElement = static_cast<LayoutElement*>(ui); break;
      case UIRole::ContentSizeFitter: if (!fitter) fitter = static_cast<ContentSizeFitter*>(ui); break;
      case UIRole::CanvasGroup: groups.push_back(static_cast<CanvasGroup*>(ui)); break;
      case UIRole::Graphic: graphics.push_back(static_cast<Graphic*>(ui)); break;
      case UIRole::Other: break;
    }
  }
}

UIParts UIParts::Of(const GameObject& object) {
  UIParts parts;
  parts.Collect(object);
  return parts;
}

UINode RootCanvasNode(const Canvas& canvas, const UIParts& parts, const Screen& screen) {
  UINode node;
  // Offset and scale keep their defaults of zero and one, so points in a root frame are screen
  // pixels.
  node.local = (parts.safeArea && parts.safeArea->enabled()) ? screen.safeArea() : screen.rect();
  // Uses the full screen size even when the rect is the safe area.
  node.scaleFactor = canvas.scaler.ScaleFactorFor(screen.size());
  return node;
}

UINode ChildNode(const UINode& parent, const GameObject& child, const UIParts& parts, const Screen& screen) {
  // Copying the parent carries its offset, scale and scale factor down; an unscaled child changes
  // only the rect.
  UINode node = parent;
  if (parts.safeArea && parts.safeArea->enabled()) {
    Rect area = screen.safeArea();
    // The safe area is in screen pixels, so it is taken back through the parent's mapping.
    // Normalized restores the corner order when a negative scale swaps it.
    node.local = Rect::FromMinMax(parent.FromScreen(area.min()), parent.FromScreen(area.max())).Normalized();
  } else if (parts.rect) {
    node.local = parts.rect->RectInParent(parent.local, parent.scaleFactor);
  } else {
    node.local = parent.local;
  }
  Vec3 s = child.transform().localScale();
  if (!IsUnitScale(s)) {
    Vec2 pivot = parts.rect ? parts.rect->pivot : Vec2{0.5f, 0.5f};
    // Example with an unscaled parent at offset 0: x 100, width 200 and pivot 0.5 give p.x = 200.
    // A scale of 0.5 makes the offset 100, so the pivot still maps to 200 while the left edge
    // moves from 100 to 150.
    Vec2 p{node.local.x + node.local.width * pivot.x, node.local.y + node.local.height * pivot.y};
    // Scaling about the pivot, then the parent's mapping.
    node.offset = {parent.offset.x + p.x * parent.scale.x * (1 - s.x),
                   parent.offset.y + p.y * parent.scale.y * (1 - s.y)};
    node.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  }
  return node;
}

UINode ResolveParentNode(const GameObject& object) {
  // The chain from the topmost ancestor down to the parent.
  std::vector<const GameObject*> chain;
  // The parent ends up at index 0 and the topmost ancestor last.
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) chain.push_back(&t->gameObject());
  const Screen& screen = ScreenOf(object);
  // The root is the topmost enabled canvas; objects above it do not count.
  size_t rootIndex = chain.size();
  // There is no break on purpose: a later match is higher up and replaces the earlier one.
  for (size_t i = 0; i < chain.size(); ++i)
    if (auto* canvas = chain[i]->GetComponent<Canvas>(); canvas && canvas->enabled()) rootIndex = i;
  UINode node;
  node.local = screen.rect();
  if (rootIndex == chain.size()) return node;  // no canvas above: measured against the screen
  UIParts parts;
  parts.Collect(*chain[rootIndex]);
  node = RootCanvasNode(*parts.canvas, parts, screen);
  // Runs from just below the root down to index 0 without wrapping the unsigned counter; rootIndex
  // 2 visits 1, then 0. If the parent is itself the root, nothing runs.
  for (size_t i = rootIndex; i-- > 0;) {
    parts.Collect(*chain[i]);
    node = ChildNode(node, *chain[i], parts, screen);
  }
  return node;
}

UINode ResolveNode(const GameObject& object) {
  UIParts parts;
  parts.Collect(object);
  // A nested canvas fails this test and is placed like an ordinary child.
  if (parts.canvas && parts.canvas->enabled() && parts.canvas->isRootCanvas())
    return RootCanvasNode(*parts.canvas, parts, ScreenOf(object));
  return ChildNode(ResolveParentNode(object), object, parts, ScreenOf(object));
}

}  // namespace engine
