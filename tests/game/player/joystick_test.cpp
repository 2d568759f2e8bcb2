/*
 * Feeds queued touches to an on-screen joystick and a button on a HUD canvas and checks the axes,
 * the ring and knob, the player's movement and the button's events. Stick builds the canvas and
 * the joystick; Buttons extends it and puts a button on the same canvas. A queued touch is handled
 * when the next frame runs, so the tests queue, step a frame and then read the result. Every touch
 * uses the same finger number, so a press is ended before the next one begins.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/player/joystick.h"
#include "game/player/mobile_button.h"
#include "player_test_scene.h"

namespace Game::test {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// A HUD canvas at one pixel per unit (the default 1080 x 1920 screen): a touch
// area over the lower-left quarter and a ring 200 wide centred at (300, 300).
class Stick : public PlayerScene {
 protected:
  // Must stay above stick: members are initialised in the order they are declared, and
  // MakeJoystick parents its object to the canvas.
  engine::GameObject& canvas = MakeCanvas();
  Joystick& stick = MakeJoystick();

  engine::GameObject& MakeCanvas() {
    engine::GameObject& o = engine.CreateObject("HUD");
    o.AddComponent<engine::Canvas>();
    o.AddComponent<engine::GraphicRaycaster>();
    return o;
  }
  // Anchors at (0, 0) measure the position from the parent's lower-left corner. The Image gives
  // the raycaster a graphic to hit.
  engine::RectTransform& Element(const std::string& name, engine::Transform& parent, Vec2 position, Vec2 size) {
    engine::GameObject& o = engine.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0});
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    o.AddComponent<engine::Image>();
    return rect;
  }
  Joystick& MakeJoystick() {
    engine::GameObject& o = engine.CreateObject("Joystick", &canvas.transform());
    o.AddComponent<engine::RectTransform>().StretchToParent();
    auto& j = o.AddComponent<Joystick>();
    // The position is the centre: 270 plus or minus half of 540 spans x from 0 to 540, and 480
    // plus or minus half of 960 spans y from 0 to 960.
    j.m_JoystickTouchArea = &Element("TouchArea", o.transform(), {270, 480}, {540, 960});
    // Being 200 wide, the ring has a radius of 100, so an offset of 10 pixels from its centre
    // reads as 0.1.
    j.m_HandleBaseRectTransform = &Element("Ring", o.transform(), {300, 300}, {200, 200});
    j.m_HandleRectTransform = &Element("Knob", j.m_HandleBaseRectTransform->transform(), {}, {60, 60});
    return j;
  }
  void Touch(TouchPhase phase, Vec2 p) {
    input.QueueTouch(0, phase, p);
    engine.Frame(kFrame);
  }
};

TEST_F(Stick, OutputsForATableOfPresses) {
  // One frame before the first touch lets the new components start.
  engine.RunFrames(1, kFrame);
  struct Case {
    Vec2 offset;     // from the ring's centre, pixels
    float h, v;
  };
  // At 0.04 pixels the axis would be 0.0004, which rounds to 0. (60, 80) is exactly 100 long and
  // so lies on the rim unclamped. (90, 90) is about 127.3 long; scaled back to 100 it leaves 70.7
  // on each axis, or 0.707.
  const Case cases[] = {
      {{10, 0}, 0.1f, 0.0f},          // a tenth of the radius
      {{0.04f, 0}, 0.0f, 0.0f},       // below half a thousandth: 0
      {{60, 80}, 0.6f, 0.8f},
      {{-30, 0}, -0.3f, 0.0f},
      {{99, 0}, 0.99f, 0.0f},
      {{90, 90}, 0.707f, 0.707f},     // beyond the radius: clamped to the rim along its direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    // The press alone must give the output, with no move after it.
    Touch(TouchPhase::Began, Vec2{300, 300} + c.offset);
    EXPECT_FLOAT_EQ(stick.Horizontal(), c.h);
    EXPECT_FLOAT_EQ(stick.Vertical(), c.v);
    Touch(TouchPhase::Ended, Vec2{300, 300} + c.offset);
    EXPECT_EQ(stick.Horizontal(), 0.0f);  // release: knob home, outputs 0
    EXPECT_EQ(stick.Vertical(), 0.0f);
    EXPECT_EQ(stick.m_HandleRectTransform->anchoredPosition, Vec2{});
  }
}

TEST_F(Stick, DragFollowsTheFingerAndClampsAtTheRim) {
  engine.RunFrames(1, kFrame);
  Touch(TouchPhase::Began, {300, 300});
  Touch(TouchPhase::Moved, {350, 300});
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
  // The finger is 350 above the centre, so the offset is cut to the radius of 100 and the axis
  // stops at 1. InputLocalPosition gives the clamped offset in pixels.
  Touch(TouchPhase::Moved, {300, 650});
  EXPECT_FLOAT_EQ(stick.Vertical(), 1.0f);
  EXPECT_EQ(stick.InputLocalPosition(), (Vec2{0, 100}));
}

TEST_F(Stick, FloatModeStopsOnceTheFingerLeavesTheArea) {
  stick.SetMode(2);  // Float
  // An unknown mode must leave Float in place; the hidden ring checked below shows that it did.
  stick.SetMode(7);  // ignored
  engine.RunFrames(1, kFrame);
  EXPECT_FALSE(stick.m_HandleBaseRectTransform->gameObject().activeSelf());
  Touch(TouchPhase::Began, {400, 500});  // the ring appears under the finger
  EXPECT_TRUE(stick.m_HandleBaseRectTransform->gameObject().activeSelf());
  Touch(TouchPhase::Moved, {450, 500});
  // The offset counts from where the press landed, (400, 500): 50 / 100 = 0.5. Measured from the
  // ring's first place at (300, 300) it would be clamped to 0.6.
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
  // The area ends at x = 540, so 700 lies outside it.
  Touch(TouchPhase::Moved, {700, 500});  // out of the area
  EXPECT_EQ(stick.Horizontal(), 0.0f);
  Touch(TouchPhase::Moved, {450, 500});  // back in: still nothing until the finger lifts
  EXPECT_EQ(stick.Horizontal(), 0.0f);
  EXPECT_FALSE(stick.m_HandleBaseRectTransform->gameObject().activeSelf());
}

TEST_F(Stick, DrivesTheMovementAndNeverTurnsTheView) {
  Player player = MakePlayer();
  player.movement->m_Joystick = &stick;
  engine.RunFrames(5, kFrame);
  // 50 pixels above the centre is an axis of 0.5, and half of the walking speed of 5 gives the 2.5
  // expected below. A second is ample time to reach it.
  Touch(TouchPhase::Began, {300, 350});  // half deflection forward
  engine.RunSeconds(1.0, kFrame);
  EXPECT_NEAR(player.movement->movementDirection().z, 2.5f, 1e-4f);
  EXPECT_NEAR(player.heading(), 0.0f, 1e-4f);
  // The finger is still down here, so an empty list means the view did not take the joystick's
  // finger for its own.
  EXPECT_TRUE(player.look->trackedFingers().empty());
}

TEST(JoystickAxis, RoundsToThreeDecimalsMidpointsToEven) {
  EXPECT_FLOAT_EQ(Joystick::RoundAxis(0.1234f), 0.123f);
  EXPECT_FLOAT_EQ(Joystick::RoundAxis(0.0004f), 0.0f);
  EXPECT_FLOAT_EQ(Joystick::RoundAxis(0.0006f), 0.001f);
  // In thousandths this is -999.6, nearest to -1000, so an almost full push reads as exactly full.
  EXPECT_FLOAT_EQ(Joystick::RoundAxis(-0.9996f), -1.0f);
}

// The joystick stays on the canvas, but its touch area ends at x = 540, so the presses at x = 850
// miss it.
class Buttons : public Stick {
 protected:
  MobileButton& MakeButton(ButtonMode mode) {
    engine::RectTransform& rect = Element("Button", canvas.transform(), {800, 300}, {100, 100});
    auto& b = rect.gameObject().AddComponent<MobileButton>();
    b.m_ButtonMode = mode;
    // The last test expects white at rest, so black gives each press a real colour change to run.
    b.m_OnPressedTransition = engine::Color::Black();
    return b;
  }
};

TEST_F(Buttons, ModesRunTheirActions) {
  // Declared before the connections, since their handlers hold a reference to it and locals are
  // destroyed in reverse order.
  std::vector<std::string> log;
  MobileButton& tap = MakeButton(ButtonMode::SingleTap);
  engine::Connection heard1 = tap.m_OnClicked.Connect([&] { log.push_back("click"); });
  engine::Connection heard2 = tap.m_OnAfterClicked.Connect([&] { log.push_back("after"); });
  engine.RunFrames(1, kFrame);
  input.QueueTouch(0, TouchPhase::Began, {850, 350});
  engine.Frame(kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"click"});
  // The finger is still down: the after event follows the click by one frame and does not wait for
  // the release.
  engine.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "after"}));
  input.QueueTouch(0, TouchPhase::Ended, {850, 350});
  engine.Frame(kFrame);

  tap.m_ButtonMode = ButtonMode::Toggle;
  engine::Connection heard3 = tap.m_OnToggleOn.Connect([&] { log.push_back("on"); });
  engine::Connection heard4 = tap.m_OnToggleOff.Connect([&] { log.push_back("off"); });
  // The first press switches on and the second off. The full list below also shows that Toggle
  // raises neither click nor after, and that no release adds an entry.
  for (int i = 0; i < 2; ++i) {
    input.QueueTouch(0, TouchPhase::Began, {850, 350});
    engine.Frame(kFrame);
    input.QueueTouch(0, TouchPhase::Ended, {850, 350});
    engine.Frame(kFrame);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"click", "after", "on", "off"}));
}

TEST_F(Buttons, AReversedColourChangeTakesTheTimeAlreadyUsed) {
  MobileButton& b = MakeButton(ButtonMode::PressAndRelease);
  b.m_TransitionDuration = 0.1f;
  engine.RunFrames(1, kFrame);
  input.QueueTouch(0, TouchPhase::Began, {850, 350});
  // Three frames of the press change are used up, so the way back should last three frames as
  // well. After the release has run one of them, two are left, which is what the expected value
  // comes to.
  engine.RunFrames(3, kFrame);  // three frames into the press change
  input.QueueTouch(0, TouchPhase::Ended, {850, 350});
  engine.Frame(kFrame);
  // The release change began with 0.1 - (time left of the press change) and has run one frame.
  EXPECT_NEAR(b.transitionTimeLeft(), 0.1f - (0.1f - 3 * kFrame) - kFrame, 1e-4f);
  // Ten frames are more than the two left, so the colour must have arrived exactly at white.
  engine.RunFrames(10, kFrame);
  EXPECT_EQ(b.m_Image->color, engine::Color::White());
}

}  // namespace
}  // namespace Game::test
