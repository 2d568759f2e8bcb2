/*
 * Answers scaling, sorting and group questions for UI objects by walking up their transform
 * parents. Canvas queries climb from one enabled canvas to the next, while group queries combine
 * the enabled groups from the object upwards. CanvasGroupChain keeps the groups it found and
 * collects them again when its recorded counters no longer match. Canvases are registered with the
 * UI event system in OnEnable and removed in OnDisable.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "engine/ui/ui_event_system.h"

namespace engine {

namespace {

// The nearest enabled canvas strictly above `object`.
const Canvas* CanvasAbove(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->enabled()) return canvas;
  return nullptr;
}

}  // namespace

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
  if (mode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  // A zero or negative reference side would give an unusable ratio below, so the factor falls back
  // to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  const float byWidth = screenSize.x / referenceResolution.x;
  const float byHeight = screenSize.y / referenceResolution.y;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
  // Blend in log space, so that halving one side and doubling the other cancel out.
  float logWidth = std::log2(byWidth);
  float logHeight = std::log2(byHeight);
  // Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, which blend to 0 and give factor 1; a plain
  // average would give 1.25.
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

// ---- Canvas ----

bool Canvas::isRootCanvas() const { return CanvasAbove(gameObject()) == nullptr; }

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  while (const Canvas* above = CanvasAbove(root->gameObject())) root = above;
  return *root;
}

// The nearest canvas that overrides sorting decides, starting with this one; if none does, the
// topmost canvas reached supplies the order.
int Canvas::effectiveSortingOrder() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    const Canvas* above = CanvasAbove(c->gameObject());
    if (!above) break;
    c = above;
  }
  return c->sortingOrder;
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  const Screen* screen = engine().GetSystem<Screen>();
  return root.scaler.ScaleFactorFor(screen ? screen->size() : Screen::kDefaultSize);
}

void Canvas::OnEnable() { UIEventSystem::Of(engine()).AddCanvas(*this); }

void Canvas::OnDisable() {
  if (auto* system = engine().GetSystem<UIEventSystem>()) system->RemoveCanvas(*this);
}

// ---- CanvasGroup ----

namespace {

// Calls visit(group) for every enabled group from `object` up, stopping after
// one that ignores its parents, or (when stopAtSortingCanvas) after an object
// whose canvas sorts on its own.
template <typename Visit>
void ForEachGroup(const GameObject& object, bool stopAtSortingCanvas, Visit visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool last = false;
    for (const auto& c : t->gameObject().components()) {
      if (c->isDestroying() || !c->enabled()) continue;
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
        visit(*group);
        // Stopping waits until the whole object is scanned, so the order of its components doesn't
        // decide which of its groups count.
        last = last || group->ignoreParentGroups;
      } else if (stopAtSortingCanvas) {
        if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && canvas->sortsOnItsOwn()) last = true;
      }
    }
    if (last) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  // Alphas multiply: 0.5 inside 0.8 gives 0.4, and no groups gives 1.
  ForEachGroup(object, false, [&](const CanvasGroup& g) { alpha *= g.alpha; });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, false, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
  return allowed;
}

bool CanvasGroupChain::AllowsInteraction(const GameObject& object) {
  // The object is not part of this check, so a chain must be asked about the same object each
  // time.
  if (!filled_ || madeSeen_ != CanvasGroup::made_ || parentsSeen_ != Transform::parentChanges()) {
    links_.clear();
    size_t level = 0;
    for (const Transform* t = &object.transform(); t; t = t->parent(), ++level)
      for (const auto& c : t->gameObject().components())
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) links_.push_back({Ref<CanvasGroup>(group), level});
    madeSeen_ = CanvasGroup::made_;
    parentsSeen_ = Transform::parentChanges();
    filled_ = true;
  }
  // As ForEachGroup: every enabled group counts, up to the level of one that ignores its parents.
  bool allowed = true;
  size_t stopAfter = SIZE_MAX;
  for (const Link& link : links_) {
    // Links are in rising level order. If a group at level 1 ignores its parents, other groups at
    // level 1 still count and level 2 ends the loop.
    if (link.level > stopAfter) break;
    const CanvasGroup* g = link.group.get();
    if (!g || g->isDestroying() || !g->enabled()) continue;
    allowed = allowed && g->interactable;
    if (g->ignoreParentGroups) stopAfter = link.level;
  }
  return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool blocks = true;
  // Unlike alpha and interaction, this stops at a canvas that sorts on its own, so groups above
  // that canvas's object have no say.
  ForEachGroup(object, true, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
  return blocks;
}

}  // namespace engine
