/*
 * Checks how anchors, pivots, canvas scaling, safe areas and transform scale turn into screen
 * rects. A table of anchor cases runs through one parameterized test, and the remaining tests set
 * up a canvas or a bare scaler of their own. No frame is run anywhere here: rects and scale
 * factors are read straight after the fields are set, so they have to be up to date at that
 * moment. Screen y points up.
 */
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

// The size is the parent's size times the anchor span, plus sizeDelta. The pivot point then lands
// at the anchor position plus anchoredPosition. For TopRightCorner the pivot is at (900 - 10, 1200
// - 10) = (890, 1190), and a 100 x 50 rect hanging from its top right corner starts at (790,
// 1140).
struct AnchorCase {
  // Also becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expected;  // in a parent at (100, 200) of 800 x 1000 pixels
};

// GoogleTest finds this by argument type, so it has to stay in the same namespace as the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class Anchors : public UITest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, PlaceTheRectInItsParent) {
  const AnchorCase& c = GetParam();
  GameObject& parent = MakeElement("parent", MakeCanvas("C").gameObject(), {100, 200, 800, 1000});
  GameObject& child = engine.CreateObject("child", &parent.transform());
  auto& rect = child.AddComponent<RectTransform>();
  // The two anchors are set separately because the stretching cases need them to differ.
  rect.anchorMin = c.anchorMin;
  rect.anchorMax = c.anchorMax;
  rect.pivot = c.pivot;
  rect.sizeDelta = c.sizeDelta;
  rect.anchoredPosition = c.anchoredPosition;
  EXPECT_EQ(rect.screenRect(), c.expected);
  // The pivot lands where the rect says, and moving it there again changes nothing.
  Vec2 pivotAt{c.expected.x + c.expected.width * c.pivot.x, c.expected.y + c.expected.height * c.pivot.y};
  EXPECT_EQ(rect.screenPosition(), pivotAt);
  // Setting the position must move the rect without resizing it, also where the size comes from
  // stretched anchors.
  rect.SetScreenPosition(pivotAt + Vec2{10, -20});
  EXPECT_EQ(rect.screenRect(), (Rect{c.expected.x + 10, c.expected.y - 20, c.expected.width, c.expected.height}));
}

// In StretchWithInsets the negative sizeDelta shrinks the rect to 800 - 20 by 1000 - 40. With the
// pivot in the middle this takes 10 off the left and right and 20 off the top and bottom, hence
// (110, 220).
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        AnchorCase{"Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 800, 1000}},
        AnchorCase{"StretchWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {110, 220, 780, 960}},
        AnchorCase{"StretchShifted", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {5, 6}, {105, 206, 800, 1000}},
        AnchorCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {790, 1140, 100, 50}},
        AnchorCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10}, {110, 210, 100, 50}},
        AnchorCase{"CentredOnCentrePivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0},
                   {400, 650, 200, 100}},
        AnchorCase{"CentreAnchorCornerPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {200, 100}, {0, 0},
                   {500, 600, 200, 100}},
        AnchorCase{"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 20}, {100, 220, 800, 150}},
        AnchorCase{"RightColumn", {0.75f, 0}, {1, 1}, {0.5f, 0.5f}, {0, -100}, {0, 0}, {700, 250, 200, 900}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITest, CanvasScalerTurnsCanvasUnitsIntoPixels) {
  Screen::Of(engine).SetSize({540, 960});  // half the reference size
  GameObject& canvas = MakeCanvas("C").gameObject();
  auto& rect = RectTransform::Of(engine.CreateObject("box", &canvas.transform()));
  rect.sizeDelta = {200, 100};
  EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->scaleFactor(), 0.5f);
  // The box sits at the middle of the screen, (270, 480), and 200 x 100 units become 100 x 50
  // pixels: 270 - 50 = 220 and 480 - 25 = 455.
  EXPECT_EQ(rect.screenRect(), (Rect{220, 455, 100, 50}));
  EXPECT_FLOAT_EQ(rect.rect().width, 200.0f) << "canvas units stay as authored";

  // Matching the height on a wide screen follows the height.
  Screen::Of(engine).SetSize({2160, 1920});
  // The width is now twice the reference and the height equal to it, so the two ratios are 2 and
  // 1, and a match of 1 takes the height's.
  canvas.GetComponent<Canvas>()->scaler.matchWidthOrHeight = 1.0f;
  EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->scaleFactor(), 1.0f);
  canvas.GetComponent<Canvas>()->scaler.matchWidthOrHeight = 0.5f;
  // Halfway is the geometric mean, sqrt(2 * 1), not the average of 1.5.
  EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), std::sqrt(2.0f), 1e-5);
}

// A portrait layout on a landscape window: Expand keeps the whole reference on screen
// (the tutorial pointer's min rule), Shrink fills the screen with it.
TEST(CanvasScalerTest, MatchModesOnAnotherShapeOfScreen) {
  struct Case {
    ScreenMatchMode mode;
    Vec2 screen;
    float expected;
  };
  // The candidates are width / 540 and height / 960; Expand takes the smaller, Shrink the larger.
  // For 1024 x 640 they are about 1.90 and 0.67.
  const Case cases[] = {
      {ScreenMatchMode::Expand, {1024, 640}, 640.0f / 960.0f},
      {ScreenMatchMode::Shrink, {1024, 640}, 1024.0f / 540.0f},
      {ScreenMatchMode::Expand, {1080, 1920}, 2.0f},  // the reference's shape: every mode agrees
      {ScreenMatchMode::Expand, {2400, 1080}, 1080.0f / 960.0f},
  };
  for (const Case& c : cases) {
    // The scaler works without a canvas here, since the screen size is passed in.
    CanvasScaler scaler;
    scaler.referenceResolution = {540, 960};
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = 0.5f;  // read by MatchWidthOrHeight only
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(c.screen), c.expected) << int(c.mode) << " at " << c.screen.x;
  }
}

TEST_F(UITest, SafeAreaContainerCoversTheSafeArea) {
  Screen::Of(engine).SetSafeArea({0, 100, 1080, 1700});
  GameObject& canvas = MakeCanvas("C").gameObject();
  GameObject& safe = MakeElement("SafeArea", canvas, {0, 0, 10, 10});  // anchors are overridden
  safe.AddComponent<SafeArea>();
  auto& panel = RectTransform::Of(engine.CreateObject("panel", &safe.transform()));
  // Fills its parent, so its rect shows what the container really covers.
  panel.StretchToParent();
  EXPECT_EQ(panel.screenRect(), (Rect{0, 100, 1080, 1700}));
  // On the canvas itself, the canvas's rect becomes the safe area.
  canvas.AddComponent<SafeArea>();
  GameObject& topBar = MakeElement("bar", canvas, {0, 0, 0, 0});
  auto& bar = *topBar.GetComponent<RectTransform>();
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.sizeDelta = {0, 100};
  // The safe area ends at 100 + 1700 = 1800, and a bar 100 high hanging from that edge starts at
  // 1700.
  EXPECT_EQ(bar.screenRect(), (Rect{0, 1700, 1080, 100}));
}

TEST_F(UITest, TransformScaleScalesAboutThePivotAndDownTheTree) {
  GameObject& canvas = MakeCanvas("C").gameObject();
  GameObject& box = MakeElement("box", canvas, {100, 100, 200, 100});
  // With the pivot in the lower left corner, scaling leaves (100, 100) in place and the box grows
  // right and up.
  box.GetComponent<RectTransform>()->pivot = {0, 0};
  box.transform().SetLocalScale({2, 2, 1});
  GameObject& child = MakeElement("child", box, {10, 10, 20, 20});
  EXPECT_EQ(box.GetComponent<RectTransform>()->screenRect(), (Rect{100, 100, 400, 200}));
  // The parent's scale applies to the child's offset as well as its size: 100 + 2 * 10 = 120, and
  // 2 * 20 = 40.
  EXPECT_EQ(child.GetComponent<RectTransform>()->screenRect(), (Rect{120, 120, 40, 40}));
  box.transform().SetLocalScale({0, 0, 1});  // a pop-in at its start
  // A scale of zero must give an empty rect, not an undefined number from a division by the scale.
  EXPECT_EQ(child.GetComponent<RectTransform>()->screenRect().width, 0.0f);
}

}  // namespace
}  // namespace engine::test
