#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/baby_ai_controller.h"
#include "game/characters/baby_container.h"
#include "game/core/event_manager.h"

namespace Game::testing {
namespace {

TEST(BabyAIControllerTest, CarryingSwitchesTheAgentOffAndSettingDownOn) {
  engine::Engine engine;
  engine::GameObject& baby = engine.CreateObject("Baby");
  auto& agent = baby.AddComponent<engine::NavMeshAgent>();
  baby.AddComponent<BabyAIController>();
  IBabyWalking* walker = baby.GetComponent<IBabyWalking>();  // how the baby pickable reaches it
  ASSERT_NE(walker, nullptr);

  walker->DisableAI();
  EXPECT_FALSE(agent.enabled());
  EXPECT_FALSE(baby.GetComponent<BabyAIController>()->isOnGround());
  walker->EnableAI();
  EXPECT_TRUE(agent.enabled());
  EXPECT_TRUE(baby.GetComponent<BabyAIController>()->isOnGround());
  EXPECT_EQ(baby.GetComponent<BabyAIController>()->state(), BabyAIController::BabyState::Idle);
}

// A crib that records where it seated the baby, and the day manager's answer.
class Crib : public engine::Component, public IBabyContainer {
 public:
  int seated = 0;
  void SetPosition(engine::Transform& baby) override {
    ++seated;
    baby.SetPosition(transform().position());
  }
};

class DayAnswer : public engine::Component {
 public:
  int day = 2;
  int Answer() { return day; }

 protected:
  void OnEnable() override { Listen(EventManager::Day::GetDayNum, &DayAnswer::Answer); }
};

TEST(BabyPositionerTest, SeatsTheBabyInTheContainerOfTheDayShortlyAfterTheStart) {
  struct Case {
    const char* name;
    bool answered;
    int day;
    int expectedFirst, expectedSecond;
  };
  const Case cases[] = {
      {"day 1", true, 1, 1, 0},
      {"day 2", true, 2, 0, 1},
      {"a day without a row", true, 3, 0, 0},
      {"no day manager", false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    if (c.answered) engine.CreateObject("Days").AddComponent<DayAnswer>().day = c.day;
    engine::GameObject& crib = engine.CreateObject("Crib");
    crib.transform().SetPosition({1, 0.5f, 1});
    Crib& first = crib.AddComponent<Crib>();
    Crib& second = engine.CreateObject("Chair").AddComponent<Crib>();
    engine::GameObject& baby = engine.CreateObject("Baby");
    auto& positioner = baby.AddComponent<BabyPositioner>();
    positioner.placements = {{1, engine::Ref<engine::GameObject>(&crib)},
                             {2, engine::Ref<engine::GameObject>(&second.gameObject())},
                             {3, {}}};
    engine.RunFrames(1);
    EXPECT_EQ(first.seated + second.seated, 0) << "waits 0.1 s";
    engine.RunSeconds(0.2);
    EXPECT_EQ(first.seated, c.expectedFirst);
    EXPECT_EQ(second.seated, c.expectedSecond);
    if (c.expectedFirst) {
      EXPECT_EQ(baby.transform().position().y, 0.5f);
    }
  }
}

}  // namespace
}  // namespace Game::testing
