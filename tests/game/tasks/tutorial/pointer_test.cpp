// The tutorial pointer: where it lands, which animation runs, and that it
// follows only the bus while it is enabled.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/tasks/tutorial_pointer.h"

namespace Game {
namespace {

using Pointer = EventManager::TutorialOnboarding;

class TutorialPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the pointer exists. The expected positions below follow from this size: the
    // middle of 2400 by 1080 is (1200, -540).
    engine::Screen::Of(engine).SetSize({2400, 1080});
    engine::GameObject& object = engine.CreateObject("Pointer");
    image = &object.AddComponent<engine::Image>();
    // The picture starts switched off, so a shown pointer in a test is the work of an event.
    image->SetEnabled(false);
    rect = &engine::RectTransform::Of(object);
    pointer = &object.AddComponent<TutorialPointer>();
  }
  // The event slots are static and shared between tests. Destroying the pointer while the engine
  // still lives must remove its handlers; one left behind would be called by a later test with a
  // dead object.
  void TearDown() override {
    engine.DestroyImmediate(pointer->gameObject());
    EXPECT_EQ(EventManager::SlotsWithHandlers(), std::vector<std::string>{});
  }
  void Run(double seconds) { engine.RunSeconds(seconds, 1.0f / 60.0f); }
  float Scale() const { return pointer->transform().localScale().x; }

  engine::Engine engine;
  engine::Image* image = nullptr;
  engine::RectTransform* rect = nullptr;
  TutorialPointer* pointer = nullptr;
};

struct CanvasCase {
  engine::Vec2 screen;
  engine::Vec2 canvas;
};

TEST(TutorialPointerCanvas, EffectiveSizeKeepsTheReferenceFittingTheScreen) {
  // The expected sizes equal the screen divided by the smaller of width/1920 and height/1080. For
  // 3840 by 2160 both ratios are 2, giving 1920 by 1080; for 1920 by 1440 the smaller is 1, so the
  // extra height stays.
  for (const CanvasCase& c : {CanvasCase{{2400, 1080}, {2400, 1080}}, CanvasCase{{1920, 1080}, {1920, 1080}},
                              CanvasCase{{3840, 2160}, {1920, 1080}}, CanvasCase{{1920, 1440}, {1920, 1440}}}) {
    const engine::Vec2 size = TutorialPointer::GetEffectiveCanvasResolution(c.screen);
    EXPECT_NEAR(size.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(size.y, c.canvas.y, 1e-3f);
  }
  // Viewport y runs up from the bottom, anchored y down from the top left: x is 0.5 * 2400 = 1200
  // and y is (0.5 - 1) * 1080 = -540.
  EXPECT_EQ(TutorialPointer::ViewportToAnchored({0.5f, 0.5f}, {2400, 1080}), (engine::Vec2{1200, -540}));
}

TEST_F(TutorialPointerTest, AScreenPointShowsAPulseThatRunsOverAPausedGame) {
  engine.SetTimeScale(0.0f);
  Pointer::ShowPointer3D.Raise({0.5f, 0.5f});
  EXPECT_TRUE(pointer->isShown());
  EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{1200, -540}));
  EXPECT_NEAR(Scale(), 0.7f, 1e-5f);
  // One way of the pulse takes half a second. Steps of 1/60 s need not land exactly on its end,
  // hence the wider tolerance than at the start.
  Run(0.5);
  EXPECT_NEAR(Scale(), 1.0f, 0.02f);
  Run(0.5);
  EXPECT_NEAR(Scale(), 0.7f, 0.02f);  // back and forth

  Pointer::HidePointer.Raise();
  EXPECT_FALSE(pointer->isShown());
  const float kept = Scale();
  Run(0.3);
  EXPECT_EQ(Scale(), kept);  // hidden: nothing moves, nothing is reset
  Pointer::ShowPointer3D.Raise({0.5f, 0.5f});
  EXPECT_NEAR(Scale(), 0.7f, 1e-5f);  // the pulse starts over
}

TEST_F(TutorialPointerTest, ASwipeReplacesThePulseAndRestartsFromItsStart) {
  Pointer::ShowPointer3D.Raise({0.5f, 0.5f});
  // Stopped part way on purpose: a value strictly between 0.7 and 1.0 can be told from a finished
  // or reset pulse when it is compared after the swipe.
  Run(0.25);
  const float midPulse = Scale();
  EXPECT_GT(midPulse, 0.7f);
  EXPECT_LT(midPulse, 1.0f);
  Pointer::ShowPointerSwipe3D.Raise({0.0f, 1.0f}, {1.0f, 1.0f}, 1.0f);
  EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{0, 0}));
  Run(0.5);
  EXPECT_GT(rect->anchoredPosition.x, 1200.0f);  // half way in time, past half way on the default ease
  EXPECT_LT(rect->anchoredPosition.x, 2400.0f);
  EXPECT_EQ(Scale(), midPulse);  // no pulse during a swipe
  // Now 1.1 s in, 0.1 s into the second pass. A swipe that ran back and forth would still be near
  // 2400, so a small x means that it jumped back to the start.
  Run(0.6);
  EXPECT_LT(rect->anchoredPosition.x, 1000.0f);  // a new pass from the start point
  // The pulse has to be stopped and not merely overruled, or two animations would be counted here.
  EXPECT_EQ(engine::TweenRunner::Of(engine).ActiveCount(), 1);  // one animation only
}

TEST_F(TutorialPointerTest, EventsWhileDisabledAreLost) {
  pointer->SetEnabled(false);
  Pointer::ShowPointer3D.Raise({0.5f, 0.5f});
  // Enabling again must not replay what was raised in between; the pointer waits for the next
  // event.
  pointer->SetEnabled(true);
  Run(0.1);
  EXPECT_FALSE(pointer->isShown());
}

TEST_F(TutorialPointerTest, AUIElementIsPointedAtOnItsPivot) {
  engine::GameObject& target = engine.CreateObject("Button");
  engine::RectTransform& targetRect = engine::RectTransform::Of(target);
  targetRect.anchoredPosition = {300, -200};
  Pointer::ShowPointer.Raise(&target.transform());
  EXPECT_TRUE(pointer->isShown());
  // Compared on the screen, because anchored positions depend on each rectangle's own anchors and
  // parent and need not be equal.
  const engine::Vec2 at = rect->screenPosition();
  const engine::Vec2 want = targetRect.screenPosition();
  EXPECT_NEAR(at.x, want.x, 1e-3f);
  EXPECT_NEAR(at.y, want.y, 1e-3f);
}

}  // namespace
}  // namespace Game
