#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "player_test_scene.h"

namespace Game::test {
namespace {

using engine::TouchPhase;
using engine::Vec2;

class Look : public PlayerScene {
 protected:
  Player player = MakePlayer();

  // A UI panel over the left half of the screen.
  void AddLeftPanel() {
    engine::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::GameObject& panel = engine.CreateObject("Panel", &canvas.transform());
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0.5f, 1};
    rect.sizeDelta = {0, 0};
    panel.AddComponent<engine::Image>();
  }
};

TEST_F(Look, ClampsPitchBothWays) {
  engine.RunFrames(2, kFrame);
  struct Case {
    float toY;      // fraction of the screen height the finger drags to from the middle
    float pitch;    // degrees; the default inversion tilts the view up on an upward drag
  };
  for (const Case c : {Case{1.0f, -75.0f}, Case{0.0f, 75.0f}}) {
    SCOPED_TRACE(testing::Message() << "to " << c.toY);
    for (int i = 0; i < 16; ++i) Drag(0, At(0.7f, 0.5f), At(0.7f, c.toY), 10);
    engine.RunFrames(10, kFrame);
    EXPECT_NEAR(player.look->verticalRotation(), c.pitch, 1e-3f);
    EXPECT_NEAR(player.pitch(), c.pitch, 0.05f);
  }
}

// A day that starts with an unlock sequence has the player's camera switched off when the look starts:
// the look takes it all the same and tilts it once it is back.
TEST_F(Look, TakesThePlayersOwnCameraWhenItIsOffAtTheStart) {
  player.look->camera->SetEnabled(false);
  engine.RunFrames(2, kFrame);
  player.look->camera->SetEnabled(true);
  for (int i = 0; i < 4; ++i) Drag(0, At(0.7f, 0.5f), At(0.7f, 1.0f), 10);
  engine.RunFrames(10, kFrame);
  EXPECT_LT(player.pitch(), -1.0f);
  EXPECT_FALSE(log->Contains("main camera"));
}

TEST_F(Look, IgnoresTouchesThatBeganOverTheUI) {
  AddLeftPanel();
  engine.RunFrames(2, kFrame);
  Drag(0, At(0.25f, 0.5f), At(0.9f, 0.8f), 20);  // starts on the panel, slides onto the free screen
  engine.RunFrames(10, kFrame);
  EXPECT_NEAR(player.heading(), 0.0f, 1e-4f);
  EXPECT_NEAR(player.pitch(), 0.0f, 1e-4f);
  EXPECT_TRUE(player.look->trackedFingers().empty());
  Drag(1, At(0.6f, 0.5f), At(0.9f, 0.5f), 20);  // the free screen turns the view
  engine.RunFrames(10, kFrame);
  EXPECT_GT(player.heading(), 5.0f);
}

TEST_F(Look, CancelledTouchesNeverLeaveTheLookDead) {
  engine.RunFrames(2, kFrame);
  for (int finger = 0; finger < 8; ++finger) {
    input.QueueTouch(finger, TouchPhase::Began, At(0.7f, 0.5f));
    engine.Frame(kFrame);
    input.QueueTouch(finger, TouchPhase::Canceled, At(0.7f, 0.5f));
    engine.Frame(kFrame);
  }
  EXPECT_TRUE(player.look->trackedFingers().empty());
  Drag(9, At(0.6f, 0.5f), At(0.9f, 0.5f), 20);
  engine.RunFrames(10, kFrame);
  EXPECT_GT(player.heading(), 5.0f);
}

TEST_F(Look, LiftingTheDrivingFingerKeepsTheOtherOne) {
  player.look->SetMode(1);  // LastTouch
  engine.RunFrames(2, kFrame);
  input.QueueTouch(0, TouchPhase::Began, At(0.6f, 0.5f));
  engine.Frame(kFrame);
  input.QueueTouch(1, TouchPhase::Began, At(0.7f, 0.3f));
  engine.Frame(kFrame);
  input.QueueTouch(1, TouchPhase::Ended, At(0.7f, 0.3f));  // the newer, driving finger lifts
  engine.Frame(kFrame);
  ASSERT_EQ(player.look->trackedFingers(), std::vector<int>{0});
  for (int i = 1; i <= 20; ++i) {  // the older finger now drives
    input.QueueTouch(0, TouchPhase::Moved, At(0.6f + 0.015f * float(i), 0.5f));
    engine.Frame(kFrame);
  }
  EXPECT_GT(player.heading(), 5.0f);
}

TEST_F(Look, EnablingInputDropsFingersLiftedMeanwhileAndKeepsTheTilt) {
  engine.RunFrames(2, kFrame);
  input.QueueTouch(0, TouchPhase::Began, At(0.7f, 0.5f));
  engine.Frame(kFrame);
  EventManager::InputEvents::DisableInput.Raise();
  input.QueueTouch(0, TouchPhase::Ended, At(0.7f, 0.5f));
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(player.look->trackedFingers(), std::vector<int>{0});  // not read while stopped
  player.camera->transform().SetLocalEulerAngles({-30, 0, 0});    // a cut scene tilted the view
  EventManager::InputEvents::EnableInput.Raise();
  EXPECT_TRUE(player.look->trackedFingers().empty());
  engine.RunFrames(3, kFrame);
  EXPECT_NEAR(player.pitch(), -30.0f, 0.05f);  // continues from the tilt, no jump
}

TEST_F(Look, ScalesSensitivityToTheScreen) {
  engine::Screen::Of(engine).SetSize({3000, 720});
  engine.RunFrames(1, kFrame);
  Player wide = MakePlayer({5, 0.05f, 0});
  engine.RunFrames(1, kFrame);
  EXPECT_NEAR(wide.look->mainSensitivity().x, 1568.0f / 3000.0f, 1e-4f);
  EXPECT_NEAR(wide.look->mainSensitivity().y, 1.0f, 1e-4f);
}

TEST(LookAngles, NormalizeAngle) {
  const std::pair<float, float> cases[] = {{0, 0}, {190, -170}, {-190, 170}, {360, 0}, {540, 180}, {-725, -5}};
  for (auto [in, out] : cases) EXPECT_NEAR(CameraLook::NormalizeAngle(in), out, 1e-4f) << in;
}

}  // namespace
}  // namespace Game::test
