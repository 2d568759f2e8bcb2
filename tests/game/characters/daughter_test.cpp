// The daughter: held idle on the first days, and the comb scene played with the player's body and arm.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "game/characters/ai_daughter.h"
#include "game/characters/base_state_machine.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/player/base_pickable_object.h"
#include "game/player/movement_controller.h"
#include "game/player/player_reference_manager.h"
#include "tests/game/characters/character_test_scene.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {
namespace {

// Builds the daughter on an active body whose scene points are already linked, and items with
// their own data. She has no navigation agent, as these tests check her holding and the comb scene
// rather than walking.
class DaughterScene : public GameScene {
 protected:
  AI_Daughter& Daughter() {
    engine::GameObject& body = engine().CreateObject("Daughter");
    // Inactive while components and fields are set, so that waking sees her character, her first
    // state and her scene points together.
    body.SetActive(false);
    body.transform().SetPosition({0, 0, 3});
    auto& machine = body.AddComponent<BaseStateMachine>();
    machine.character = TaskCharacter::Daughter;
    machine._initialState = ShippedStates().Get<FSM::BaseState>("patrolState");
    body.AddComponent<engine::Animator>().SetController(CharacterScene::Controller());
    auto& daughter = body.AddComponent<AI_Daughter>();
    daughter.character = TaskCharacter::Daughter;
    daughter.interactableType = InteractionTarget::Daughter;
    daughter.isInteractionEndPoint = true;
    // The points are children of her body, so their offsets are local. With her at (0, 0, 3),
    // CombStand lies at world z 3 - 0.7 = 2.3.
    auto point = [&](const char* name, engine::Vec3 at) {
      engine::GameObject& o = engine().CreateObject(name, &body.transform());
      o.transform().SetLocalPosition(at);
      return engine::Ref<engine::GameObject>(&o);
    };
    daughter.playerStandPos = point("CombStand", {0, 0, -0.7f});
    daughter.playerLookTarget = point("Head", {0, 1.2f, 0});
    daughter.handTarget = point("CombHand", {0, 1.2f, -0.2f});
    body.SetActive(true);
    return daughter;
  }
  BasePickableObject& Item(ItemType type) {
    // Each data object has its own heap allocation, so the pointer an item keeps stays valid when
    // the vector grows for the next item.
    datas_.push_back(std::make_unique<PickableItemData>());
    datas_.back()->itemType = type;
    auto& item = engine().CreateObject(std::string(engine::EnumName(type))).AddComponent<BasePickableObject>();
    item.pickableData = datas_.back().get();
    return item;
  }
  std::vector<std::unique_ptr<PickableItemData>> datas_;
};

TEST_F(DaughterScene, SheStartsHeldIdleWhileTheStoredDayIsOneOrLess) {
  for (int day : {0, 1, 2, 5}) {
    SCOPED_TRACE(day);
    // The day is stored before she is built, because the hold is checked right after she wakes.
    // Days 0 and 1 start held, 2 and 5 do not.
    store().SetInt("CurrentDay", day);
    AI_Daughter& daughter = Daughter();
    EXPECT_EQ(daughter.isHeldIdle(), day <= 1);
    if (day <= 1) {
      BaseStateMachine::EnableMovement.Raise(TaskCharacter::Daughter);
      EXPECT_FALSE(daughter.isHeldIdle()) << "released by another part";
    }
    engine().Destroy(daughter.gameObject());
    // A frame passes after the destroy, so that the next day's daughter does not share the scene
    // and its movement events with this one.
    engine().RunFrames(1);
  }
}

// The player as the template builds it: body, camera as its first child, the arm's rig and IK constraint.
TEST_F(DaughterScene, TheCombSceneMovesThePlayerCombsAndThenDeliversTheComb) {
  // Past day one, so she does not start out held idle.
  store().SetInt("CurrentDay", 3);
  GameManager& hub = engine().CreateObject("GameManager").AddComponent<GameManager>();
  engine::GameObject& player = engine().CreateObject("Player");
  // Both the place and the 90 degree yaw differ from where the scene must leave the player, so the
  // position and facing checks at the end cannot pass by chance.
  player.transform().SetPositionAndRotation({2, 0, -2}, engine::Quat::Euler({0, 90, 0}));
  engine::GameObject& eye = engine().CreateObject("Camera", &player.transform());
  eye.transform().SetLocalPosition({0, 1.6f, 0});
  engine::GameObject& arm = engine().CreateObject("Arm", &eye.transform());
  engine::GameObject& reach = engine().CreateObject("IkTarget", &eye.transform());
  auto& armRig = arm.AddComponent<engine::Rig>();
  auto& ik = arm.AddComponent<engine::IKConstraint>();
  ik.target = &reach;
  // The arm starts with no IK weight and its rig builder disabled. Mid-scene values above that,
  // and their return to it, therefore come from the comb scene.
  ik.weight = 0;
  auto& rig = player.AddComponent<engine::RigBuilder>();
  rig.layers.push_back({&armRig, true});
  rig.SetEnabled(false);
  auto& refs = player.AddComponent<PlayerReferenceManager>();
  refs.playerMovement = &player.AddComponent<MovementController>();
  refs.playerRigBuilder = &rig;
  refs.twoBoneIKConstraint = &ik;
  // She is given no player directly; the body, rig and constraint are gathered in the references
  // set on the hub before she is built.
  hub.PlayerReferenceManager = &refs;
  AI_Daughter& daughter = Daughter();
  std::vector<std::pair<ItemType, InteractionTarget>> uses;
  std::vector<std::string> input;
  engine::Connection use = EventManager::Interactions::ItemUseEvent.Connect(
      [&](ItemType item, InteractionTarget target) { uses.emplace_back(item, target); });
  engine::Connection off = EventManager::InputEvents::DisableInput.Connect([&] { input.push_back("off"); });
  engine::Connection on = EventManager::InputEvents::EnableInput.Connect([&] { input.push_back("on"); });
  engine().RunFrames(2);
  // No task is activated here, so the accepted items are set by hand. Bread is included so that it
  // is taken as a valid item and the comb alone starts the scene.
  daughter.requiredItems = {ItemType::Comb, ItemType::PlainBread};  // as her task's activation would

  BasePickableObject& bread = Item(ItemType::PlainBread);
  EXPECT_TRUE(daughter.Interact(&bread));
  ASSERT_EQ(uses.size(), 1u) << "any other item takes the ordinary route at once";
  EXPECT_FALSE(daughter.isCombing());

  BasePickableObject& comb = Item(ItemType::Comb);
  // Set afresh after the bread's use, so the comb is sure to be among the accepted items.
  daughter.requiredItems = {ItemType::Comb};
  EXPECT_TRUE(daughter.Interact(&comb));
  EXPECT_TRUE(daughter.isCombing());
  EXPECT_EQ(input, std::vector<std::string>{"off"});
  EXPECT_EQ(uses.size(), 1u) << "not delivered before the scene ends";
  // Samples the middle of the scene: at 1.2 s the arm is reaching, and by 1.2 + 2.5 = 3.7 s
  // everything must be over and restored.
  RunSeconds(1.2);
  EXPECT_TRUE(rig.enabled()) << "the arm reaches while combing";
  EXPECT_GT(ik.weight, 0.1f);
  RunSeconds(2.5);
  EXPECT_FALSE(daughter.isCombing());
  EXPECT_FALSE(rig.enabled());
  EXPECT_EQ(ik.weight, 0.0f);
  EXPECT_EQ(input, (std::vector<std::string>{"off", "on"}));
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses.back(), std::make_pair(ItemType::Comb, InteractionTarget::Daughter));
  EXPECT_FALSE(comb.gameObject().activeSelf()) << "in her hands now";
  // Read from the live transform, so the check follows her if she has moved. With her still at (0,
  // 0, 3), the stand is at z 2.3 and the player ends at z 1.8.
  const engine::Vec3 stand = daughter.playerStandPos->transform().position();
  EXPECT_NEAR(player.transform().position().x, stand.x, 0.01f);
  EXPECT_NEAR(player.transform().position().z, stand.z - 0.5f, 0.01f) << "half a step back along world Z";
  EXPECT_NEAR(player.transform().forward().z, 1.0f, 0.001f) << "facing north";
}

}  // namespace
}  // namespace Game::testing
