/*
 * Measures the children of layout groups and writes their places into their RectTransforms.
 * LayoutChildren picks the children that take part and asks LayoutSize for their sizes; where a
 * child is fitted to its own group, LayoutSize calls LayoutChildren again, so nested groups are
 * measured from the inside out. Arrange works in distances from the group's upper-left corner, and
 * Place turns these into anchors, size and offset. PreferredSize reads the same kind of list but
 * moves nothing.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

namespace engine {

namespace {

// Picking the axis by a flag lets one routine serve rows and columns; passing the negated flag
// gives the cross axis.
float Axis(Vec2 v, bool y) { return y ? v.y : v.x; }
void SetAxis(Vec2& v, bool y, float value) { (y ? v.y : v.x) = value; }
// Where in the spare room the alignment puts things, measured from the left / from the top.
float FromLeft(TextAnchor a) { return AnchorFractionX(a); }
float FromTop(TextAnchor a) { return 1.0f - AnchorFractionY(a); }
// Rounds up: 7 children in rows of 3 need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

template <typename T>
T* EnabledComponent(const GameObject& object) {
  T* c = object.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

// Later steps win: first the size from the anchors' span plus sizeDelta, then the fitted size,
// then the LayoutElement's preferred size. Each axis is decided separately, so a child can be
// fitted in height and keep its own width.
Vec2 LayoutSize(const RectTransform& child, const LayoutElement* element, const ContentSizeFitter* fitter,
                const LayoutGroup* group, Vec2 groupSize) {
  Vec2 size{child.sizeDelta.x + (child.anchorMax.x - child.anchorMin.x) * groupSize.x,
            child.sizeDelta.y + (child.anchorMax.y - child.anchorMin.y) * groupSize.y};
  if (fitter && fitter->enabled() && group && group->enabled()) {
    // The child's size before fitting is what its group measures against; a flexible grid needs it
    // to count its columns or rows.
    Vec2 preferred = group->PreferredSize(size, LayoutChildren(child.gameObject(), size));
    if (fitter->horizontalFit == FitMode::PreferredSize) size.x = preferred.x;
    if (fitter->verticalFit == FitMode::PreferredSize) size.y = preferred.y;
  }
  if (element && element->enabled()) {
    // Zero counts as set; only a negative value leaves the size alone.
    if (element->preferredWidth >= 0) size.x = element->preferredWidth;
    if (element->preferredHeight >= 0) size.y = element->preferredHeight;
  }
  return size;
}

std::vector<LayoutChild> LayoutChildren(const GameObject& parent, Vec2 groupSize) {
  std::vector<LayoutChild> out;
  for (Transform* t : parent.transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeSelf() || child.isDestroying()) continue;
    auto* rect = child.GetComponent<RectTransform>();
    if (!rect) continue;
    auto* element = EnabledComponent<LayoutElement>(child);
    // A disabled LayoutElement comes back as null, so its ignoreLayout has no effect either.
    if (element && element->ignoreLayout) continue;
    // The fitter and the group go in unfiltered because LayoutSize checks for null and enabled
    // itself.
    out.push_back({rect, LayoutSize(*rect, element, child.GetComponent<ContentSizeFitter>(),
                                    child.GetComponent<LayoutGroup>(), groupSize)});
  }
  return out;
}

void LayoutGroup::OnEnable() { UIEventSystem::Of(engine()).AddLayoutGroup(*this); }

void LayoutGroup::OnDisable() {
  // Leaving must also work when the engine has no UIEventSystem, hence the lookup with a null
  // check.
  if (auto* system = engine().GetSystem<UIEventSystem>()) system->RemoveLayoutGroup(*this);
}

// Both anchors meet at the parent's upper-left corner, so sizeDelta is the whole size. The offset
// leads to the pivot, and y is negated because it grows upward: topLeft (10, 20), size 100 x 40
// and a centred pivot give (60, -40). Whatever anchors the child had are overwritten.
void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  child.anchoredPosition = {topLeft.x + size.x * child.pivot.x, -(topLeft.y + size.y * (1 - child.pivot.y))};
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::Arrange(Vec2 size, const std::vector<LayoutChild>& children) const {
  // Besides saving work, this keeps n - 1 from wrapping around and the division by n from meeting
  // zero.
  if (children.empty()) return;
  const bool v = vertical_;
  const size_t n = children.size();

  // Main axis (x from the left for a row, y from the top for a column).
  const float innerMain = Axis(size, v) - (v ? padding.vertical() : padding.horizontal());
  const bool controlMain = v ? childControlHeight : childControlWidth;
  const bool expandMain = v ? childForceExpandHeight : childForceExpandWidth;
  float total = spacing * float(n - 1);
  for (const LayoutChild& c : children) total += Axis(c.size, v);
  // Spare room is split evenly, whatever the children's sizes: two 50 wide children with spacing
  // 10 in 300 take 110, so each slot gains 95. Children that overflow are not shrunk; extra stays
  // 0.
  float extra = (expandMain && total < innerMain) ? (innerMain - total) / float(n) : 0.0f;
  // The widened slots now fill the group, so the alignment below must find no room left to shift
  // the whole row.
  if (extra > 0) total = innerMain;
  const float alignMain = v ? FromTop(childAlignment) : FromLeft(childAlignment);
  float pos = (v ? padding.top : padding.left) + (innerMain - total) * alignMain;

  // Cross axis.
  const float innerCross = Axis(size, !v) - (v ? padding.horizontal() : padding.vertical());
  const bool controlCross = v ? childControlWidth : childControlHeight;
  const bool expandCross = v ? childForceExpandWidth : childForceExpandHeight;
  const float alignCross = v ? FromLeft(childAlignment) : FromTop(childAlignment);
  const float crossStart = v ? padding.left : padding.top;

  for (size_t k = 0; k < n; ++k) {
    // Only the order of the places is reversed: the last child takes the first slot.
    size_t i = reverseArrangement ? n - 1 - k : k;
    const Vec2 own = children[i].size;
    float slot = Axis(own, v) + extra;
    float mainSize = controlMain ? slot : Axis(own, v);
    // The cross size is stretched only when the group both controls and expands it; otherwise the
    // child keeps its own.
    float crossSize = (controlCross && expandCross) ? innerCross : Axis(own, !v);
    Vec2 at, childSize;
    // A child that isn't controlled keeps its size and is aligned within its wider slot.
    SetAxis(at, v, pos + (slot - mainSize) * alignMain);
    SetAxis(at, !v, crossStart + (innerCross - crossSize) * alignCross);
    SetAxis(childSize, v, mainSize);
    SetAxis(childSize, !v, crossSize);
    Place(*children[i].rect, at, childSize);
    pos += slot + spacing;
  }
}

// Sums the main axis and takes the largest child on the cross axis; the expand flags play no part.
// Without children only the padding remains.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(Vec2, const std::vector<LayoutChild>& children) const {
  const bool v = vertical_;
  float main = children.empty() ? 0.0f : spacing * float(children.size() - 1);
  float cross = 0;
  for (const LayoutChild& child : children) {
    main += Axis(child.size, v);
    cross = std::max(cross, Axis(child.size, !v));
  }
  Vec2 out;
  SetAxis(out, v, main + (v ? padding.vertical() : padding.horizontal()));
  SetAxis(out, !v, cross + (v ? padding.horizontal() : padding.vertical()));
  return out;
}

// ---- grid ----

void GridLayoutGroup::GridShape(Vec2 size, int count, int& columns, int& rows) const {
  auto fit = [](float room, float cell, float gap) {
    // A row of cells has one gap fewer than cells, so one gap is added to the room: 320 with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps an exact fit from being
    // rounded down, and at least one cell is returned.
    return std::max(1, int(std::floor((room + gap + 0.001f) / (cell + gap))));
  };
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      columns = std::max(1, constraintCount);
      rows = std::max(1, CeilDiv(count, columns));
      return;
    case GridConstraint::FixedRowCount:
      rows = std::max(1, constraintCount);
      columns = std::max(1, CeilDiv(count, rows));
      return;
    case GridConstraint::Flexible:
      // The check keeps fit from dividing by zero or a negative step.
      columns = cellSize.x + spacing.x > 0 ? fit(size.x - padding.horizontal(), cellSize.x, spacing.x) : 1;
      rows = cellSize.y + spacing.y > 0 ? fit(size.y - padding.vertical(), cellSize.y, spacing.y) : 1;
      return;
  }
}

void GridLayoutGroup::Arrange(Vec2 size, const std::vector<LayoutChild>& children) const {
  const int n = static_cast<int>(children.size());
  // The clamps below need an upper bound of at least 1, which an empty group would not give.
  if (n == 0) return;
  int columns = 1, rows = 1;
  GridShape(size, n, columns, rows);
  int perMain, usedX, usedY;
  if (startAxis == GridAxis::Horizontal) {
    perMain = columns;
    // Alignment goes by the cells in use, not by those that would fit: 2 children in a row with
    // room for 5 are aligned as a block of 2.
    usedX = std::clamp(columns, 1, n);
    usedY = std::clamp(rows, 1, CeilDiv(n, perMain));
  } else {
    perMain = rows;
    usedY = std::clamp(rows, 1, n);
    usedX = std::clamp(columns, 1, CeilDiv(n, perMain));
  }
  Vec2 required{float(usedX) * cellSize.x + float(usedX - 1) * spacing.x,
                float(usedY) * cellSize.y + float(usedY - 1) * spacing.y};
  Vec2 start{padding.left + (size.x - padding.horizontal() - required.x) * FromLeft(childAlignment),
             padding.top + (size.y - padding.vertical() - required.y) * FromTop(childAlignment)};
  const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int x = startAxis == GridAxis::Horizontal ? i % perMain : i / perMain;
    int y = startAxis == GridAxis::Horizontal ? i / perMain : i % perMain;
    // Starting from the far side mirrors the index within the used block, so a partly filled last
    // row leaves its gap on the left.
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    Place(*children[static_cast<size_t>(i)].rect,
          {start.x + float(x) * (cellSize.x + spacing.x), start.y + float(y) * (cellSize.y + spacing.y)}, cellSize);
  }
}

Vec2 GridLayoutGroup::PreferredSize(Vec2 current, const std::vector<LayoutChild>& children) const {
  const int n = static_cast<int>(children.size());
  int columns = 1, rows = 1;
  GridShape(current, n, columns, rows);
  if (constraint == GridConstraint::Flexible) {
    // The filled axis keeps the count that fits now, and the other grows with the children: 7
    // children at 3 columns need 3 rows, even if fewer fit at present.
    if (startAxis == GridAxis::Horizontal) rows = CeilDiv(n, columns);
    else columns = CeilDiv(n, rows);
  }
  auto extent = [](int cells, float cell, float gap) {
    return cells > 0 ? float(cells) * cell + float(cells - 1) * gap : 0.0f;
  };
  Vec2 out{extent(columns, cellSize.x, spacing.x) + padding.horizontal(),
           extent(rows, cellSize.y, spacing.y) + padding.vertical()};
  // A flexible grid keeps the size along the axis it fills by.
  if (constraint == GridConstraint::Flexible) {
    if (startAxis == GridAxis::Horizontal) out.x = current.x;
    else out.y = current.y;
  }
  return out;
}

}  // namespace engine
