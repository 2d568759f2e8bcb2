/*
 * Drives Input through a real Engine: a test queues raw events, runs a frame to publish them, then
 * reads the touches, keys, mouse buttons or the axes derived from them. The fixture gives each
 * test its own engine, so nothing carries over between tests. A press and release queued together
 * are expected to spread over two frames, which is why many tests step frame by frame. The last
 * test checks Screen's coordinate conversions and needs no frame.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  Engine engine;
  // Must stay below engine: members are initialised in declaration order, and this reference is
  // taken from it.
  Input& input = Input::Of(engine);
  void Frame() { engine.Frame(kFrame); }
  // Canceled stands both for a cancelled touch and for no touch at all, so a test that must tell
  // them apart also checks FindTouch for null.
  TouchPhase PhaseOf(int id) const {
    const Touch* t = input.FindTouch(id);
    return t ? t->phase : TouchPhase::Canceled;
  }
};

TEST_F(InputTest, EventsBecomeVisibleAtTheNextFrame) {
  input.QueueTouch(0, TouchPhase::Began, {10, 10});
  // Queued in upper case and asked for in lower case: key names match whatever their case.
  input.QueueKey("E", true);
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.GetKey("e"));
  Frame();
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_TRUE(input.GetKeyDown("e"));
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
  struct Step {
    std::vector<std::pair<TouchPhase, Vec2>> queued;
    TouchPhase phase;  // Canceled here: no touch
    Vec2 position, delta;
  };
  // Each step is one frame. Moves within a frame add up: from (100, 100) through (110, 100) to
  // (130, 90) the delta is (30, -10), not the last hop's (20, -10). A move to the same spot leaves
  // the touch Stationary.
  const std::vector<Step> steps = {
      {{{TouchPhase::Began, {100, 100}}}, TouchPhase::Began, {100, 100}, {0, 0}},
      {{{TouchPhase::Moved, {110, 100}}, {TouchPhase::Moved, {130, 90}}}, TouchPhase::Moved, {130, 90}, {30, -10}},
      {{}, TouchPhase::Stationary, {130, 90}, {0, 0}},
      {{{TouchPhase::Moved, {130, 90}}}, TouchPhase::Stationary, {130, 90}, {0, 0}},
      {{{TouchPhase::Ended, {140, 90}}}, TouchPhase::Ended, {140, 90}, {10, 0}},
      {{}, TouchPhase::Canceled, {}, {}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    for (auto& [phase, at] : steps[i].queued) input.QueueTouch(5, phase, at);
    Frame();
    SCOPED_TRACE(i);
    ASSERT_EQ(PhaseOf(5), steps[i].phase);
    if (const Touch* t = input.FindTouch(5)) {
      EXPECT_EQ(t->position, steps[i].position);
      EXPECT_EQ(t->deltaPosition, steps[i].delta);
      EXPECT_EQ(t->startPosition, (Vec2{100, 100}));
    }
  }
}

TEST_F(InputTest, TapBetweenTwoFramesIsSeenDownThenUp) {
  input.QueueTouch(1, TouchPhase::Began, {5, 5});
  // The move is folded into the frame of the Began, so the touch already reads (6, 5) there; only
  // the Ended waits for the next frame.
  input.QueueTouch(1, TouchPhase::Moved, {6, 5});
  input.QueueTouch(1, TouchPhase::Ended, {6, 5});
  input.QueueTouch(2, TouchPhase::Began, {50, 50});
  Frame();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
  EXPECT_EQ(input.FindTouch(1)->position, (Vec2{6, 5}));
  EXPECT_EQ(PhaseOf(2), TouchPhase::Began) << "other fingers are not held back";
  Frame();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
  EXPECT_EQ(PhaseOf(2), TouchPhase::Stationary);
  Frame();
  EXPECT_EQ(input.touchCount(), 1);
  // GetTouch takes an index, FindTouch a finger id: with finger 1 gone, finger 2 lies at index 0.
  EXPECT_EQ(input.GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, LeftMouseButtonIsTouchZero) {
  input.QueueMouseMove({300, 400});
  input.QueueMouseButton(kMouseLeft, true);
  input.QueueMouseButton(kMouseLeft, false);
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(kMouseLeft));
  EXPECT_FALSE(input.GetMouseButtonUp(kMouseLeft));
  EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
  EXPECT_EQ(input.FindTouch(0)->position, (Vec2{300, 400}));
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(kMouseLeft));
  EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);

  // The touch that ended above leaves in the next frame, and the new press adds none, so the count
  // drops to 0 while the button still reads as held.
  input.mouseActsAsTouch = false;
  input.QueueMouseButton(kMouseLeft, true);
  Frame();
  EXPECT_TRUE(input.GetMouseButton(kMouseLeft));
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TouchesAreFoundByFingerAfterOthersEnd) {
  for (int id = 0; id < 6; ++id) input.QueueTouch(id * 10, TouchPhase::Began, {float(id), 0});
  Frame();
  // Ends the first, a middle and the last entry, so that finger 30 shifts from index 3 to index 1
  // and its queued move must still reach it.
  input.QueueTouch(0, TouchPhase::Ended, {});
  input.QueueTouch(20, TouchPhase::Ended, {});
  input.QueueTouch(50, TouchPhase::Ended, {});
  Frame();
  input.QueueTouch(70, TouchPhase::Began, {7, 0});
  input.QueueTouch(30, TouchPhase::Moved, {3, 5});
  Frame();  // the ended ones are gone: the rest keep their order and are found where they now lie
  ASSERT_EQ(input.touchCount(), 4);
  std::vector<int> order;
  for (const Touch& t : input.touches()) order.push_back(t.fingerId);
  EXPECT_EQ(order, (std::vector<int>{10, 30, 40, 70}));
  for (int id : {10, 30, 40, 70}) {
    ASSERT_NE(input.FindTouch(id), nullptr) << id;
    EXPECT_EQ(input.FindTouch(id)->fingerId, id);
  }
  EXPECT_EQ(input.FindTouch(30)->position, (Vec2{3, 5}));
  EXPECT_EQ(input.FindTouch(70)->phase, TouchPhase::Began);
  for (int id : {0, 20, 50}) EXPECT_EQ(input.FindTouch(id), nullptr) << id;
}

TEST_F(InputTest, KeysGoDownAndUpByName) {
  input.QueueKey("Escape", true);
  // Same key as the line above despite the case, so this release waits a frame; the press of h
  // does not wait with it.
  input.QueueKey("escape", false);
  input.QueueKey("h", true);
  Frame();
  EXPECT_TRUE(input.GetKeyDown("escape"));
  EXPECT_TRUE(input.GetKey("ESCAPE"));
  EXPECT_FALSE(input.GetKeyUp("escape"));
  EXPECT_TRUE(input.GetKey("h"));
  Frame();
  EXPECT_TRUE(input.GetKeyUp("escape"));
  EXPECT_FALSE(input.GetKey("escape"));
  EXPECT_FALSE(input.GetKeyDown("h")) << "down for one frame only";
  EXPECT_TRUE(input.GetKey("h"));
  input.QueueKey("h", true);  // a repeat changes nothing
  Frame();
  EXPECT_FALSE(input.GetKeyDown("h"));
  input.QueueReleaseAll();
  Frame();
  EXPECT_TRUE(input.GetKeyUp("h"));
  EXPECT_FALSE(input.GetKey("h"));
}

struct AxisCase {
  std::vector<const char*> keys;
  Vec2 axis;
};

class MoveAxis : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(MoveAxis, KeysDriveTheJoystick) {
  for (const char* key : GetParam().keys) input.QueueKey(key, true);
  Frame();
  Vec2 axis = input.MoveAxis();
  EXPECT_NEAR(axis.x, GetParam().axis.x, 1e-5);
  EXPECT_NEAR(axis.y, GetParam().axis.y, 1e-5);
}

// One over the square root of two: w and d together give (1, 1), which is scaled back to length 1.
// Opposite keys cancel out, and two keys for one direction count once.
constexpr float kDiagonal = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(Cases, MoveAxis,
                         ::testing::Values(AxisCase{{}, {0, 0}}, AxisCase{{"w"}, {0, 1}}, AxisCase{{"s"}, {0, -1}},
                                           AxisCase{{"left"}, {-1, 0}}, AxisCase{{"d"}, {1, 0}},
                                           AxisCase{{"w", "d"}, {kDiagonal, kDiagonal}},
                                           AxisCase{{"down", "a"}, {-kDiagonal, -kDiagonal}},
                                           AxisCase{{"a", "d"}, {0, 0}}, AxisCase{{"up", "w"}, {0, 1}}));

TEST_F(InputTest, MouseDragInTheLookAreaTurnsTheView) {
  // By default the look area takes in a point at 80% of the width but not one at 20%.
  const Vec2 right{Screen::kDefaultSize.x * 0.8f, 500}, left{Screen::kDefaultSize.x * 0.2f, 500};
  for (auto [start, turns] : {std::pair{right, true}, std::pair{left, false}}) {
    input.QueueMouseMove(start);
    input.QueueMouseButton(kMouseLeft, true);
    Frame();
    input.QueueMouseMove(start + Vec2{-40, 15});
    Frame();
    Vec2 expected = turns ? Vec2{-40, 15} : Vec2{};
    EXPECT_EQ(input.LookDelta(), expected);
    Frame();
    EXPECT_EQ(input.LookDelta(), (Vec2{})) << "only while the mouse moves";
    // Let go and run a frame, so that the next start point begins a new press instead of
    // continuing this drag.
    input.QueueMouseButton(kMouseLeft, false);
    Frame();
  }
  // The area is given in fractions of the screen, so this covers all of it and the left start now
  // turns the view too.
  input.SetLookArea({0, 0, 1, 1});
  input.QueueMouseMove(left);
  input.QueueMouseButton(kMouseLeft, true);
  Frame();
  input.QueueMouseMove(left + Vec2{5, 0});
  Frame();
  EXPECT_EQ(input.LookDelta(), (Vec2{5, 0}));
  // Pointer 0 is the left button's touch. The claim works at once, without another frame.
  input.ClaimPointer(0);
  EXPECT_EQ(input.LookDelta(), (Vec2{})) << "a drag that began on the UI does not look";
}

TEST_F(InputTest, ReleaseAllCancelsTouches) {
  input.QueueTouch(3, TouchPhase::Began, {1, 1});
  Frame();
  input.QueueReleaseAll();
  Frame();
  EXPECT_EQ(PhaseOf(3), TouchPhase::Canceled);
  // Shows that the Canceled above is a real phase, seen for one frame, and not PhaseOf's answer
  // for a missing touch.
  EXPECT_NE(input.FindTouch(3), nullptr);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(ScreenTest, ConvertsBetweenWindowAndScreenPixels) {
  Engine engine;
  Screen& screen = Screen::Of(engine);
  screen.SetSize({800, 600});
  // Window y runs down and screen y runs up: 600 - 20 = 580.
  EXPECT_EQ(screen.WindowToScreen({10, 20}), (Vec2{10, 580}));
  EXPECT_EQ(screen.ScreenToWindow(Vec2{10, 580}), (Vec2{10, 20}));
  // A rect is flipped by its far edge, since its origin changes corner: 600 - (500 + 50) = 50.
  EXPECT_EQ(screen.ScreenToWindow(Rect{10, 500, 100, 50}), (Rect{10, 50, 100, 50}));
  // The fraction is measured from the window's top: x = 0.25 * 800 = 200, y = 600 - 0.25 * 600 =
  // 450.
  EXPECT_EQ(screen.WindowFractionToScreen({0.25f, 0.25f}), (Vec2{200, 450}));
  EXPECT_EQ(screen.safeArea(), screen.rect()) << "the whole screen until set";
}

}  // namespace
}  // namespace engine
