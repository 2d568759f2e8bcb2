/*
 * Drives the scene hub and the panel counter mostly through the event bus, then reads the results
 * back from the engine's time scale and clock. The fixture adds a UIManager and then a
 * GameManager, so the bus events raised in the tests find their handlers. The panel count,
 * GameManager::Instance and isDayCompleted are static and outlive a single object, so there are
 * tests for a second hub and for a reloaded scene. Pausing and resuming depend on the count: a
 * plain resume needs it at zero, a forceful one does not.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

class GameManagerTest : public testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    ASSERT_FALSE(UIManager::IsUIOpen()) << "a new engine starts with no panel counted";
    engine().CreateObject("UI").AddComponent<UIManager>();
    hub_ = &engine().CreateObject("GameManager").AddComponent<GameManager>();
  }
  void OpenPanel() { UIManager::CountOpenedPanel(); }
  // Lowers the count by way of a handler on the bus, while OpenPanel changes the static count
  // directly.
  void ClosePanel() { EventManager::UI::OnUIClose.Raise(); }
  GameManager* hub_ = nullptr;
};

TEST_F(GameManagerTest, ResumeWaitsForTheOpenPanelWhileForcefulResumeDoesNot) {
  OpenPanel();
  EventManager::Game::PauseTimeScale.Raise();
  EXPECT_EQ(engine().timeScale(), 0.0f);
  EventManager::Game::ResumeTimeScale.Raise();
  EXPECT_EQ(engine().timeScale(), 0.0f) << "a panel is still open";
  EventManager::Game::ResumeTimeScaleForceFully.Raise();
  EXPECT_EQ(engine().timeScale(), 1.0f);

  // The usual closing order: the panel reports its close, then asks to resume.
  EventManager::Game::PauseTimeScale.Raise();
  ClosePanel();
  EventManager::Game::ResumeTimeScale.Raise();
  EXPECT_EQ(engine().timeScale(), 1.0f);
  EXPECT_FALSE(UIManager::IsUIOpen());
}

TEST_F(GameManagerTest, PausedGameTimeStandsStillUntilResumed) {
  RunSeconds(1.0);
  EventManager::Game::PauseTimeScale.Raise();
  const double pausedAt = engine().time().time;
  RunSeconds(2.0);
  EXPECT_DOUBLE_EQ(engine().time().time, pausedAt);
  EventManager::Game::ResumeTimeScale.Raise();
  RunSeconds(1.0);
  // The 0.9 leaves room for frame rounding in the one second that ran since the resume.
  EXPECT_GT(engine().time().time, pausedAt + 0.9);
}

TEST_F(GameManagerTest, CountsPanelsAndRefusesToGoBelowZero) {
  testing::LogCapture log;
  OpenPanel();
  OpenPanel();
  ClosePanel();
  EXPECT_TRUE(UIManager::IsUIOpen());
  ClosePanel();
  EXPECT_FALSE(UIManager::IsUIOpen());
  // One close more than was opened: the count goes 2, 1, 0 and then holds at 0 with a log line.
  ClosePanel();
  EXPECT_EQ(UIManager::OpenPanelCount(), 0);
  EXPECT_TRUE(log.sink->Contains("Orv >> Negative UI Count!"));
}

TEST_F(GameManagerTest, ASecondHubDestroysItselfAndTheFirstKeepsAnswering) {
  engine::GameObject& second = engine().CreateObject("GameManager2");
  second.AddComponent<GameManager>();
  // The Ref turns false once its object is gone, which a plain pointer could not show.
  engine::Ref<engine::GameObject> secondRef(&second);
  engine().RunFrames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GameManager::Instance.get(), hub_);
  // One handler means the second hub left no subscription behind that would answer a pause twice.
  EXPECT_EQ(EventManager::Game::PauseTimeScale.HandlerCount(), 1u);
}

TEST_F(GameManagerTest, AReloadedSceneGetsANewHubAndClearsTheDayFlag) {
  scenes_[3] = [](engine::Scene& scene) {
    scene.CreateDormant("GameManager").AddComponent<GameManager>();
    return true;
  };
  GameManager::isDayCompleted = true;  // the day ended, the panel never closed
  ASSERT_TRUE(engine().LoadSceneNow(3));
  EXPECT_NE(GameManager::Instance.get(), nullptr);
  EXPECT_NE(GameManager::Instance.get(), hub_);
  EXPECT_FALSE(GameManager::isDayCompleted);
  // The time scale falls to 0 only if the hub built by this load has subscribed itself to the bus.
  EventManager::Game::PauseTimeScale.Raise();
  EXPECT_EQ(engine().timeScale(), 0.0f);
}

TEST_F(GameManagerTest, StartsTheSceneMusicOnItsFirstFrame) {
  services().AddComponent<SoundManager>();
  hub_->musicClip = engine::MakeToneClip("gameplay", 220.0f, 5.0f);
  engine().RunFrames(2);
  engine::AudioSource* music = SoundManager::Instance->_bgSource.get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->clip(), hub_->musicClip);
  EXPECT_FLOAT_EQ(music->volume, 0.8f);
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace Game
