/*
 * Runs the baby's walking states and its seating at the start of a day, each case on an engine of
 * its own. EnableAI and DisableAI stand for setting down and picking up; simulated time then moves
 * the state on, and the tests read state, timer and position between steps. For the seating, the
 * day is asked for through an event, answered only if a listening component was added, and the
 * containers count how often they were called.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/characters/baby_ai_controller.h"
#include "game/characters/baby_container.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/collider.h"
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

struct Capture {
  // The sink comes before the scope because members are initialised in order and the scope takes
  // the sink. Destruction runs the other way, so the scope ends while the sink still exists.
  std::shared_ptr<engine::CaptureSink> sink = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink scope{sink};
};

// A baby on a floor with a nav mesh, with `points` floor points along x and the given tuning.
struct BabyFloor {
  engine::Engine engine;
  // The baby is given this member's address, so a test can assign new tuning after construction
  // and the baby sees it.
  BabyStateConfig config;
  BabyAIController* baby = nullptr;

  explicit BabyFloor(int points) {
    engine::GameObject& floor = engine.CreateObject("Floor");
    // Half the box's height of 1 below zero, so the top of the floor lies at y 0, the height of
    // the points.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    EXPECT_TRUE(engine::NavMeshSystem::Of(engine).Build());
    engine::GameObject& object = engine.CreateObject("Baby");
    object.AddComponent<engine::NavMeshAgent>().speed = 2.0f;
    baby = &object.AddComponent<BabyAIController>();
    baby->config = &config;
    for (int i = 0; i < points; ++i) {
      engine::GameObject& point = engine.CreateObject("FloorPoint");
      // Three points stand at x -3, -1 and 1, all 2 units along z from the baby's start, so z
      // alone shows whether it went to one.
      point.transform().SetPosition({-3.0f + 2.0f * float(i), 0, 2});
      baby->paths.emplace_back(&point);
    }
    engine.RunFrames(2);
  }
};

TEST(BabyAIControllerTest, StaysAsPlacedUntilFirstSetDown) {
  BabyFloor room(2);
  EXPECT_FALSE(room.baby->isOnGround());
  room.engine.RunSeconds(8.0);
  EXPECT_EQ(room.baby->state(), BabyAIController::BabyState::None);
}

// Idle, crawl, cry and back, with chances that leave no doubt which way each ends.
TEST(BabyAIControllerTest, SitsThenCrawlsToItsPointsThenCriesThenSits) {
  BabyFloor room(3);
  room.config = {1, 1, 1.0f, 2, 2, 0.0f, 1, 1};  // idle 1 s -> crawl; crawl 2 s -> cry 1 s -> idle
  Capture log;
  room.baby->EnableAI();
  EXPECT_EQ(room.baby->state(), BabyAIController::BabyState::Idle);
  room.engine.RunSeconds(0.9);
  EXPECT_EQ(room.baby->state(), BabyAIController::BabyState::Idle);
  // Now 1.1 s in all, just past the 1 s idle that 0.9 s had not used up.
  room.engine.RunSeconds(0.2);
  EXPECT_EQ(room.baby->state(), BabyAIController::BabyState::Crawl);
  EXPECT_EQ(room.baby->crawling().availablePathIndices.size(), 2u) << "one point taken of the pass";
  bool cried = false;
  // Steps single frames, for up to 30 s, to stop on the first crying one. The 1.1 s run below then
  // outlasts the 1 s cry but ends within the 1 s idle that follows.
  for (int i = 0; i < 60 * 30 && !cried; ++i) {
    room.engine.Frame(1.0f / 60.0f);
    cried = room.baby->state() == BabyAIController::BabyState::Cry;
  }
  ASSERT_TRUE(cried) << "a finished crawl ends at a point, in crying here";
  EXPECT_TRUE(log.sink->Contains("Baby: Crying"));
  EXPECT_GE(room.baby->transform().position().z, 1.5f) << "it crawled to a floor point";
  room.engine.RunSeconds(1.1);
  EXPECT_EQ(room.baby->state(), BabyAIController::BabyState::Idle) << "crying always ends in sitting";
}

TEST(BabyAIControllerTest, SettingDownAnIdleBabyKeepsItsTimerAndWithoutFloorPointsACrawlEndsAtOnce) {
  BabyFloor room(0);
  room.config = {2, 2, 1.0f, 3, 3, 1.0f, 1, 1};
  room.baby->EnableAI();
  room.engine.RunSeconds(1.0);
  // No frame runs between this reading and the comparison below, so the two must match exactly.
  const float timer = room.baby->idle().stateTimer;
  Capture log;
  room.baby->DisableAI();
  room.baby->EnableAI();
  EXPECT_TRUE(log.sink->Contains("Invalid transition from IdleState to IdleState"));
  EXPECT_EQ(room.baby->idle().stateTimer, timer) << "not restarted";
  // That makes 2.1 s since the first set-down, past the 2 s idle. Without a new idle the timer
  // would read about 2.1, with one about 0.1.
  room.engine.RunSeconds(1.1);
  EXPECT_EQ(room.baby->state(), BabyAIController::BabyState::Idle) << "its crawl found no point: back to sitting";
  EXPECT_LT(room.baby->idle().stateTimer, 1.0f) << "a fresh idle";
  EXPECT_NEAR(room.baby->transform().position().z, 0.0f, 0.01f);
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
  // Reads the field when asked, so a day set after AddComponent still counts.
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
    // Without this object nobody answers the day query, and neither container may be called.
    if (c.answered) engine.CreateObject("Days").AddComponent<DayAnswer>().day = c.day;
    engine::GameObject& crib = engine.CreateObject("Crib");
    crib.transform().SetPosition({1, 0.5f, 1});
    Crib& first = crib.AddComponent<Crib>();
    Crib& second = engine.CreateObject("Chair").AddComponent<Crib>();
    engine::GameObject& baby = engine.CreateObject("Baby");
    auto& positioner = baby.AddComponent<BabyPositioner>();
    // Day 3 has an empty reference, so there is no container to call for it.
    positioner.placements = {{1, engine::Ref<engine::GameObject>(&crib)},
                             {2, engine::Ref<engine::GameObject>(&second.gameObject())},
                             {3, {}}};
    engine.RunFrames(1);
    EXPECT_EQ(first.seated + second.seated, 0) << "waits 0.1 s";
    engine.RunSeconds(0.2);
    EXPECT_EQ(first.seated, c.expectedFirst);
    EXPECT_EQ(second.seated, c.expectedSecond);
    // Only the first container stands away from the origin, so only its height proves the move.
    if (c.expectedFirst) {
      EXPECT_EQ(baby.transform().position().y, 0.5f);
    }
  }
}

}  // namespace
}  // namespace Game::testing
