#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/component_registry.h"
#include "game/core/event_manager.h"
#include "game/core/time_manager.h"
#include "game/meta/game_meta_types.h"
#include "game/meta/pop_up_manager.h"
#include "game/meta/selfie_mode.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

// Answers whether the onboarding is done, as the onboarding tutorial does.
class OnboardingAnswer : public engine::Component {
 public:
  bool done = false;
  bool IsTutorialCompleted() { return done; }

 protected:
  void OnEnable() override {
    Listen(EventManager::TutorialOnboarding::IsTutorialCompleted, &OnboardingAnswer::IsTutorialCompleted);
  }
};

class PopUpManagerTest : public testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    services().AddComponent<TimeManager>();
    manager = &engine().CreateObject("PopUpManager").AddComponent<PopUpManager>();
  }
  // Onboarding answers: none (no tutorial in the scene), or done / not done.
  void AnswerOnboarding(std::optional<bool> done) {
    if (!done) return;
    engine().CreateObject("Onboarding").AddComponent<OnboardingAnswer>().done = *done;
  }
  PopUpManager* manager = nullptr;
};

TEST_F(PopUpManagerTest, ADelayIsKeptWithinZeroToTenSeconds) {
  const std::pair<int, int> cases[] = {{25, 10}, {-4, 0}, {3, 3}, {10, 10}, {0, 0}};
  for (const auto& [asked, kept] : cases) {
    PopUpManager::AddPopUpDelay(asked);
    EXPECT_EQ(PopUpManager::popupDelayTimer, kept) << asked;
  }
}

TEST_F(PopUpManagerTest, TakingInputOrMovementAwayDisablesPopupsAndGivingItBackEnablesThem) {
  struct Case {
    ActionSlot<>& take;
    ActionSlot<>& give;
  };
  Case cases[] = {{EventManager::InputEvents::DisableInput, EventManager::InputEvents::EnableInput},
                  {EventManager::InputEvents::DisableMovement, EventManager::InputEvents::EnableMovement}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.take.fullName());
    c.take.Raise();
    EXPECT_TRUE(PopUpManager::PopUpDisabled);
    c.give.Raise();
    EXPECT_FALSE(PopUpManager::PopUpDisabled);
  }
}

TEST_F(PopUpManagerTest, TheDelayCountsDownOncePerGameSecondOnlyAfterTheOnboarding) {
  struct Case {
    std::optional<bool> onboardingDone;
    int delayAfterThreeSeconds;
  };
  const Case cases[] = {{std::nullopt, 10}, {false, 10}, {true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onboardingDone ? (*c.onboardingDone ? "done" : "not done") : "no answer");
    StopEngine();
    StartEngine();
    services().AddComponent<TimeManager>();
    engine().CreateObject("PopUpManager").AddComponent<PopUpManager>();
    AnswerOnboarding(c.onboardingDone);
    PopUpManager::AddPopUpDelay(10);
    RunSeconds(3.05);
    EXPECT_EQ(PopUpManager::popupDelayTimer, c.delayAfterThreeSeconds);
  }
}

TEST_F(PopUpManagerTest, TheDelayStandsStillWhileGameTimeIsStoppedAndStopsAtZero) {
  AnswerOnboarding(true);
  PopUpManager::AddPopUpDelay(2);
  engine().SetTimeScale(0.0f);
  RunSeconds(3.05);
  EXPECT_EQ(PopUpManager::popupDelayTimer, 2);
  engine().SetTimeScale(1.0f);
  RunSeconds(5.05);
  EXPECT_EQ(PopUpManager::popupDelayTimer, 0);
}

TEST_F(PopUpManagerTest, EnablingTheRotationStartsWithoutADelay) {
  PopUpManager::AddPopUpDelay(8);
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  EXPECT_EQ(PopUpManager::popupDelayTimer, 0);
}

TEST_F(PopUpManagerTest, TheSwitchesOutliveTheScene) {
  EventManager::InputEvents::DisableInput.Raise();
  PopUpManager::showingPopUpPanel = true;
  scenes_[3] = [](engine::Scene&) { return true; };
  ASSERT_TRUE(engine().LoadSceneNow(3));
  EXPECT_TRUE(PopUpManager::PopUpDisabled);
  EXPECT_TRUE(PopUpManager::showingPopUpPanel);
}

TEST(GameMetaTypes, TheRotationAndSelfieModeCanBeNamedInSceneFiles) {
  engine::ComponentRegistry registry;
  RegisterGameMetaComponents(registry);
  EXPECT_NE(registry.Find("PopUpManager"), nullptr);
  EXPECT_NE(registry.Find("SelfieMode"), nullptr);
  EXPECT_EQ(SelfieMode::SelfieTutorial, "SelfieTuturialDone");
  EXPECT_EQ(SelfieMode::kRemainingSelfiesKey, "RemainingSelfies");
}

}  // namespace
}  // namespace Game
