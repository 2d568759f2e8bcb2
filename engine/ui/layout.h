#pragma once
// Layout: groups that place their active children each frame, before hit
// testing and drawing, in canvas units.
//   HorizontalLayoutGroup / VerticalLayoutGroup: a row / a column with spacing;
//   GridLayoutGroup: cells of one size, filled row by row (or column by column).
// Placed children get both anchors at the parent's upper-left corner, their
// size in sizeDelta and their place in anchoredPosition. A child's size is its
// LayoutElement's preferred size where set, else its current sizeDelta.
// ContentSizeFitter sizes its element to its layout group's preferred size
// (a scroll view's content). Children with LayoutElement.ignoreLayout, or
// inactive, are left alone.

#include <vector>

#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"

namespace engine {

class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class RectTransform;

// A child as a layout group sees it.
struct LayoutChild {
  RectTransform* rect = nullptr;
  Vec2 size;                              // canvas units: preferred size where set, else its current size
};

// Space inside a group's edges, canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  static void Describe(FieldSet<RectOffset>& f);
};

class LayoutGroup : public UIComponent {
 public:
  static void Describe(FieldSet<LayoutGroup>& f);  // scene-file fields of every group

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places `children` inside a rect of `size` (canvas units).
  virtual void Arrange(Vec2 size, const std::vector<LayoutChild>& children) const = 0;
  // The size that holds `children` (canvas units); `current` is the group's present size.
  virtual Vec2 PreferredSize(Vec2 current, const std::vector<LayoutChild>& children) const = 0;

  UIRole uiRole() const override { return UIRole::LayoutGroup; }
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Helpers for the groups: one child placed with its upper-left corner at `topLeft` (from the group's upper left).
  static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);
};

// A row (Horizontal) or a column (Vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static void Describe(FieldSet<HorizontalOrVerticalLayoutGroup>& f);

  float spacing = 0;
  bool childControlWidth = false;         // the group sets the children's widths
  bool childControlHeight = false;        // ... and heights
  bool childForceExpandWidth = false;     // spare width is shared among the children's slots
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void Arrange(Vec2 size, const std::vector<LayoutChild>& children) const override;
  Vec2 PreferredSize(Vec2 current, const std::vector<LayoutChild>& children) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  static void Describe(FieldSet<HorizontalLayoutGroup>& f);  // scene-file fields
  HOUSE_COMPONENT(HorizontalLayoutGroup)
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  static void Describe(FieldSet<VerticalLayoutGroup>& f);  // scene-file fields
  HOUSE_COMPONENT(VerticalLayoutGroup)
};

class GridLayoutGroup : public LayoutGroup {
 public:
  static void Describe(FieldSet<GridLayoutGroup>& f);  // scene-file fields

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;   // Horizontal: fill a row, then the next
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  // Columns and rows for `count` children in a group of `size`.
  void GridShape(Vec2 size, int count, int& columns, int& rows) const;

  void Arrange(Vec2 size, const std::vector<LayoutChild>& children) const override;
  Vec2 PreferredSize(Vec2 current, const std::vector<LayoutChild>& children) const override;
  HOUSE_COMPONENT(GridLayoutGroup)
};

// Overrides what layout groups read of its element.
class LayoutElement : public UIComponent {
 public:
  static void Describe(FieldSet<LayoutElement>& f);  // scene-file fields

  bool ignoreLayout = false;
  float preferredWidth = -1;              // canvas units; negative: not set
  float preferredHeight = -1;

  UIRole uiRole() const override { return UIRole::LayoutElement; }
  HOUSE_COMPONENT(LayoutElement)
};

// Sizes its element to the preferred size of the layout group beside it.
class ContentSizeFitter : public UIComponent {
 public:
  static void Describe(FieldSet<ContentSizeFitter>& f);  // scene-file fields

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  UIRole uiRole() const override { return UIRole::ContentSizeFitter; }
  HOUSE_COMPONENT(ContentSizeFitter)
};

// What a group reads as a child's size, the child's own layout components
// given (each may be null), inside a group of `groupSize` (canvas units).
Vec2 LayoutSize(const RectTransform& child, const LayoutElement* element, const ContentSizeFitter* fitter,
                const LayoutGroup* group, Vec2 groupSize);
// The children of `parent` that its layout group places, in sibling order, inside a group of `groupSize`.
std::vector<LayoutChild> LayoutChildren(const GameObject& parent, Vec2 groupSize);

}  // namespace engine
