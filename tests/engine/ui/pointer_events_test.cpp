/*
 * Drives touches and mouse input through the UI event system and checks which elements hear of
 * them, and in what order. Input is queued first and takes effect when a frame runs, so the Frame
 * calls between touches decide what counts as separate steps. Tests of order use elements that
 * write "name:kind" entries to one shared log; the others count callbacks from buttons or a
 * slider. Positions are screen pixels with y pointing up, and an element's rect is relative to its
 * parent.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class PointerEvents : public UITest {
 protected:
  GameObject& canvas = MakeCanvas("Canvas").gameObject();
  std::vector<std::string> log;

  // The Image makes the element something a pointer can hit, and the recorder adds its entries to
  // the fixture's log. Elements share that log, so the order between a parent and its child can be
  // checked too.
  GameObject& Recorded(const std::string& name, GameObject& parent, Rect r) {
    GameObject& o = MakeElement(name, parent, r);
    o.AddComponent<Image>();
    o.AddComponent<PointerRecorder>(log);
    return o;
  }
  // Keeps the entries in the order they were logged, whatever the order of the kinds asked for.
  // The colon makes the whole kind match, not just the end of a longer word.
  std::vector<std::string> Only(std::initializer_list<std::string_view> kinds) const {
    std::vector<std::string> out;
    for (const std::string& entry : log)
      for (std::string_view k : kinds)
        if (entry.ends_with(":" + std::string(k))) out.push_back(entry);
    return out;
  }
};

TEST_F(PointerEvents, TapPressesAButtonOnce) {
  Button& button = MakeButton("Play", canvas, {100, 100, 200, 100});
  int downs = 0, clicks = 0;
  engine::Connection heard1 = button.onPointerDown.Connect([&] { ++downs; });
  engine::Connection heard2 = button.onClick.Connect([&] { ++clicks; });

  Touch(0, TouchPhase::Began, {150, 150});
  Frame();
  EXPECT_EQ(downs, 1) << "press-down listeners run when the pointer goes down";
  EXPECT_EQ(clicks, 0);
  Touch(0, TouchPhase::Ended, {150, 150});
  // The extra frames would show a click that was raised again after the release.
  Frame(3);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, MouseClickBetweenTwoFramesIsOneTap) {
  Button& button = MakeButton("Play", canvas, {100, 100, 200, 100});
  int clicks = 0;
  engine::Connection heard3 = button.onClick.Connect([&] { ++clicks; });
  // The move, press and release all wait for the same frame. The press must not be lost because
  // the button is up again by then, and it must come at the moved position.
  input().QueueMouseMove({150, 150});
  input().QueueMouseButton(kMouseLeft, true);
  input().QueueMouseButton(kMouseLeft, false);
  Frame(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, ReleaseAwayFromThePressedElementIsNoClick) {
  Recorded("target", canvas, {100, 100, 200, 200});
  Touch(0, TouchPhase::Began, {150, 150});
  Frame();
  Touch(0, TouchPhase::Moved, {900, 900});
  Frame();
  Touch(0, TouchPhase::Ended, {900, 900});
  Frame();
  // The release is reported to the element that was pressed, though the pointer is far from it by
  // then; only the click is withheld.
  EXPECT_THAT(Only({"down", "up", "click"}), ElementsAre("target:down", "target:up"));
}

TEST_F(PointerEvents, ClickGoesToTheNearestParentThatHandlesIt) {
  Button& button = MakeButton("Button", canvas, {100, 100, 400, 200});
  int clicks = 0;
  engine::Connection heard4 = button.onClick.Connect([&] { ++clicks; });
  MakeImage("Label", button.gameObject(), {10, 10, 100, 50});  // a child graphic catches the pointer
  // The label covers 110 to 210 across and 110 to 160 up, so it is the label that is hit. It does
  // not handle clicks, so the button above it in the tree gets this one.
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, DragEventsArriveInOrder) {
  Recorded("knob", canvas, {100, 100, 200, 200});
  Touch(0, TouchPhase::Began, {150, 150});
  Frame();
  // From 150, the move to 154 is too small to start a drag. The one to 180 brings both the begin
  // and the first drag, and 220 and 400 bring one drag each. On release, up comes before end.
  for (float x : {154.0f, 180.0f, 220.0f, 400.0f}) {
    Touch(0, TouchPhase::Moved, {x, 150});
    Frame();
  }
  Touch(0, TouchPhase::Ended, {400, 150});
  Frame();
  // The first move stays under the threshold; each later one is a drag.
  EXPECT_THAT(Only({"down", "begin", "drag", "up", "end"}),
              ElementsAre("knob:down", "knob:begin", "knob:drag", "knob:drag", "knob:drag", "knob:up", "knob:end"));
}

TEST_F(PointerEvents, EnterAndExitFollowThePointer) {
  GameObject& parent = Recorded("parent", canvas, {100, 100, 400, 400});
  Recorded("child", parent, {0, 0, 100, 100});
  Touch(0, TouchPhase::Began, {150, 150});  // over the child (and so the parent)
  Frame();
  Touch(0, TouchPhase::Moved, {400, 400});  // over the parent only
  Frame();
  Touch(0, TouchPhase::Moved, {900, 900});  // over nothing
  Frame();
  Touch(0, TouchPhase::Ended, {900, 900});
  Frame();
  // Entering goes from the child outwards. When the pointer moves from the child to bare parent,
  // only the child is left: the parent gets no exit and no second enter.
  EXPECT_THAT(Only({"enter", "exit"}), ElementsAre("child:enter", "parent:enter", "child:exit", "parent:exit"));
}

TEST_F(PointerEvents, ReleaseEndsTheHover) {
  Recorded("target", canvas, {100, 100, 200, 200});
  Tap({150, 150});
  // The touch never left the target, so the exit comes from the release alone.
  EXPECT_THAT(Only({"enter", "exit"}), ElementsAre("target:enter", "target:exit"));
}

TEST_F(PointerEvents, PointerOverUIFollowsTheHit) {
  MakeImage("panel", canvas, {0, 0, 500, 500});
  // The ids are neither 0 nor consecutive with it, so the query has to go by pointer id and not by
  // position in a list.
  Touch(3, TouchPhase::Began, {100, 100});
  Touch(4, TouchPhase::Began, {800, 800});
  Frame();
  EXPECT_TRUE(events().IsPointerOverUI(3));
  EXPECT_FALSE(events().IsPointerOverUI(4));
  EXPECT_FALSE(events().IsPointerOverUI(7)) << "no such pointer";
  Touch(3, TouchPhase::Moved, {800, 100});
  Frame();
  EXPECT_FALSE(events().IsPointerOverUI(3));
  Touch(3, TouchPhase::Ended, {800, 100});
  Touch(4, TouchPhase::Ended, {800, 800});
  Frame(2);
  // A pointer that has been lifted answers like one that never existed.
  EXPECT_FALSE(events().IsPointerOverUI(3));
}

TEST_F(PointerEvents, PressOverUIDoesNotTurnTheView) {
  MakeImage("joystick", canvas, {600, 0, 480, 400});  // inside the default look area (right 60%)
  // Both presses start at x = 700, right of 0.4 * 1080 = 432 and so in the look area. Only the
  // first, at y = 100, is on the joystick, which is 400 high.
  for (Vec2 start : {Vec2{700, 100}, Vec2{700, 1000}}) {
    input().QueueMouseMove(start);
    input().QueueMouseButton(kMouseLeft, true);
    Frame();
    input().QueueMouseMove(start + Vec2{50, 0});
    Frame();
    bool overUI = start.y < 400;
    Vec2 expected = overUI ? Vec2{} : Vec2{50, 0};
    EXPECT_EQ(input().LookDelta(), expected) << "start y " << start.y;
    // Released, with frames to settle, so that the second round begins with a fresh press.
    input().QueueMouseButton(kMouseLeft, false);
    Frame(2);
  }
}

TEST_F(PointerEvents, DragOnAButtonInAScrollViewScrollsAndCancelsThePress) {
  GameObject& view = MakeElement("view", canvas, {0, 0, 500, 500});
  view.AddComponent<Image>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.horizontal = false;
  GameObject& content = MakeElement("content", view, {0, -1500, 500, 2000});  // bottom 1500 hidden below
  scroll.content = content.GetComponent<RectTransform>();
  // In screen pixels the item spans y from -1500 + 1600 = 100 to 200, so the press at 150 lands on
  // it.
  Button& item = MakeButton("item", content, {0, 1600, 500, 100});
  int clicks = 0;
  engine::Connection heard5 = item.onClick.Connect([&] { ++clicks; });

  Touch(0, TouchPhase::Began, {250, 150});
  Frame();
  // The button takes the press at first; it is the later movement that hands the pointer to the
  // scroll view.
  EXPECT_TRUE(item.isPointerDown());
  for (float y : {200.0f, 300.0f, 400.0f}) {
    Touch(0, TouchPhase::Moved, {250, y});
    Frame();
  }
  EXPECT_FALSE(item.isPointerDown()) << "the scroll view took the drag";
  Touch(0, TouchPhase::Ended, {250, 400});
  Frame();
  EXPECT_EQ(clicks, 0);
  // The content has moved by the full 400 - 150 = 250, including the part before the drag was
  // recognised.
  EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->screenRect().y, -1500 + 250);
  // The position is the share of the overflow still hidden below: 1250 of 1500. It is 1 at the top
  // of the content and 0 at the bottom.
  EXPECT_NEAR(scroll.normalizedPosition().y, 1250.0f / 1500.0f, 1e-4);

  // Dragging far beyond the end stops at the content's edge.
  Touch(0, TouchPhase::Began, {250, 100});
  Frame();
  Touch(0, TouchPhase::Moved, {250, 1000});  // the drag goes on beyond the view
  Frame();
  // The drag is now 1800 long while only 1250 was hidden, so the content stops with its lower edge
  // on the view's.
  Touch(0, TouchPhase::Moved, {250, 1900});
  Frame();
  Touch(0, TouchPhase::Ended, {250, 1900});
  Frame();
  EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->screenRect().y, 0.0f);
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.0f);
}

TEST_F(PointerEvents, SliderFollowsTheDrag) {
  GameObject& o = MakeElement("volume", canvas, {100, 100, 400, 50});
  o.AddComponent<Image>();
  auto& slider = o.AddComponent<Slider>();
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  std::vector<float> values;
  engine::Connection heard6 = slider.onValueChanged.Connect([&](float v) { values.push_back(v); });
  // The track starts at x = 100 and is 400 wide for values up to 10: 140 gives 40 / 400 * 10 = 1,
  // and 300 gives 5.
  Touch(0, TouchPhase::Began, {140, 120});   // a press sets the value at once
  Frame();
  Touch(0, TouchPhase::Moved, {300, 120});
  Frame();
  Touch(0, TouchPhase::Moved, {900, 120});   // beyond the end: the maximum
  Frame();
  Touch(0, TouchPhase::Ended, {900, 120});
  Frame();
  // The exact list also shows that the release at the same place reports no further change.
  EXPECT_THAT(values, ElementsAre(1.0f, 5.0f, 10.0f));
  EXPECT_EQ(slider.value(), 10.0f);
}

// A control raised above a dimming overlay by a canvas of its own (a tutorial),
// and lowered again by removing that canvas.
TEST_F(PointerEvents, CanvasAddedAndRemovedAtRunTime) {
  Button& button = MakeButton("selfie", canvas, {100, 100, 200, 200});
  int clicks = 0;
  engine::Connection heard7 = button.onClick.Connect([&] { ++clicks; });
  // Made after the button under the same parent, so it lies above it and takes the tap.
  MakeImage("overlay", canvas, {0, 0, 1080, 1920});
  Tap({150, 150});
  EXPECT_EQ(clicks, 0) << "the overlay lies above the button";

  GameObject& o = button.gameObject();
  // The sorting order only lifts the button over the overlay together with overrideSorting. The
  // raycaster is added along with the canvas so that the raised button can still be hit.
  auto& own = o.AddComponent<Canvas>();
  own.overrideSorting = true;
  own.sortingOrder = 1;
  auto& receiver = o.AddComponent<GraphicRaycaster>();
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);

  engine.Destroy(receiver);
  engine.Destroy(own);
  Frame();
  Tap({150, 150});
  EXPECT_EQ(clicks, 1) << "back under the overlay";
}

TEST_F(PointerEvents, TouchesArePointersOfTheirOwn) {
  Button& a = MakeButton("a", canvas, {0, 0, 300, 300});
  Button& b = MakeButton("b", canvas, {500, 0, 300, 300});
  int clicksA = 0, clicksB = 0;
  engine::Connection heard8 = a.onClick.Connect([&] { ++clicksA; });
  engine::Connection heard9 = b.onClick.Connect([&] { ++clicksB; });
  Touch(1, TouchPhase::Began, {100, 100});
  Frame();
  Touch(2, TouchPhase::Began, {600, 100});
  Frame();
  Touch(1, TouchPhase::Ended, {100, 100});
  Frame();
  EXPECT_EQ(clicksA, 1);
  // Lifting finger 1 clicked its own button and left finger 2 pressed.
  EXPECT_TRUE(events().IsPointerDown(2));
  Touch(2, TouchPhase::Ended, {600, 100});
  Frame();
  EXPECT_EQ(clicksB, 1);
}

}  // namespace
}  // namespace engine::test
