// The experience road's arithmetic and its animation against a stand-in experience controller: the road fill by
// equal segments, and a level-up the paused game still holds back.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/tasks/ui_xp_road.h"
#include "tests/game/core/game_test_support.h"

namespace Game::testing {
namespace {

// Answers the experience queries as the controller would.
class XpAnswers : public engine::Component {
 public:
  int total = 0, level = 1, current = 0, target = 100;

 protected:
  void OnEnable() override {
    Listen(EventManager::Experience::GetTotalXP, [this] { return total; });
    Listen(EventManager::Experience::GetCurrentLvl, [this] { return level; });
    Listen(EventManager::Experience::GetCurrentXP, [this] { return current; });
    Listen(EventManager::Experience::GetTargetXP, [this] { return target; });
  }
};

class XpRoad : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    answers = &services().AddComponent<XpAnswers>();
    data.levelPerXP = {{1, 100}, {2, 150}, {3, 200}};
    // Not woken: the tests drive the road's parts themselves.
    root = &engine().CreateObject("UI_XpRoad");
    root->SetActive(false);
    road = &root->AddComponent<UI_XpRoad>();
    road->data = &data;
    road->rewardsList.resize(3);
    auto part = [&](const char* name) -> engine::GameObject& { return engine().CreateObject(name, &root->transform()); };
    road->roadFill = &part("RoadFill").AddComponent<engine::Image>();
    road->lvlFill = &part("LevelFill").AddComponent<engine::Image>();
    road->xpLvlTxt = &part("Level").AddComponent<engine::Text>();
    road->xpFillTxt = &part("LevelXp").AddComponent<engine::Text>();
    engine::GameObject& reward = part("Reward");
    reward.AddComponent<engine::Image>();
    road->xpRewardBtn = &reward.AddComponent<engine::Button>();
  }

  float RoadFillAt(float xp) {
    road->roadFill->fillAmount = 0;
    road->UpdateRoadFill(xp);
    return road->roadFill->fillAmount;
  }

  ExperienceData data;
  XpAnswers* answers = nullptr;
  engine::GameObject* root = nullptr;
  UI_XpRoad* road = nullptr;
};

TEST_F(XpRoad, EachSegmentBetweenTwoTilesIsAnEqualShareOfTheRoad) {
  struct Case {
    float xp, fill;
  };
  // Tiles at 100, 250 and 450 total experience.
  for (const Case& c : {Case{0, 0.0f}, Case{50, 1.0f / 6}, Case{100, 1.0f / 3}, Case{175, 0.5f},
                        Case{300, 2.0f / 3 + 1.0f / 3 * 50 / 200}, Case{450, 1.0f}, Case{5000, 1.0f}})
    EXPECT_NEAR(RoadFillAt(c.xp), c.fill, 1e-5f) << c.xp;

  road->roadFill->fillAmount = 0.9f;
  road->UpdateRoadFill(100);
  EXPECT_FLOAT_EQ(road->roadFill->fillAmount, 0.9f) << "the road only grows";
}

TEST_F(XpRoad, ALevelThatNeedsNothingOrIsMissingFromTheTableNeverDividesByZero) {
  data.levelPerXP = {{1, 100}, {2, 0}};  // level 3 is missing: 25 x 3 + 100
  EXPECT_NEAR(RoadFillAt(100), 1.0f / 3, 1e-5f);
  EXPECT_NEAR(RoadFillAt(100.5f), 2.0f / 3 + 1.0f / 3 * 0.5f / 175, 1e-5f) << "the empty level is passed at once";
  EXPECT_NEAR(RoadFillAt(275), 1.0f, 1e-5f);
}

// The road holds the game at time scale 0, where the controller's 2 s of game time before a level-up never pass.
TEST_F(XpRoad, APendingLevelUpShowsAFullBarAndGivesTheRewardButtonBackInRealTime) {
  answers->total = 120;
  answers->level = 1;
  answers->current = 120;
  answers->target = 100;
  LogCapture log;
  engine().SetTimeScale(0.0f);  // what the road's opening asks of the game manager
  root->SetActive(true);        // its first frame starts the animation
  RunSeconds(0.1);
  EXPECT_FALSE(road->xpRewardBtn->interactable);
  RunSeconds(1.0);
  EXPECT_EQ(road->lvlFill->fillAmount, 0.0f) << "the bar waits for the level-up first";
  RunSeconds(2.5);
  EXPECT_FLOAT_EQ(road->lvlFill->fillAmount, 1.0f);
  EXPECT_EQ(road->xpLvlTxt->text, "1");
  EXPECT_EQ(road->xpFillTxt->text, "120/100");
  EXPECT_TRUE(road->xpRewardBtn->interactable) << "the routine ended instead of waiting again";

  answers->target = 0;  // a level with no requirement reads as a full bar
  answers->current = 0;
  road->lvlFill->fillAmount = 0;
  road->StartRoutine(road->FillRoutine(1.0f));
  RunSeconds(4.0);
  EXPECT_FLOAT_EQ(road->lvlFill->fillAmount, 1.0f);
  EXPECT_TRUE(road->xpRewardBtn->interactable);
}

}  // namespace
}  // namespace Game::testing
