/*
 * Builds small canvas scenes and checks who receives a pointer at one fixed point, in two
 * table-driven suites. The first lets each case build its own scene, asks the event system for the
 * hit and compares the object's name. The second stacks two buttons on separate canvases, lets the
 * case change flags on the upper one or its panel, then taps and counts what the listeners of both
 * buttons heard. The first suite therefore settles which element catches the pointer, and the
 * second whether the catching element also reacts.
 */
#include <functional>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

// Every case builds a scene in which the point P is covered by several
// elements and names the element a pointer at P must hit ("" for none).
constexpr Vec2 kP{500, 500};
// Spans 400 to 600 on both axes, so the point lies in its middle, far from any edge.
constexpr Rect kCover{400, 400, 200, 200};

// The builder is stored as a function because the table is made before any fixture exists. The
// scene is built only when the test body calls it with the running fixture.
struct HitCase {
  const char* name;
  std::function<void(UITest&)> build;
  const char* expected;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitOrder : public UITest, public ::testing::WithParamInterface<HitCase> {};

// Two canvases, each with one covering image named after it.
void TwoCanvases(UITest& t, int orderA, CanvasRenderMode modeA, int orderB, CanvasRenderMode modeB) {
  // A is made first, so it comes earlier in the hierarchy. With equal sorting orders B is
  // therefore the one on top.
  t.MakeImage("a", t.MakeCanvas("A", orderA, modeA).gameObject(), kCover);
  t.MakeImage("b", t.MakeCanvas("B", orderB, modeB).gameObject(), kCover);
}
constexpr auto kOverlay = CanvasRenderMode::ScreenSpaceOverlay;
constexpr auto kCamera = CanvasRenderMode::ScreenSpaceCamera;

TEST_P(HitOrder, PointerHitsTheExpectedElement) {
  GetParam().build(*this);
  GameObject* hit = UIEventSystem::Of(engine).HitTest(kP);
  // A miss gives a null pointer, which is turned into an empty name so that one comparison serves
  // both hits and misses.
  EXPECT_EQ(hit ? hit->name() : std::string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitOrder,
    ::testing::Values(
        HitCase{"HigherSortingOrderOnTop", [](UITest& t) { TwoCanvases(t, 1, kOverlay, 0, kOverlay); }, "a"},
        HitCase{"HierarchyOrderBreaksTies", [](UITest& t) { TwoCanvases(t, 0, kOverlay, 0, kOverlay); }, "b"},
        HitCase{"OverlayAboveCameraCanvas", [](UITest& t) { TwoCanvases(t, 0, kOverlay, 10, kCamera); }, "a"},
        HitCase{"LaterSiblingOnTop",
                [](UITest& t) {
                  GameObject& c = t.MakeCanvas("C").gameObject();
                  // Both images fill the same rectangle, which leaves sibling order as the only
                  // thing to tell them apart.
                  t.MakeImage("first", c, kCover);
                  t.MakeImage("second", c, kCover);
                },
                "second"},
        HitCase{"ChildOnTopOfParent",
                [](UITest& t) {
                  GameObject& c = t.MakeCanvas("C").gameObject();
                  GameObject& parent = t.MakeImage("parent", c, kCover).gameObject();
                  // The rectangle is relative to the parent. Its 0 to 200 inside a parent at 400
                  // covers 400 to 600 on the canvas, the same area as the parent.
                  t.MakeImage("child", parent, {0, 0, 200, 200});
                  t.MakeImage("uncle", c, {0, 0, 100, 100});  // later sibling elsewhere: no effect at P
                },
                "child"},
        HitCase{"GroupNotBlockingLetsThrough",
                [](UITest& t) {
                  // Many cases start from this layout: b is on top through its sorting order of 1,
                  // so an answer of a means that the pointer passed through b.
                  TwoCanvases(t, 0, kOverlay, 1, kOverlay);
                  t.engine.Find("b")->AddComponent<CanvasGroup>().blocksRaycasts = false;
                },
                "a"},
        HitCase{"GroupOnAncestorLetsThrough",
                [](UITest& t) {
                  TwoCanvases(t, 0, kOverlay, 1, kOverlay);
                  // The group sits on the canvas object and the image is its child, so this shows
                  // the flag being inherited down the hierarchy.
                  t.engine.Find("B")->AddComponent<CanvasGroup>().blocksRaycasts = false;
                },
                "a"},
        HitCase{"NonInteractableGroupStillCatches",
                [](UITest& t) {
                  TwoCanvases(t, 0, kOverlay, 1, kOverlay);
                  // Being interactable decides whether an element reacts, not whether it is hit.
                  // The element still catches the pointer and shields what lies below.
                  t.engine.Find("B")->AddComponent<CanvasGroup>().interactable = false;
                },
                "b"},
        HitCase{"ChildGroupIgnoringParentsBlocksAgain",
                [](UITest& t) {
                  TwoCanvases(t, 0, kOverlay, 1, kOverlay);
                  t.engine.Find("B")->AddComponent<CanvasGroup>().blocksRaycasts = false;
                  auto& own = t.engine.Find("b")->AddComponent<CanvasGroup>();
                  // Cuts the image off from the group on its canvas. Only its own group counts
                  // now, and that one still blocks.
                  own.ignoreParentGroups = true;
                },
                "b"},
        HitCase{"RaycastTargetOffLetsThrough",
                [](UITest& t) {
                  TwoCanvases(t, 0, kOverlay, 1, kOverlay);
                  t.engine.Find("b")->GetComponent<Image>()->raycastTarget = false;
                },
                "a"},
        HitCase{"InactiveElementIsSkipped",
                [](UITest& t) {
                  TwoCanvases(t, 0, kOverlay, 1, kOverlay);
                  // Switches off the whole object. A later case disables just the image component,
                  // and both must let the pointer through.
                  t.engine.Find("b")->SetActive(false);
                },
                "a"},
        HitCase{"DisabledImageIsSkipped",
                [](UITest& t) {
                  TwoCanvases(t, 0, kOverlay, 1, kOverlay);
                  t.engine.Find("b")->GetComponent<Image>()->SetEnabled(false);
                },
                "a"},
        HitCase{"SwitchedOffRaycasterLetsThrough",
                [](UITest& t) {
                  TwoCanvases(t, 0, kOverlay, 1, kOverlay);
                  // The image itself is untouched. Disabling the raycaster takes everything on
                  // that canvas out of the hit test.
                  t.engine.Find("B")->GetComponent<GraphicRaycaster>()->SetEnabled(false);
                },
                "a"},
        HitCase{"CanvasWithoutRaycasterLetsThrough",
                [](UITest& t) {
                  t.MakeImage("a", t.MakeCanvas("A", 0).gameObject(), kCover);
                  // The last argument leaves out the raycaster. Despite its higher sorting order,
                  // the canvas then catches nothing.
                  t.MakeImage("b", t.MakeCanvas("B", 1, kOverlay, false).gameObject(), kCover);
                },
                "a"},
        HitCase{"NestedCanvasOverridingSortingRisesAbove",
                [](UITest& t) {
                  GameObject& a = t.MakeCanvas("A", 0).gameObject();
                  GameObject& raised = t.MakeImage("raised", a, kCover).gameObject();
                  auto& nested = raised.AddComponent<Canvas>();
                  // With the override the nested canvas sorts by its own number: 5 beats B's 1,
                  // although the enclosing canvas A has only 0.
                  nested.overrideSorting = true;
                  nested.sortingOrder = 5;
                  raised.AddComponent<GraphicRaycaster>();
                  t.MakeImage("b", t.MakeCanvas("B", 1).gameObject(), kCover);
                },
                "raised"},
        HitCase{"NestedCanvasWithoutOverrideStaysInParentOrder",
                [](UITest& t) {
                  GameObject& a = t.MakeCanvas("A", 0).gameObject();
                  GameObject& nestedObject = t.MakeImage("nested", a, kCover).gameObject();
                  // Without the override the 5 has no effect. The nested canvas stays at A's order
                  // of 0 and lies under B at 1.
                  nestedObject.AddComponent<Canvas>().sortingOrder = 5;
                  nestedObject.AddComponent<GraphicRaycaster>();
                  t.MakeImage("b", t.MakeCanvas("B", 1).gameObject(), kCover);
                },
                "b"},
        HitCase{"PointerBlockingStartsAfreshInASortingCanvas",
                [](UITest& t) {
                  GameObject& a = t.MakeCanvas("A", 0).gameObject();
                  // This would let the pointer pass through everything below it in the hierarchy,
                  // as in the case with the group on an ancestor.
                  a.AddComponent<CanvasGroup>().blocksRaycasts = false;
                  GameObject& raised = t.MakeImage("raised", a, kCover).gameObject();
                  // A canvas with its own sorting does not inherit the blocking flag from groups
                  // above it, so the image is hit after all.
                  raised.AddComponent<Canvas>().overrideSorting = true;
                  raised.AddComponent<GraphicRaycaster>();
                },
                "raised"},
        HitCase{"MaskClipsChildrenOutsideIt",
                [](UITest& t) {
                  GameObject& c = t.MakeCanvas("C").gameObject();
                  t.MakeImage("below", c, kCover);
                  // The mask reaches from 0 to 450 and so leaves the point at 500 outside.
                  GameObject& mask = t.MakeElement("mask", c, {0, 0, 450, 450});
                  mask.AddComponent<RectMask2D>();
                  // Unclipped, this image would cover the point and win as part of the later
                  // sibling. Its masked part must not catch the pointer.
                  t.MakeImage("clipped", mask, {0, 0, 1000, 1000});
                },
                "below"},
        HitCase{"NothingUnderThePoint",
                [](UITest& t) { t.MakeImage("away", t.MakeCanvas("C").gameObject(), {0, 0, 100, 100}); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a press on a button reaches its listeners, by the flags above it.
struct PressCase {
  const char* name;
  // The object passed in is the panel between the canvas and the button, so a group added to it
  // acts on the button as an ancestor's group.
  std::function<void(Button&, GameObject& canvas)> configure;
  int expectedClicks;             // on the button (press-down and click listeners alike)
  int expectedClicksBelow;        // on the button under it
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// A suite separate from the hit order cases, since its table has another parameter type.
class PressThroughFlags : public UITest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressThroughFlags, ListenersRunOnlyWhenInteractable) {
  GameObject& below = MakeCanvas("Below", 0).gameObject();
  // Has the same rectangle as the upper button, so a press that passes through the upper one must
  // land here.
  Button& under = MakeButton("under", below, kCover);
  GameObject& canvas = MakeCanvas("Above", 1).gameObject();
  // Starts at the canvas origin, so the button's rectangle inside it covers the same area as on
  // the canvas.
  GameObject& panel = MakeElement("panel", canvas, {0, 0, 1080, 1920});
  Button& button = MakeButton("button", panel, kCover);
  int clicks = 0, underClicks = 0, downs = 0;
  engine::Connection heard1 = button.onClick.Connect([&] { ++clicks; });
  engine::Connection heard2 = button.onPointerDown.Connect([&] { ++downs; });
  engine::Connection heard3 = under.onClick.Connect([&] { ++underClicks; });
  // Flags change after the listeners are connected and before the tap, so silence comes from the
  // flags and not from a listener that was never attached.
  GetParam().configure(button, panel);

  Tap(kP);
  EXPECT_EQ(clicks, GetParam().expectedClicks);
  // One tap must give as many press-down calls as clicks: a button that may not react stays silent
  // from the very start of the press.
  EXPECT_EQ(downs, GetParam().expectedClicks);
  EXPECT_EQ(underClicks, GetParam().expectedClicksBelow);
}

// The two numbers tell apart three outcomes: 1, 0 means the upper button reacted, 0, 0 that it
// caught the press without reacting, and 0, 1 that the press went through to the lower one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressThroughFlags,
    ::testing::Values(
        PressCase{"Interactable", [](Button&, GameObject&) {}, 1, 0},
        PressCase{"ButtonNotInteractable", [](Button& b, GameObject&) { b.interactable = false; }, 0, 0},
        PressCase{"GroupNotInteractable",
                  [](Button&, GameObject& panel) { panel.AddComponent<CanvasGroup>().interactable = false; }, 0, 0},
        PressCase{"ChildGroupIgnoringParentsInteracts",
                  [](Button& b, GameObject& panel) {
                    panel.AddComponent<CanvasGroup>().interactable = false;
                    // The panel's group forbids interaction, but the button's own group ignores it
                    // and is interactable itself, so the click is heard again.
                    b.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
                  },
                  1, 0},
        PressCase{"GroupLetsThroughToTheButtonBelow",
                  [](Button&, GameObject& panel) { panel.AddComponent<CanvasGroup>().blocksRaycasts = false; }, 0, 1},
        PressCase{"SwitchedOffButtonStillCatches", [](Button& b, GameObject&) { b.SetEnabled(false); }, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
