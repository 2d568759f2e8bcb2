#include <cmath>
#include <memory>

#include "engine/input/input_script.h"
#include "player_test_scene.h"

namespace Game::test {
namespace {

using engine::Vec3;

class Movement : public PlayerScene {
 protected:
  Player player = MakePlayer();
  void Hold(const char* key, double seconds) {
    input.QueueKey(key, true);
    engine.RunSeconds(seconds, kFrame);
    input.QueueKey(key, false);
  }
};

TEST_F(Movement, StaysGroundedOnTheFloor) {
  engine.RunSeconds(1.0, kFrame);
  EXPECT_TRUE(player.capsule->isGrounded());
  EXPECT_NEAR(player.position().y, player.capsule->skinWidth, 0.03f);
  EXPECT_NEAR(player.movement->movementDirection().y, MovementController::kStickToGround, 1e-5f);
}

TEST_F(Movement, ReachesWalkingSpeedInHalfASecondAndStopsAsFast) {
  engine.RunFrames(5, kFrame);
  input.QueueKey("w", true);
  engine.RunSeconds(0.55, kFrame);  // one frame more for the keyboard's turn in the frame
  EXPECT_NEAR(player.movement->movementDirection().z, 5.0f, 1e-4f);
  EXPECT_NEAR(player.capsule->velocity().z, 5.0f, 0.05f);
  input.QueueKey("w", false);
  engine.RunSeconds(0.55, kFrame);
  EXPECT_NEAR(player.movement->movementDirection().z, 0.0f, 1e-4f);
}

TEST_F(Movement, SlidesAlongAWall) {
  Box("wall", {2, 1, 0}, {1, 2, 40});  // its face at x = 1.5
  engine.RunFrames(5, kFrame);
  input.QueueKey("w", true);
  input.QueueKey("d", true);
  engine.RunSeconds(2.0, kFrame);
  const Vec3 p = player.position();
  EXPECT_NEAR(p.x, 1.5f - player.capsule->radius() - player.capsule->skinWidth, 0.03f);
  EXPECT_GT(p.z, 4.5f);  // the along-the-wall part of a diagonal walk is kept (about 0.7 x 5 per second)
  EXPECT_TRUE(player.capsule->isGrounded());
}

TEST_F(Movement, ClimbsStairsWithinTheStepOffsetOnly) {
  struct Case {
    float rise;
    bool climbs;
  };
  for (const Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.45f, false}}) {
    SCOPED_TRACE(testing::Message() << "rise " << c.rise);
    std::vector<engine::GameObject*> steps;
    for (int i = 0; i < 4; ++i) {  // steps 1 deep from z = 2 on; the top one long
      const float top = c.rise * float(i + 1);
      const float depth = i == 3 ? 20.0f : 1.0f;
      steps.push_back(&Box("step", {0, top * 0.5f, 2.0f + float(i) + depth * 0.5f}, {6, top, depth}).gameObject());
    }
    player.body->transform().SetPosition({0, 0.05f, 0});
    player.movement->SetMovementDirection({});
    engine.RunFrames(10, kFrame);
    Hold("w", 2.0);
    engine.RunFrames(30, kFrame);
    const Vec3 p = player.position();
    if (c.climbs) {
      EXPECT_GT(p.z, 6.0f);
      EXPECT_NEAR(p.y, 4 * c.rise + player.capsule->skinWidth, 0.05f);
    } else {
      EXPECT_NEAR(p.z, 2.0f - player.capsule->radius() - player.capsule->skinWidth, 0.05f);
      EXPECT_NEAR(p.y, player.capsule->skinWidth, 0.05f);
    }
    EXPECT_TRUE(player.capsule->isGrounded());
    for (engine::GameObject* step : steps) engine.DestroyImmediate(*step);
  }
}

TEST_F(Movement, OneEnableUndoesAnyNumberOfDisables) {
  auto& recorder = engine.CreateObject("recorder").AddComponent<MovingRecorder>();
  engine.RunFrames(5, kFrame);
  input.QueueKey("w", true);
  engine.RunFrames(30, kFrame);
  EventManager::InputEvents::DisableInput.Raise();
  EventManager::InputEvents::DisableMovement.Raise();
  EventManager::InputEvents::DisableInput.Raise();
  const Vec3 stoppedAt = player.position();
  const int raises = recorder.raises;
  engine.RunSeconds(0.5, kFrame);
  EXPECT_TRUE(ApproxEqual(player.position(), stoppedAt));  // no move, no gravity
  EXPECT_EQ(recorder.raises, raises);                     // the hands keep their last state
  EXPECT_TRUE(recorder.last);
  EXPECT_FALSE(player.look->inputAllowed());

  EventManager::InputEvents::EnableMovement.Raise();
  engine.RunFrames(10, kFrame);
  EXPECT_GT(player.position().z, stoppedAt.z + 0.5f);
  EXPECT_GT(recorder.raises, raises);
  EXPECT_TRUE(player.movement->inputAllowed());
  EXPECT_TRUE(player.look->inputAllowed());
}

TEST_F(Movement, EachRunWorksOnItsOwnCopyOfTheAuthoredValues) {
  const PlayerMovementData authored{4.0f, 8.0f};
  Player first = MakePlayer({5, 0.05f, 0}, &authored);
  engine.RunFrames(2, kFrame);
  EXPECT_FLOAT_EQ(first.movement->Walk_Speed(), 4.0f);
  first.movement->SetWalk_Speed(first.movement->Walk_Speed() * 1.5f);  // a sprint that never ends
  EXPECT_FLOAT_EQ(first.movement->Walk_Speed(), 6.0f);
  engine.DestroyImmediate(*first.body);

  Player next = MakePlayer({5, 0.05f, 0}, &authored);
  engine.RunFrames(2, kFrame);
  EXPECT_FLOAT_EQ(next.movement->Walk_Speed(), 4.0f);
  EXPECT_FLOAT_EQ(next.movement->Acceleration(), 8.0f);
  EXPECT_FLOAT_EQ(authored.walkSpeed, 4.0f);
}

TEST_F(Movement, ScriptedWalkForwardAndTurn) {
  // Walk with W for 2 s while a finger drags right across the free screen.
  engine::InputScript script = engine::ParseInputScript(
      "0 key w 2\n"
      "0.5 drag 0.5 0.5 0.8 0.5 0.5\n",
      "walk.txt");
  ASSERT_TRUE(script.errors.empty());
  auto& player_ = engine.AddSystem<engine::InputScriptPlayer>(engine, std::move(script));
  engine.RunSeconds(3.0, kFrame);
  EXPECT_TRUE(player_.finished());

  // The drag: 0.3 of 1080 px at 1568 / 1080 sensitivity, each pixel applied about twice by the glide.
  const float expectedTurn = 0.3f * 1080.0f * (1568.0f / 1080.0f) * kFrame * 2.0f;  // about 15.7 degrees
  EXPECT_NEAR(player.heading(), expectedTurn, 2.0f);
  // 0.5 s to reach 5 units/s, 1.5 s at it, 0.5 s to rest: about 10 units, turned a little to the right.
  const Vec3 p = player.position();
  const float walked = std::sqrt(p.x * p.x + p.z * p.z);
  EXPECT_NEAR(walked, 10.0f, 0.4f);
  EXPECT_GT(p.x, 0.5f);
  EXPECT_LT(p.x, 2.5f);
  EXPECT_TRUE(player.capsule->isGrounded());
}

}  // namespace
}  // namespace Game::test
