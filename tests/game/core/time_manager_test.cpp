/*
 * Checks that TimeManager raises one game tick and one real tick per second of the respective
 * clock. A counting component listens to both events while the tests advance time, stop the time
 * scale or load another scene. Checks fall between whole seconds, so a frame more or less does not
 * change a count.
 */
#include <gtest/gtest.h>

#include "game/core/time_manager.h"
#include "game_test_support.h"

namespace Game {
namespace {

// Counts the ticks it hears.
class TickCounter : public engine::Component {
 public:
  int gameTicks = 0;
  int realTicks = 0;
  void OnGameTick() { ++gameTicks; }
  void OnRealTick() { ++realTicks; }

 protected:
  void OnEnable() override {
    Listen(EventManager::Timer::OnTickGameTime, &TickCounter::OnGameTick);
    Listen(EventManager::Timer::OnTickRealTime, &TickCounter::OnRealTick);
  }
};

class TimeManagerTest : public testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    engine::GameObject& clock = engine().CreateObject("TimeManager");
    clock.AddComponent<TimeManager>();
    counter_ = &services().AddComponent<TickCounter>();
  }
  TickCounter* counter_ = nullptr;
};

// 0.9 + 2.6 = 3.5 seconds, which covers the ticks at 1, 2 and 3.
TEST_F(TimeManagerTest, TicksOncePerSecondOfEachClock) {
  RunSeconds(0.9);
  EXPECT_EQ(counter_->gameTicks, 0) << "the first tick comes one second after the start";
  RunSeconds(2.6);
  EXPECT_EQ(counter_->gameTicks, 3);
  EXPECT_EQ(counter_->realTicks, 3);
}

// Real time reaches 4.5 seconds and gives 4 ticks. Game time stops at 1.5, and one more second
// takes it to 2.5, past its second tick.
TEST_F(TimeManagerTest, AtTimeScaleZeroOnlyRealTimeTicksArrive) {
  RunSeconds(1.5);
  ASSERT_EQ(counter_->gameTicks, 1);
  engine().SetTimeScale(0.0f);
  RunSeconds(3.0);
  EXPECT_EQ(counter_->gameTicks, 1);
  EXPECT_EQ(counter_->realTicks, 4);
  engine().SetTimeScale(1.0f);
  RunSeconds(1.0);
  EXPECT_EQ(counter_->gameTicks, 2) << "game time goes on from where it stopped";
}

// Two live managers would both tick after the load and push the counts past 4.
TEST_F(TimeManagerTest, ASecondTimeManagerInALaterSceneDestroysItselfAndTicksGoOn) {
  TimeManager* original = TimeManager::Instance.get();
  scenes_[3] = [](engine::Scene& scene) {
    scene.CreateDormant("TimeManager").AddComponent<TimeManager>();
    return true;
  };
  RunSeconds(1.5);
  ASSERT_TRUE(engine().LoadSceneNow(3));
  RunSeconds(3.0);
  EXPECT_EQ(TimeManager::Instance.get(), original) << "the first one survives the load";
  EXPECT_EQ(engine().FindObjectsOfType<TimeManager>().size(), 1u);
  EXPECT_EQ(counter_->gameTicks, 4) << "one tick per second, from one manager";
  EXPECT_EQ(counter_->realTicks, 4);
}

}  // namespace
}  // namespace Game
