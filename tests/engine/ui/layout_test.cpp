/*
 * Checks where layout groups put their children, in screen pixels with y pointing up. A test adds
 * a layout component to the fixture's group, makes children, runs a frame so that the layout takes
 * effect, and compares screen rects. The group spans 100 to 700 across and 100 to 500 up, so rows
 * start from a top edge at 500 and further ones have smaller y.
 */
#include "engine/ui/layout.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

// A 600 x 400 group at (100, 100) with children of the given sizes.
class Layout : public UITest {
 protected:
  GameObject& canvas = MakeCanvas("C").gameObject();
  // Built inside canvas, so it must stay declared after it.
  GameObject& group = MakeElement("group", canvas, {100, 100, 600, 400});

  // Children start at the group's lower left corner, so a different position afterwards is the
  // layout's work. The pointers come back in the order of the sizes.
  std::vector<RectTransform*> Children(std::initializer_list<Vec2> sizes) {
    std::vector<RectTransform*> out;
    int i = 0;
    for (Vec2 size : sizes) {
      GameObject& child = MakeElement("child" + std::to_string(i++), group, {0, 0, size.x, size.y});
      child.AddComponent<Image>();
      out.push_back(child.GetComponent<RectTransform>());
    }
    return out;
  }
  static Rect R(const RectTransform* r) { return r->screenRect(); }
};

TEST_F(Layout, HorizontalGroupMakesARow) {
  auto& row = group.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 10;
  // Left, right, top, bottom. The first child is at x = 100 + 20 and y = 500 - 5 - 50 = 445.
  row.padding = {20, 0, 5, 0};
  auto c = Children({{100, 50}, {200, 80}, {100, 50}});
  c[1]->gameObject().SetActive(false);       // inactive children take no place
  Frame();
  EXPECT_EQ(R(c[0]), (Rect{120, 445, 100, 50}));
  // 120 + 100 + 10 = 230: the inactive child adds neither its width nor a second gap.
  EXPECT_EQ(R(c[2]), (Rect{230, 445, 100, 50}));

  c[1]->gameObject().SetActive(true);
  row.childAlignment = TextAnchor::MiddleCenter;
  Frame();
  // 420 wide in 580 of room: 80 to spare on each side; centred in the 395 high room below the padding.
  EXPECT_EQ(R(c[0]), (Rect{200, 272.5f, 100, 50}));
  // The room runs from 100 to 495, so its middle is 297.5, and a child 80 high starts at 257.5.
  EXPECT_EQ(R(c[1]), (Rect{310, 257.5f, 200, 80}));
  EXPECT_EQ(R(c[2]), (Rect{520, 272.5f, 100, 50}));
}

TEST_F(Layout, VerticalGroupControllingWidthsFillsAColumn) {
  auto& column = group.AddComponent<VerticalLayoutGroup>();
  column.spacing = 4;
  column.padding = {10, 10, 0, 0};
  column.childControlWidth = true;
  column.childForceExpandWidth = true;
  auto c = Children({{50, 100}, {50, 60}});
  c[0]->gameObject().AddComponent<LayoutElement>().preferredHeight = 120;
  c[1]->gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
  Frame();
  // The width is 600 - 10 - 10 = 580. The preferred 120 replaces the authored height of 100, which
  // puts the bottom at 500 - 120 = 380.
  EXPECT_EQ(R(c[0]), (Rect{110, 380, 580, 120}));
  EXPECT_EQ(R(c[1]), (Rect{100, 100, 50, 60})) << "left where it was";
}

TEST_F(Layout, ForceExpandSharesTheSpareRoom) {
  auto& row = group.AddComponent<HorizontalLayoutGroup>();
  row.childControlWidth = true;
  row.childForceExpandWidth = true;
  auto c = Children({{100, 50}, {200, 50}});
  Frame();
  // The children need 300 of 600, and the spare 300 is split evenly: 100 + 150 and 200 + 150.
  EXPECT_EQ(R(c[0]), (Rect{100, 450, 250, 50}));
  EXPECT_EQ(R(c[1]), (Rect{350, 450, 350, 50}));
}

TEST_F(Layout, GridFillsRowsOfCells) {
  auto& grid = group.AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 100};
  grid.spacing = {10, 20};
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = 2;
  // The tiny sizes show that the cell size replaces the child's own.
  auto c = Children({{1, 1}, {1, 1}, {1, 1}});
  Frame();
  EXPECT_EQ(R(c[0]), (Rect{100, 400, 100, 100}));
  EXPECT_EQ(R(c[1]), (Rect{210, 400, 100, 100}));
  // The third cell wraps to a second row, at 400 - 20 - 100 = 280.
  EXPECT_EQ(R(c[2]), (Rect{100, 280, 100, 100}));

  // Five cells take 5 * 100 + 4 * 10 = 540; a sixth would need 650.
  grid.constraint = GridConstraint::Flexible;  // 600 wide: five cells fit in a row
  grid.startCorner = GridCorner::UpperRight;
  Frame();
  // The three cells are 320 wide together and stay at the group's left edge; only their order
  // within that block is reversed, so the first starts at 100 + 220.
  EXPECT_EQ(R(c[0]), (Rect{320, 400, 100, 100})) << "three cells, the first on the right";
  EXPECT_EQ(R(c[2]), (Rect{100, 400, 100, 100}));
}

TEST_F(Layout, ContentSizeFitterGrowsWithTheColumn) {
  GameObject& content = MakeElement("content", group, {0, 0, 600, 10});
  auto& rect = *content.GetComponent<RectTransform>();
  // Anchored and pivoted at the top left, so added height extends downwards and the top stays at
  // 500.
  rect.SetAnchors({0, 1});
  rect.pivot = {0, 1};
  rect.anchoredPosition = {0, 0};
  auto& column = content.AddComponent<VerticalLayoutGroup>();
  column.spacing = 10;
  column.padding = {0, 0, 5, 5};
  content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i)
    RectTransform::Of(engine.CreateObject("row", &content.transform())).sizeDelta = {600, 100};
  Frame();
  EXPECT_FLOAT_EQ(rect.sizeDelta.y, 4 * 100 + 3 * 10 + 10);
  EXPECT_EQ(rect.screenRect(), (Rect{100, 500 - 440, 600, 440}));
}

TEST_F(Layout, ChildrenArePlacedBeforeTheSameFramesHitTest) {
  group.AddComponent<VerticalLayoutGroup>();
  Button& first = MakeButton("first", group, {0, 0, 600, 100});
  Button& second = MakeButton("second", group, {0, 0, 600, 100});
  int clicks = 0;
  engine::Connection heard1 = second.onClick.Connect([&] { ++clicks; });
  // Where the layout will put the second row (under the first), not where it was authored.
  Vec2 secondRow{400, 500 - 150};
  // No frame has run yet, so the layout and the hit test both fall in the next one. The buttons
  // were authored at y 100 to 200, and a press at 350 hits only if the layout went first.
  Touch(0, TouchPhase::Began, secondRow);
  Frame();
  Touch(0, TouchPhase::Ended, secondRow);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(first.gameObject().GetComponent<RectTransform>()->screenRect().y, 400.0f);
}

}  // namespace
}  // namespace engine::test
