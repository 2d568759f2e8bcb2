#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <deque>

#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// ---- hit tests ----

namespace {

bool Hits(const UIDrawItem& item, Vec2 p) {
  return item.raycastable && item.rect.Contains(p) && (!item.clipped || item.clip.Contains(p));
}

}  // namespace

const UIDrawItem* HitTest(const UIDrawList& list, Vec2 screenPoint) {
  for (size_t i = list.items.size(); i-- > 0;)
    if (Hits(list.items[i], screenPoint)) return &list.items[i];
  return nullptr;
}

std::vector<const UIDrawItem*> RaycastAll(const UIDrawList& list, Vec2 screenPoint) {
  std::vector<const UIDrawItem*> out;
  for (size_t i = list.items.size(); i-- > 0;)
    if (Hits(list.items[i], screenPoint)) out.push_back(&list.items[i]);
  return out;
}

// ---- building ----

namespace {

// What an element inherits from the elements above it.
struct Inherited {
  UINode node;
  float alpha = 1.0f;
  bool blocks = true;                     // no canvas group above lets pointers through
  bool clipped = false;
  Rect clip;
  bool raycaster = false;                 // the nearest canvas has an enabled raycaster
  bool overlay = true;                    // the root canvas draws as an overlay
  size_t bucket = 0;                      // the layer the element's items go to
  float rotation = 0;
};

// A content size fitter on a layout group: the group's own rect takes the size its children ask
// for, measured against its present size (`children(size)` gives them).
template <typename Children>
void FitGroupToChildren(RectTransform& rect, const ContentSizeFitter& fitter, const LayoutGroup& group,
                        Vec2 parentSize, Children&& children) {
  Vec2 span{(rect.anchorMax.x - rect.anchorMin.x) * parentSize.x, (rect.anchorMax.y - rect.anchorMin.y) * parentSize.y};
  Vec2 current = rect.sizeDelta + span;
  Vec2 preferred = group.PreferredSize(current, children(current));
  if (fitter.horizontalFit == FitMode::PreferredSize) rect.sizeDelta.x = preferred.x - span.x;
  if (fitter.verticalFit == FitMode::PreferredSize) rect.sizeDelta.y = preferred.y - span.y;
}

struct Bucket {
  UIDrawLayer layer;
  size_t sequence = 0;                    // hierarchy order among layers
  std::vector<UIDrawItem> items;
};

}  // namespace

struct UIDrawListBuilder::Scratch {
  // Per depth: the parts of the children of the object being visited there, and its layout
  // children (deques: references stay valid while they grow).
  std::deque<std::vector<UIParts>> childParts;
  std::deque<std::vector<LayoutChild>> layoutChildren;
  UIParts rootParts;
  UITypeCache types;
  std::vector<Bucket> buckets;
  size_t usedBuckets = 0;
  std::vector<size_t> order;
  const Screen* screen = nullptr;

  size_t NewBucket(const Canvas& canvas, bool overlay, int sortingOrder) {
    if (usedBuckets == buckets.size()) buckets.emplace_back();
    Bucket& b = buckets[usedBuckets];
    b.layer = UIDrawLayer{&canvas, overlay, sortingOrder, 0, 0};
    b.sequence = usedBuckets;
    b.items.clear();
    return usedBuckets++;
  }

  void Visit(GameObject& object, const UIParts& p, size_t depth, const Inherited& above, bool root);
};

UIDrawListBuilder::UIDrawListBuilder() : scratch_(std::make_unique<Scratch>()) {}
UIDrawListBuilder::~UIDrawListBuilder() = default;

void UIDrawListBuilder::Scratch::Visit(GameObject& object, const UIParts& p, size_t depth, const Inherited& above,
                                       bool root) {
  if (p.canvas && !p.canvas->enabled()) return;  // a switched-off canvas hides its tree

  // The active children's parts, read once for the layout and the visit.
  if (childParts.size() <= depth) childParts.resize(depth + 1);
  if (layoutChildren.size() <= depth) layoutChildren.resize(depth + 1);
  const std::vector<Transform*>& kids = object.transform().children();
  std::vector<UIParts>& parts = childParts[depth];
  if (parts.size() < kids.size()) parts.resize(kids.size());
  for (size_t i = 0; i < kids.size(); ++i) {
    GameObject& kid = kids[i]->gameObject();
    if (kid.activeSelf() && !kid.isDestroying()) parts[i].Collect(kid, &types);
  }
  const bool hasGroup = p.layoutGroup && p.layoutGroup->enabled();
  const bool fits = hasGroup && p.fitter && p.fitter->enabled() && p.rect && !root;
  auto collectLayoutChildren = [&](Vec2 groupSize) -> std::vector<LayoutChild>& {
    std::vector<LayoutChild>& out = layoutChildren[depth];
    out.clear();
    for (size_t i = 0; i < kids.size(); ++i) {
      GameObject& kid = kids[i]->gameObject();
      const UIParts& k = parts[i];
      if (!kid.activeSelf() || kid.isDestroying() || !k.rect) continue;
      if (k.layoutElement && k.layoutElement->enabled() && k.layoutElement->ignoreLayout) continue;
      out.push_back({k.rect, LayoutSize(*k.rect, k.layoutElement, k.fitter, k.layoutGroup, groupSize)});
    }
    return out;
  };

  Inherited here = above;

  // Place: fit to the layout group's preferred size, then the rect in the parent.
  if (!root) {
    if (fits)
      FitGroupToChildren(*p.rect, *p.fitter, *p.layoutGroup, above.node.local.size() / above.node.scaleFactor,
                         collectLayoutChildren);
    here.node = ChildNode(above.node, object, p, *screen);
  }

  // Canvas: a canvas that sorts on its own starts a layer; pointer blocking starts afresh there.
  if (p.canvas) {
    if (root || p.canvas->overrideSorting) {
      if (root) here.overlay = p.canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
      here.bucket = NewBucket(*p.canvas, here.overlay, p.canvas->sortingOrder);
      here.blocks = true;
    }
    here.raycaster = p.raycaster && p.raycaster->enabled();
  }
  for (const CanvasGroup* g : p.groups) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      here.alpha = 1.0f;
      here.blocks = true;
    }
    here.alpha *= g->alpha;
    here.blocks = here.blocks && g->blocksRaycasts;
  }
  if (!(object.transform().localRotation() == Quat::Identity()))
    here.rotation += object.transform().localEulerAngles().z;

  // Layout of the children, before they are placed.
  if (hasGroup && here.node.scaleFactor > 0) {
    Vec2 size = here.node.local.size() / here.node.scaleFactor;
    p.layoutGroup->Arrange(size, collectLayoutChildren(size));
  }

  // This element's graphics.
  const Rect screenRect = here.node.ScreenRect();
  for (const Graphic* g : p.graphics) {
    if (!g->enabled()) continue;
    UIDrawItem item;
    item.graphic = g;
    if (g->kind() == Graphic::Kind::Image) item.image = static_cast<const Image*>(g);
    else item.text = static_cast<const Text*>(g);
    item.object = &object;
    item.rect = screenRect;
    item.clipped = here.clipped;
    item.clip = here.clip;
    item.rotationDegrees = here.rotation;
    item.scaleFactor = here.node.scaleFactor * std::abs(here.node.scale.y);
    item.modulate = {g->tint.r, g->tint.g, g->tint.b, g->tint.a * here.alpha};
    item.color = {g->color.r * item.modulate.r, g->color.g * item.modulate.g, g->color.b * item.modulate.b,
                  g->color.a * item.modulate.a};
    item.raycastable = g->raycastTarget && here.blocks && here.raycaster;
    buckets[here.bucket].items.push_back(item);
  }

  // A mask clips what lies below it.
  if (p.mask && p.mask->enabled()) {
    here.clip = here.clipped ? here.clip.Intersect(screenRect) : screenRect;
    here.clipped = true;
  }

  for (size_t i = 0; i < kids.size(); ++i) {
    GameObject& kid = kids[i]->gameObject();
    if (kid.activeSelf() && !kid.isDestroying()) Visit(kid, parts[i], depth + 1, here, false);
  }
}

void UIDrawListBuilder::ArrangeLayouts(const std::vector<LayoutGroup*>& groups) {
  for (LayoutGroup* group : groups) {
    GameObject& object = group->gameObject();
    const UIParts parts = UIParts::Of(object);
    const bool root = parts.canvas && parts.canvas->enabled() && parts.canvas->isRootCanvas();
    if (!root && parts.rect && parts.fitter && parts.fitter->enabled()) {
      const UINode parent = ResolveParentNode(object);
      if (parent.scaleFactor > 0)
        FitGroupToChildren(*parts.rect, *parts.fitter, *group, parent.local.size() / parent.scaleFactor,
                           [&](Vec2 size) { return LayoutChildren(object, size); });
    }
    const UINode node = ResolveNode(object);
    if (node.scaleFactor <= 0) continue;
    const Vec2 size = node.local.size() / node.scaleFactor;
    group->Arrange(size, LayoutChildren(object, size));
  }
}

void UIDrawListBuilder::Build(Engine& engine, const std::vector<Canvas*>& rootCanvases, UIDrawList& out) {
  Scratch& s = *scratch_;
  static const Screen kDefaultScreen;
  s.screen = engine.GetSystem<Screen>();
  if (!s.screen) s.screen = &kDefaultScreen;
  s.usedBuckets = 0;

  for (Canvas* canvas : rootCanvases) {
    GameObject& object = canvas->gameObject();
    if (!object.activeInHierarchy() || object.isDestroying() || !canvas->enabled()) continue;
    s.rootParts.Collect(object, &s.types);
    if (s.rootParts.canvas != canvas) continue;  // another canvas comes first on that object
    Inherited top;
    top.node = RootCanvasNode(*canvas, s.rootParts, *s.screen);
    s.Visit(object, s.rootParts, 0, top, true);
  }

  // Layers back to front: camera canvases, then overlays; by sorting order; then hierarchy order.
  s.order.resize(s.usedBuckets);
  for (size_t i = 0; i < s.usedBuckets; ++i) s.order[i] = i;
  std::stable_sort(s.order.begin(), s.order.end(), [&](size_t a, size_t b) {
    const UIDrawLayer& la = s.buckets[a].layer;
    const UIDrawLayer& lb = s.buckets[b].layer;
    if (la.overlay != lb.overlay) return !la.overlay;
    return la.sortingOrder < lb.sortingOrder;
  });

  out.Clear();
  for (size_t i : s.order) {
    Bucket& b = s.buckets[i];
    UIDrawLayer layer = b.layer;
    layer.first = out.items.size();
    layer.count = b.items.size();
    size_t index = out.layers.size();
    for (UIDrawItem& item : b.items) {
      item.layer = index;
      out.items.push_back(item);
    }
    out.layers.push_back(layer);
  }
}

}  // namespace engine
