/*
 * Plays short timed input scripts through a real engine and checks the clicks, touches, keys, log
 * entries and screenshots that come of them. The fixture sets up an engine, a log sink that
 * records, and a canvas. A test adds buttons and connects counters, hands the script text to Play,
 * then steps time in fixed frames and looks at the results. Script times count from the engine's
 * start, so Play has to come before the run that is to reach them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// A fixed step keeps the runs repeatable, and it is also the unit of the tolerances below: an
// event can take effect no more finely than one frame.
constexpr float kFrame = 1.0f / 60.0f;

// A canvas with buttons placed by pixel rects (the default 1080 x 1920 screen, one pixel per unit).
class ScriptPlay : public ::testing::Test {
 protected:
  Engine engine;
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  // Reads log in its initializer, so log has to stay declared above it.
  ScopedLogSink logGuard{log};
  // Members are built in the order they are declared, and MakeCanvas uses engine, so engine must
  // stay above this line.
  GameObject& canvas = MakeCanvas();

  GameObject& MakeCanvas() {
    GameObject& o = engine.CreateObject("Canvas");
    o.AddComponent<Canvas>();
    o.AddComponent<GraphicRaycaster>();
    return o;
  }
  // Anchors and pivot both sit at the parent's lower left corner, so the rect's minimum is simply
  // the offset and its size the sizeDelta. Without a parent the button goes straight onto the
  // canvas. The Image is the graphic that lets a pointer hit it.
  Button& MakeButton(const std::string& name, Rect r, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, &(parent ? *parent : canvas).transform());
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = r.min();
    rect.sizeDelta = r.size();
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }
  // The name given to the parser is what log entries start with, as in "input.txt:2:". The script
  // is moved into the player, which the engine then holds as a system; the caller gets only a
  // reference to it.
  InputScriptPlayer& Play(const char* text) {
    InputScript script = ParseInputScript(text, "input.txt");
    // An ASSERT cannot stand here, since it returns void from a function that must return a
    // reference. A bad script therefore fails the test but still plays.
    EXPECT_TRUE(script.errors.empty());
    return engine.AddSystem<InputScriptPlayer>(engine, std::move(script));
  }
};

TEST_F(ScriptPlay, PressesANamedButtonAndQuits) {
  Button& play = MakeButton("Play", {0, 0, 100, 100});
  int downs = 0, clicks = 0;
  engine::Connection heard1 = play.onPointerDown.Connect([&] { ++downs; });
  engine::Connection heard2 = play.onClick.Connect([&] { ++clicks; });
  InputScriptPlayer& player = Play("0.2 press Play\n0.5 quit\n9 press Play\n");
  // Twenty seconds would reach the press at 9, so a quit that failed to stop the run would show up
  // as a second click.
  engine.RunSeconds(20, kFrame);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(engine.time().unscaledTime, 0.6) << "the run ends at the quit";
  // The press and the quit were started; the press at 9 was not.
  EXPECT_EQ(player.eventsStarted(), 2u);
}

TEST_F(ScriptPlay, MissingButtonIsLoggedWithItsLineAndTheRunGoesOn) {
  Button& play = MakeButton("Play", {0, 0, 100, 100});
  int clicks = 0;
  engine::Connection heard3 = play.onClick.Connect([&] { ++clicks; });
  Play("# first line\n0.1 press Nowhere\n0.2 press Play\n0.3 quit\n");
  engine.RunSeconds(5, kFrame);
  // Comment lines count towards the numbering: the '#' line is 1, so the failing press is 2.
  EXPECT_TRUE(log->Contains(LogLevel::Error, "input.txt:2: no active interactable button named 'Nowhere'"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(ScriptPlay, PressTakesTheFirstActiveInteractableButtonOfThatName) {
  // The order of creation matters here: the hidden and the locked button come before the live one,
  // so a search that took the first match by name alone would find the wrong one.
  GameObject& menu = engine.CreateObject("Menu", &canvas.transform());
  Button& hidden = MakeButton("Ok", {0, 0, 10, 10}, &menu);
  Button& locked = MakeButton("Ok", {0, 0, 10, 10});
  Button& live = MakeButton("Ok", {0, 0, 10, 10});
  GameObject& dialog = engine.CreateObject("Dialog", &canvas.transform());
  Button& inDialog = MakeButton("Ok", {0, 0, 10, 10}, &dialog);
  hidden.gameObject().SetActive(false);
  locked.interactable = false;
  int hiddenClicks = 0, lockedClicks = 0, liveClicks = 0, dialogClicks = 0;
  engine::Connection heard4 = hidden.onClick.Connect([&] { ++hiddenClicks; });
  engine::Connection heard5 = locked.onClick.Connect([&] { ++lockedClicks; });
  engine::Connection heard6 = live.onClick.Connect([&] { ++liveClicks; });
  engine::Connection heard7 = inDialog.onClick.Connect([&] { ++dialogClicks; });
  // The bare name must pass over two buttons and stop at the third. The path picks the one under
  // Dialog, which the bare name does not reach because an earlier button already matches.
  Play("0 press Ok\n0.1 press Dialog/Ok\n");
  engine.RunSeconds(1, kFrame);
  EXPECT_EQ(hiddenClicks + lockedClicks, 0);
  EXPECT_EQ(liveClicks, 1);
  EXPECT_EQ(dialogClicks, 1);
}

TEST_F(ScriptPlay, TapReachesTheButtonUnderIt) {
  // The centre of the screen, 0.5 0.5 of the window.
  Button& centre = MakeButton("Centre", {440, 860, 200, 200});
  Button& corner = MakeButton("Corner", {0, 1820, 100, 100});  // the top left corner
  int centreClicks = 0, cornerClicks = 0;
  engine::Connection heard8 = centre.onClick.Connect([&] { ++centreClicks; });
  engine::Connection heard9 = corner.onClick.Connect([&] { ++cornerClicks; });
  // Window fractions count y from the top, while screen pixels count it from the bottom. On 1080 x
  // 1920, 0.02 0.02 is x = 21.6 and y = 1920 - 38.4 = 1881.6, inside the corner button's 1820 to
  // 1920.
  Play("0.1 tap 0.5 0.5\n0.5 tap 0.02 0.02\n");
  engine.RunSeconds(1, kFrame);
  EXPECT_EQ(centreClicks, 1);
  EXPECT_EQ(cornerClicks, 1);
}

TEST_F(ScriptPlay, GesturesKeepTheirTimes) {
  Input& input = Input::Of(engine);
  // The three overlap on purpose: the hold lasts from 0.1 to 0.6, the drag from 0.2 to 0.45 and
  // the key from 0.3 to 0.5.
  InputScriptPlayer& player = Play("0.1 hold 0.5 0.5 0.5\n0.2 drag 0 1 1 0 0.25\n0.3 key w 0.2\n");
  struct Sample {
    double at;
    bool held, dragging, key;
  };
  std::vector<Sample> samples;
  std::vector<Vec2> dragPositions;
  // Frames are stepped by hand because the state has to be sampled after each one.
  while (engine.time().unscaledTime < 1.0) {
    engine.Frame(kFrame);
    // The hold starts first and takes finger 0; it is still down at 0.2, so the drag gets finger
    // 1.
    const Touch* hold = input.FindTouch(0);
    const Touch* drag = input.FindTouch(1);
    samples.push_back({engine.time().unscaledTime, hold && !hold->ended(), drag && !drag->ended(), input.GetKey("w")});
    // Unlike the dragging flag, this also takes the position of a touch that has ended, so the
    // release point is in the list.
    if (drag) dragPositions.push_back(drag->position);
  }
  // Gives the times of the first and last sample in which the flag was set, or -1 for both if it
  // never was, which fails the checks below.
  auto firstAndLast = [&](bool Sample::*field) {
    double first = -1, last = -1;
    for (const Sample& s : samples)
      if (s.*field) {
        if (first < 0) first = s.at;
        last = s.at;
      }
    return std::pair{first, last};
  };
  auto [holdFrom, holdTo] = firstAndLast(&Sample::held);
  EXPECT_NEAR(holdFrom, 0.1, kFrame);
  EXPECT_NEAR(holdTo, 0.6, 1.5 * kFrame);
  auto [keyFrom, keyTo] = firstAndLast(&Sample::key);
  EXPECT_NEAR(keyFrom, 0.3, kFrame);
  EXPECT_NEAR(keyTo, 0.5, 1.5 * kFrame);
  auto [dragFrom, dragTo] = firstAndLast(&Sample::dragging);
  EXPECT_NEAR(dragFrom, 0.2, kFrame);
  EXPECT_NEAR(dragTo, 0.45, 1.5 * kFrame);
  // From the bottom left corner of the window (screen 0, 0) to the top right, a step every frame.
  ASSERT_GT(dragPositions.size(), 10u);
  // A drag of 0.25 seconds is about 15 frames. The ASSERT above also keeps front and back from
  // reading an empty list.
  EXPECT_EQ(dragPositions.front(), (Vec2{0, 0}));
  EXPECT_EQ(dragPositions.back(), (Vec2{1080, 1920}));
  // The last pair is left out, so the release may repeat the position of the frame before it.
  for (size_t i = 1; i + 1 < dragPositions.size(); ++i) EXPECT_GT(dragPositions[i].x, dragPositions[i - 1].x);
  EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlay, TouchesBeyondTheScreensLimitAreLeftOutWithTheirLine) {
  Input& input = Input::Of(engine);
  std::string text;
  for (int i = 0; i <= kMaxScriptTouches; ++i) text += "0.1 hold 0.5 0.5 0.5\n";
  text += "0.2 tap 0.1 0.1\n0.7 tap 0.1 0.1\n";  // the second one comes once the holds are up
  InputScript script = ParseInputScript(text, "input.txt");
  ASSERT_TRUE(script.errors.empty());
  InputScriptPlayer& player = engine.AddSystem<InputScriptPlayer>(engine, std::move(script));
  int mostDown = 0;
  bool lateTapOnFingerZero = false;
  while (!player.finished()) {
    engine.Frame(kFrame);
    mostDown = std::max(mostDown, input.touchCount());
    // The holds end at 0.6, so a lone touch after 0.65 is the late tap, which should find finger 0
    // free again.
    if (engine.time().unscaledTime > 0.65 && input.touchCount() == 1) lateTapOnFingerZero = input.FindTouch(0);
  }
  EXPECT_EQ(mostDown, kMaxScriptTouches);
  EXPECT_TRUE(lateTapOnFingerZero);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "input.txt:11: 'hold' left out: 10 touches are down already"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "input.txt:12: 'tap' left out"));
  EXPECT_FALSE(log->Contains("input.txt:13:"));
}

TEST_F(ScriptPlay, TouchesTakeTheLowestFreeFinger) {
  Input& input = Input::Of(engine);
  // Fingers 0, 1, 2 go down; 1 comes up; the next touch takes 1, the one after it 3.
  Play("0.1 hold 0.5 0.5 1\n0.1 hold 0.5 0.5 0.2\n0.1 hold 0.5 0.5 1\n0.5 hold 0.2 0.2 1\n0.6 hold 0.8 0.8 1\n");
  engine.RunSeconds(0.7f, kFrame);
  // At 0.7 fingers 0 and 2 are held until 1.1, finger 1 until 1.5 and finger 3 until 1.6.
  ASSERT_EQ(input.touchCount(), 4);
  const Screen& screen = Screen::Of(engine);
  EXPECT_EQ(input.FindTouch(1)->position, screen.WindowFractionToScreen({0.2f, 0.2f}));
  EXPECT_EQ(input.FindTouch(3)->position, screen.WindowFractionToScreen({0.8f, 0.8f}));
}

TEST_F(ScriptPlay, ScreenshotGoesToTheWindowOrIsLogged) {
  InputScriptPlayer& player = Play("0.1 screenshot a.png\n0.2 screenshot b.png\n");
  engine.RunSeconds(0.15, kFrame);
  EXPECT_TRUE(log->Contains("input.txt:1: screenshot 'a.png' skipped: no window"));
  std::vector<std::string> taken;
  // Set between the two screenshots: the run has reached 0.15, so the first has already gone by
  // without a handler and only the second arrives here.
  player.onScreenshot = [&](const std::string& file) { taken.push_back(file); };
  engine.RunSeconds(0.2, kFrame);
  EXPECT_EQ(taken, std::vector<std::string>{"b.png"});
}

}  // namespace
}  // namespace engine
