/*
 * Checks the visible side of a character against simulated time: face shapes, walking animation
 * and footsteps, a prop held by a rigged arm, and the turn of the head. The tests build their
 * objects in the engine of the shared scene, start an action and read its values at chosen
 * moments, often along a rise, a hold and a fall. The face, the walker and the prop holder are
 * assembled inactive and switched on last, so their components are enabled with siblings and
 * settings in place.
 */
#include <gtest/gtest.h>

#include "engine/anim/rig.h"
#include "engine/world/blend_shapes.h"
#include "game/characters/ai_item_refrences.h"
#include "game/characters/character_body.h"
#include "game/characters/expressions_handler.h"
#include "tests/game/characters/character_test_scene.h"

namespace Game::testing {
namespace {

class CharacterBodyTest : public CharacterScene {
 protected:
  // A face with the five shapes; the blink is off unless asked for.
  ExpressionsHandler& Face(bool canBlink = false) {
    engine::GameObject& head = engine.CreateObject("Head");
    // Inactive while being built: the shapes must exist and canBlink be set before the face is
    // enabled.
    head.SetActive(false);
    auto& shapes = head.AddComponent<engine::BlendShapes>();
    for (const char* name : {"Anger", "Smile", "Sad", "Eyelid1", "Eyelid2"}) shapes.AddShape(name);
    auto& face = head.AddComponent<ExpressionsHandler>();
    face.canBlink = canBlink;
    head.SetActive(true);
    return face;
  }
  static float Weight(ExpressionsHandler& face, const char* shape) {
    return face.gameObject().GetComponent<engine::BlendShapes>()->GetWeight(shape);
  }
};

TEST_F(CharacterBodyTest, ATimedExpressionResetsRisesHoldsAndFalls) {
  ExpressionsHandler& face = Face();
  // A leftover weight gives the reset something to clear.
  face.gameObject().GetComponent<engine::BlendShapes>()->SetWeight("Sad", 80.0f);
  face.Express(Expression::Smile, 3.0f);
  RunSeconds(0.2);
  EXPECT_NEAR(Weight(face, "Sad"), 0.0f, 1.0f) << "every shape to 0 in 0.2 s first";
  RunSeconds(0.3);
  EXPECT_NEAR(Weight(face, "Smile"), 100.0f, 0.5f) << "no entry: full weight";
  // This ends 3.3 s after the call, still inside the hold; 0.5 s later, at 3.8 s, the fall must be
  // over.
  RunSeconds(2.8);
  EXPECT_NEAR(Weight(face, "Smile"), 100.0f, 0.5f) << "held for 3 s";
  RunSeconds(0.5);
  EXPECT_NEAR(Weight(face, "Smile"), 0.0f, 0.5f);

  face.expressionValues = {{Expression::Anger, 40}};
  face.Express(Expression::Anger, 1.0f);
  RunSeconds(0.6);
  EXPECT_NEAR(Weight(face, "Anger"), 40.0f, 0.5f) << "its authored weight";
  // Sent while the anger is still showing; the eyelid must stay open.
  face.Express(Expression::Sleep, 1.0f);  // no timed form
  RunSeconds(0.5);
  EXPECT_NEAR(Weight(face, "Eyelid1"), 0.0f, 0.5f);
}

TEST_F(CharacterBodyTest, SleepClosesBothEyesAndStopsTheBlink) {
  ExpressionsHandler& face = Face(/*canBlink=*/true);
  RunSeconds(0.1);
  ASSERT_TRUE(face.isBlinking());
  // The blink flag must drop within the call, as no frame runs before the check.
  face.SetFacialExpression(Expression::Sleep);
  EXPECT_FALSE(face.isBlinking());
  RunSeconds(1.0);
  EXPECT_NEAR(Weight(face, "Eyelid1"), 100.0f, 0.5f);
  EXPECT_NEAR(Weight(face, "Eyelid2"), 100.0f, 0.5f);
  RunSeconds(6.0);
  EXPECT_NEAR(Weight(face, "Eyelid1"), 100.0f, 0.5f) << "stays shut";
}

TEST_F(CharacterBodyTest, TheSpeedFollowsTheAgentAndIsZeroForAStandingAgent) {
  const char* text = R"({"name": "Walk", "parameters": [{"name": "speed", "type": "Float"}],
      "layers": [{"name": "Base", "states": [{"name": "Movement", "clip": "walk", "length": 1, "loop": true}]}]})";
  auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(text), "walk.json");
  ASSERT_TRUE(controller);
  BuildMesh();
  engine::GameObject& body = engine.CreateObject("Walker");
  body.SetActive(false);
  auto& agent = body.AddComponent<engine::NavMeshAgent>();
  body.AddComponent<engine::Animator>().SetController(std::make_shared<const engine::AnimatorController>(*controller));
  auto& anim = body.AddComponent<AI_Animator>();
  auto& feet = body.AddComponent<AI_Footsteps>();
  body.SetActive(true);
  RunSeconds(0.1);
  agent.speed = 2.0f;
  // High enough to reach 2 units/s in 0.02 s, so 2 s of walking covers about 4 units. Both runs
  // together use about 8 of the 9 units to the destination, so the agent is still moving at the
  // second footstep check.
  agent.acceleration = 100.0f;
  agent.SetDestination({0, 0, 9});
  RunSeconds(2.0);
  // Move refreshes the value that speed() returns, a share of the agent's own speed: 2 of 2
  // units/s gives 1.
  anim.Move();
  EXPECT_NEAR(anim.speed(), 1.0f, 0.05f) << "full agent speed";
  EXPECT_EQ(feet.footstepsPlayed(), 0) << "no clips: nothing plays";

  feet.footstepClips = {"footstep_1", "footstep_2"};
  RunSeconds(2.0);  // 4 more units
  EXPECT_GE(feet.footstepsPlayed(), 1);
  EXPECT_LE(feet.footstepsPlayed(), 2);

  // With a full speed of 0 there is no share to compute, and the result must be exactly 0, not a
  // NaN.
  agent.speed = 0.0f;
  anim.Move();
  EXPECT_EQ(anim.speed(), 0.0f);
}

TEST_F(CharacterBodyTest, ARiggedPropRaisesTheArmHoldsAndPutsItAway) {
  engine::GameObject& body = engine.CreateObject("Dad");
  body.SetActive(false);
  auto& builder = body.AddComponent<engine::RigBuilder>();
  engine::GameObject& arm = engine.CreateObject("Arm");
  arm.transform().SetParent(&body.transform(), false);
  auto& rig = arm.AddComponent<engine::Rig>();
  rig.weight = 0.0f;
  engine::GameObject& cup = engine.CreateObject("Cup");
  cup.transform().SetParent(&body.transform(), false);
  cup.SetActive(false);
  auto& items = body.AddComponent<AI_ItemRefrences>();
  items._rigBuilder = engine::Ref<engine::RigBuilder>(&builder);
  items._itemsData = {{ItemType::JuiceGlass, engine::Ref<engine::GameObject>(&cup), engine::Ref<engine::Rig>(&rig), true, {}}};
  body.SetActive(true);

  // Cookie has no row in the data, so the call reports false.
  EXPECT_FALSE(items.EnableItem(ItemType::Cookie));
  ASSERT_TRUE(items.EnableItem(ItemType::JuiceGlass));
  EXPECT_TRUE(cup.activeSelf());
  // Timeline from the call: the arm is up by 1.3 s, the cup gone by 3.4 s and the weight back at 0
  // by 4.7 s.
  RunSeconds(1.3);
  EXPECT_NEAR(rig.weight, 1.0f, 0.01f);
  EXPECT_TRUE(cup.activeSelf());
  RunSeconds(2.1);
  EXPECT_FALSE(cup.activeSelf()) << "put away after the 2 s hold";
  RunSeconds(1.3);
  EXPECT_NEAR(rig.weight, 0.0f, 0.01f);

  ASSERT_TRUE(items.EnableItem(ItemType::JuiceGlass));
  // Cuts in 0.5 s into the sequence. No frame runs after the event, so prop, weight and builder
  // must all be reset inside Raise itself.
  RunSeconds(0.5);
  EventManager::Character::DisableNPCItems.Raise();  // a cut scene sets up
  EXPECT_FALSE(cup.activeSelf());
  EXPECT_EQ(rig.weight, 0.0f);
  EXPECT_FALSE(builder.enabled());
}

TEST_F(CharacterBodyTest, TheHeadTurnsInAndBackOut) {
  engine::GameObject& head = engine.CreateObject("Head");
  auto& look = engine.CreateObject("Body").AddComponent<LookAtHandler>();
  look.head = engine::Ref<engine::GameObject>(&head);
  engine::GameObject& player = engine.CreateObject("Player");
  look.LookAtTarget(player.transform(), 1.5f);
  RunSeconds(0.6);
  ASSERT_NE(look.constraint(), nullptr);
  EXPECT_NEAR(look.constraint()->weight, LookAtHandler::kLookWeight, 0.01f);
  EXPECT_EQ(look.constraint()->target(), engine::Ref<engine::GameObject>(&player));
  // Now 2.1 s after the call, past the 1.5 s look and the turn back. The target must be released
  // and the constraint switched off as well, not just faded out.
  RunSeconds(1.5);
  EXPECT_NEAR(look.constraint()->weight, 0.0f, 0.01f);
  EXPECT_EQ(look.constraint()->sourceCount(), 0);
  EXPECT_FALSE(look.constraint()->constraintActive);
}

}  // namespace
}  // namespace Game::testing
