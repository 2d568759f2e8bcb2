/*
 * Checks the level table's arithmetic by itself, then the experience controller, its bar and the
 * bar's tutorial together through the bus. Build creates the recorder, the bar and the controller
 * in that order; a test raises awards, lets time pass and reads the outcome from queries, the
 * store, the bar and the recorder. Points count at once, but the level-up they earn follows after
 * two seconds of game time, so a test must run past that before it expects a new level. The first
 * level-up may start the tutorial, which holds input and popups until the road button is pressed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/experience_controller.h"
#include "game/core/experience_data.h"
#include "game/core/experience_ui.h"
#include "game/meta/pop_up_manager.h"
#include "tests/game/core/bus_recorder.h"
#include "tests/game/core/game_test_support.h"

namespace Game {
namespace {

using Scripts::Managers::XPSystem::ExperienceUI;

// --- The level table

struct RequirementCase {
  std::vector<LevelExperience> table;
  int level;
  int required;
};
class RequiredExperience : public ::testing::TestWithParam<RequirementCase> {};

// A listed level takes its entry, even an entry of zero. An unlisted one follows the rule: level 4
// with an empty table needs 25 x 4 + 100 = 200, and level 3 with just level 1 listed needs 175.
TEST_P(RequiredExperience, ComesFromTheTableElseTwentyFivePerLevelPlusAHundred) {
  ExperienceData data;
  data.levelPerXP = GetParam().table;
  EXPECT_EQ(data.RequiredExpForLevel(GetParam().level), GetParam().required);
}
// For level 85899343 the product 2147483575 still fits an int, but adding 100 passes the largest
// int by 28. The result must stop at that largest value instead of wrapping to a negative
// requirement. For the largest int as level the product itself is already too big.
INSTANTIATE_TEST_SUITE_P(Levels, RequiredExperience,
                         ::testing::Values(RequirementCase{{}, 1, 125}, RequirementCase{{}, 4, 200},
                                           RequirementCase{{{1, 300}, {2, 400}}, 2, 400},
                                           RequirementCase{{{1, 300}}, 3, 175},
                                           RequirementCase{{{1, 0}}, 1, 0},
                                           RequirementCase{{}, 85899343, std::numeric_limits<int>::max()},
                                           RequirementCase{{}, std::numeric_limits<int>::max(),
                                                           std::numeric_limits<int>::max()}));

TEST(TaskExperience, ADayMissingFromTheTablePaysFifty) {
  ExperienceData data;
  data.taskCompletionExpPerDay = {{1, 40}, {3, 60}};
  EXPECT_EQ(data.TaskExpForDay(3), 60);
  // Day 2 lies between two listed days, so the lookup must match the day exactly and not borrow
  // from a neighbour.
  EXPECT_EQ(data.TaskExpForDay(2), 50);
}

// --- The controller and its bar, through the bus

class ExperienceTest : public testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    Build();
  }

  // A recorder, the XP bar and the controller; a restart rebuilds them in the new engine.
  void Build() {
    recorder_ = &engine().CreateObject("Recorder").AddComponent<testing::BusRecorder>();
    engine::GameObject& canvas = engine().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    engine::GameObject& bar = engine().CreateObject("XpBar", &canvas.transform());
    // Asleep until its references are set, so that it does not wake with null elements.
    bar.SetActive(false);
    bar.AddComponent<engine::RectTransform>();
    auto& ui = bar.AddComponent<ExperienceUI>();
    auto& fill = engine().CreateObject("Fill", &bar.transform()).AddComponent<engine::Image>();
    fill.type = engine::ImageType::Filled;
    // Starts empty, so a fill seen later was put there by the bar's own code.
    fill.fillAmount = 0.0f;
    ui.fillBar = &fill;
    ui.progressText = &engine().CreateObject("Progress", &bar.transform()).AddComponent<engine::Text>();
    ui.levelText = &engine().CreateObject("Level", &bar.transform()).AddComponent<engine::Text>();
    ui.panelButton = &engine().CreateObject("Button", &bar.transform()).AddComponent<engine::Button>();
    ui.xpBar = &bar;
    ui.newReward = &engine().CreateObject("NewReward", &bar.transform());
    ui.newReward->SetActive(false);
    ui.overlay = &engine().CreateObject("Overlay", &canvas.transform());
    ui.overlay->SetActive(false);
    bar.SetActive(true);
    ui_ = &ui;

    engine::GameObject& holder = engine().CreateObject("Experience");
    holder.SetActive(false);
    controller_ = &holder.AddComponent<ExperienceController>();
    // The controller points at the fixture's own tables, so a test can change data_ without
    // rebuilding the scene, and the tables outlive an engine restart.
    controller_->experienceData = &data_;
    controller_->experienceUI = &ui;
    // Woken after the bar, which is therefore ready when the controller starts.
    holder.SetActive(true);
    engine().RunFrames(1);  // Start
  }
  // Build has to follow the new engine, because the fixture's pointers still refer to objects of
  // the stopped one.
  void Restart(const testing::TempProfile& profile) {
    StopEngine();
    StartEngine(profile.path());
    Build();
  }

  // An unanswered query reads as -1, a value none of the tests expects, so a missing controller
  // cannot pass for a real answer.
  static int Level() { return EventManager::Experience::GetCurrentLvl.Ask().value_or(-1); }
  static int Xp() { return EventManager::Experience::GetCurrentXP.Ask().value_or(-1); }
  static int Target() { return EventManager::Experience::GetTargetXP.Ask().value_or(-1); }
  static void Award(int amount) { EventManager::Experience::AddExperience.Raise(amount); }
  int Stored(std::string_view key) { return static_cast<int>(store().GetInt(key, -1)); }
  const std::string& progress() { return ui_->progressText->text; }

  ExperienceData data_;  // empty tables: level L needs 25 L + 100
  testing::BusRecorder* recorder_ = nullptr;
  ExperienceUI* ui_ = nullptr;
  ExperienceController* controller_ = nullptr;
};

TEST_F(ExperienceTest, ALevelUpComesTwoSecondsLaterAndIsStoredAcrossARestart) {
  testing::TempProfile profile;
  Restart(profile);
  // Set after the restart, since it has to be in the store of the engine that is now running.
  // Without it the level-up could bring in the tutorial.
  UserPrefs::SetValue(ExperienceController::TutorialKey, true);  // the XP-bar tutorial ran long ago
  testing::LogCapture log;

  // Level 1 needs 125, so 130 leaves 5 points for level 2. During the wait the query reports all
  // 130 while the bar's text stops at 125.
  Award(130);
  EXPECT_EQ(Xp(), 130);
  EXPECT_EQ(progress(), "125/125") << "never more points than needed";
  RunSeconds(1.9);
  EXPECT_EQ(Level(), 1);

  RunSeconds(0.2);
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(Xp(), 5);
  EXPECT_EQ(Target(), 150);
  EXPECT_EQ(progress(), "5/150");
  EXPECT_EQ(ui_->levelText->text, "2");
  EXPECT_EQ(Stored("PlayerLevel"), 2);
  EXPECT_EQ(Stored("Experience"), 5);
  // The waiting reward is stored as well as shown.
  EXPECT_EQ(Stored("XpRewardPending"), 1);
  EXPECT_TRUE(ui_->newReward->activeSelf());
  EXPECT_EQ(recorder_->designEvents, std::vector<std::string>{"Gameplay:XpSystem:LevelUp:2"});
  EXPECT_EQ(recorder_->Count(SoundEffect::XpLevelUp), 1);
  EXPECT_TRUE(log.sink->Contains("Orv >> LevelUp"));

  // The second restart uses the same profile, so the level and points can come from nowhere but
  // the stored values.
  Restart(profile);
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(Xp(), 5);
  RunSeconds(0.3);
  EXPECT_EQ(progress(), "5/150") << "the bar shows the stored values after its first frame";
}

TEST_F(ExperienceTest, WithoutItsBarTheControllerStillCountsAndLevels) {
  // Taken away after the start, so both the award and the later level-up have to cope with a null
  // bar.
  controller_->experienceUI = nullptr;
  Award(130);
  RunSeconds(2.1);
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(Xp(), 5);
}

TEST_F(ExperienceTest, TheLevelUpWaitsWhileTheGameIsPaused) {
  engine().SetTimeScale(0.0f);
  Award(130);
  // Five seconds of real time, but none of game time, so the two-second wait makes no progress.
  RunSeconds(5.0);
  EXPECT_EQ(Level(), 1);
  engine().SetTimeScale(1.0f);
  RunSeconds(2.1);
  EXPECT_EQ(Level(), 2);
}

TEST_F(ExperienceTest, AnAwardDuringTheWaitRestartsItAndOneLevelFollows) {
  // 100 is below the 125 that level 1 needs. The second award brings the points to 130 at 1.0 s,
  // and the level-up is due two seconds after that one: still absent at 2.9 s, there at 3.1 s.
  Award(100);
  RunSeconds(1.0);
  Award(30);
  RunSeconds(1.9);
  EXPECT_EQ(Level(), 1);
  RunSeconds(0.2);
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(Xp(), 5);
  // Longer than another full wait, to show that no second level-up was left behind by the first
  // award.
  RunSeconds(3.0);
  EXPECT_EQ(recorder_->Count(SoundEffect::XpLevelUp), 1);
  EXPECT_EQ(recorder_->Count(SoundEffect::Success1), 2) << "one award sound each";
}

TEST_F(ExperienceTest, ASurplusCoveringTheNextLevelWaitsForTheNextAward) {
  Award(300);  // 125 for level 1, 175 beyond: level 2 needs 150
  RunSeconds(2.1);
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(Xp(), 175);
  RunSeconds(3.0);
  EXPECT_EQ(Level(), 2);
  // An award of nothing still makes the controller look at the points it holds: 175 covers the 150
  // for level 2 and leaves 25. Time alone does not, as the 3 s before this show.
  Award(0);
  RunSeconds(2.1);
  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(Xp(), 25);
}

TEST_F(ExperienceTest, PickUpAndDropOfOneTypeShareACooldownOfGameTime) {
  EventManager::Experience::AddPickUpExperience.Raise(ItemType::EmptyMug);
  EventManager::Experience::AddDropUpExperience.Raise(ItemType::EmptyMug);
  EventManager::Experience::AddPickUpExperience.Raise(ItemType::Book);
  // The first mug event and the book pay 5 each. The drop of the mug pays nothing, because picking
  // it up has already started the cooldown for that type.
  EXPECT_EQ(Xp(), 10);

  engine().SetTimeScale(0.0f);
  // Longer than the 15.1 s that are enough further down, so a cooldown measured in real time would
  // be over by now.
  RunSeconds(20.0);
  EventManager::Experience::AddPickUpExperience.Raise(ItemType::EmptyMug);
  EXPECT_EQ(Xp(), 10) << "paused time does not count";

  engine().SetTimeScale(1.0f);
  RunSeconds(15.1);
  EventManager::Experience::AddDropUpExperience.Raise(ItemType::EmptyMug);
  EXPECT_EQ(Xp(), 15);
}

TEST_F(ExperienceTest, UsesOfObjectsPayPerTargetWithTheirOwnCooldown) {
  data_.interactionExperience = 7;
  EventManager::Experience::AddInteractExperience.Raise(InteractionTarget::Fridge);
  EventManager::Experience::AddInteractExperience.Raise(InteractionTarget::Fridge);
  EventManager::Experience::AddInteractExperience.Raise(InteractionTarget::Toaster);
  EventManager::Experience::AddPickUpExperience.Raise(ItemType::EmptyMug);
  // 7 for the first use of the fridge, nothing for its repeat, 7 for the toaster and 5 for the
  // mug. A cooldown shared between targets, or between uses and pick-ups, would give less.
  EXPECT_EQ(Xp(), 19);
}

TEST_F(ExperienceTest, TotalExperienceAddsTheTableEntriesBelowTheLevel) {
  data_.levelPerXP = {{1, 100}, {2, 150}, {4, 300}, {3, 200}};
  // Level and points are set directly, with no level-up run, so the sum rests on the table alone:
  // 100 + 150 + 20 = 270.
  controller_->currentLevel = 4;
  controller_->currentExp = 20;
  // 1 and 2 count; the walk stops at 4, so 3 (listed after it) does not.
  EXPECT_EQ(EventManager::Experience::GetTotalXP.Ask(), 270);
}

// Past the table's last level each level was earned at 25 x L + 100, so the total never drops at a level-up.
TEST_F(ExperienceTest, TotalExperienceCountsLevelsAboveTheTableByTheRule) {
  data_.levelPerXP = {{1, 125}, {2, 150}, {3, 175}};
  controller_->currentExp = 30;
  int before = 0;
  // With 30 points in hand, level 3 gives 125 + 150 + 30 = 305 and level 4 adds the last table
  // entry, 175. Beyond the table, level 5 adds 25 x 4 + 100 = 200 and level 6 adds 225.
  for (const auto& [level, total] : std::vector<std::pair<int, int>>{{3, 305}, {4, 480}, {5, 680}, {6, 905}}) {
    controller_->currentLevel = level;
    EXPECT_EQ(EventManager::Experience::GetTotalXP.Ask(), total) << "level " << level;
    EXPECT_GT(total, before);
    before = total;
  }
}

TEST_F(ExperienceTest, ARequirementOfZeroShowsAFullBar) {
  data_.levelPerXP = {{1, 0}};
  // The scene is rebuilt so that the bar makes its first fill with the zero requirement already in
  // the table.
  StopEngine();
  StartEngine();
  Build();
  RunSeconds(10.5);  // the fill moves at a tenth of the bar per second
  EXPECT_FLOAT_EQ(ui_->fillBar->fillAmount, 1.0f);
  EXPECT_EQ(progress(), "0/0");
  EXPECT_EQ(Target(), 0);
}

TEST_F(ExperienceTest, TheFillMovesUpAtATenthPerSecondAndDownAtOnce) {
  RunSeconds(0.3);  // after the bar's first fill
  // 50 of 100 sets a goal of 0.5. At a tenth per second the fill is at 0.2 after 2 s and gets
  // there after 5 s, and the remaining second shows that it stops.
  ui_->UpdateProgress(1, 50, 100, false);
  RunSeconds(2.0);
  EXPECT_NEAR(ui_->fillBar->fillAmount, 0.2f, 0.01f);
  RunSeconds(4.0);
  EXPECT_FLOAT_EQ(ui_->fillBar->fillAmount, 0.5f);
  ui_->UpdateProgress(2, 10, 100, false);
  // No frame runs between the update and this check, so the drop has to happen inside the call.
  EXPECT_FLOAT_EQ(ui_->fillBar->fillAmount, 0.1f);
}

// --- The XP-bar tutorial and the road

TEST_F(ExperienceTest, TheFirstLevelUpRunsTheTutorialAndTheRoadButtonEndsIt) {
  // The tutorial and the road both depend on this answer; with false, as in the last test, neither
  // opens.
  recorder_->AnswerOnboarding(true);
  // Exactly the 125 that level 1 needs: reaching the requirement is enough, with nothing to spare.
  Award(125);
  RunSeconds(2.1);
  ASSERT_TRUE(ui_->isTutorialRunning());
  EXPECT_TRUE(ui_->overlay->activeSelf());
  EXPECT_TRUE(PopUpManager::PopUpDisabled);
  EXPECT_EQ(recorder_->disableInput, 1);
  EXPECT_EQ(recorder_->hideWaypoints, 1);
  EXPECT_EQ(recorder_->showPointer, 1);
  // The bar is raised by a canvas of its own with a sorting order of 1, and gets a raycaster with
  // it so that its button can still be pressed.
  const engine::Canvas* lifted = ui_->xpBar->GetComponent<engine::Canvas>();
  ASSERT_NE(lifted, nullptr);
  EXPECT_TRUE(lifted->overrideSorting);
  EXPECT_EQ(lifted->sortingOrder, 1);
  EXPECT_NE(ui_->xpBar->GetComponent<engine::GraphicRaycaster>(), nullptr);

  ui_->panelButton->Press();
  // Gives the removal of the added canvas and raycaster a frame to take effect before they are
  // looked up.
  engine().RunFrames(1);
  EXPECT_FALSE(ui_->isTutorialRunning());
  EXPECT_FALSE(PopUpManager::PopUpDisabled);
  // What the tutorial took is given back exactly once: input, pointer and waypoints.
  EXPECT_EQ(recorder_->enableInput, 1);
  EXPECT_EQ(recorder_->hidePointer, 1);
  EXPECT_EQ(recorder_->showWaypoints, 1);
  EXPECT_EQ(ui_->xpBar->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_EQ(ui_->xpBar->GetComponent<engine::GraphicRaycaster>(), nullptr);
  EXPECT_FALSE(ui_->overlay->activeSelf());
  EXPECT_FALSE(ui_->newReward->activeSelf());
  EXPECT_EQ(Stored("XpRoadTutorial"), 1);
  EXPECT_EQ(Stored("XpRewardPending"), 0);
  EXPECT_EQ(recorder_->openedPanels, std::vector<UIPanels>{UIPanels::UI_XpRoad});
  EXPECT_EQ(recorder_->designEvents, (std::vector<std::string>{"Gameplay:XpSystem:LevelUp:2",
                                                               "Gameplay:UI:XpRoad:Tutorial:Start",
                                                               "Gameplay:UI:XpRoad:Tutorial:End"}));
}

TEST_F(ExperienceTest, OpeningTheRoadBeforeTheTutorialEndsItAndGivesBackNothingItDidNotTake) {
  PopUpManager::PopUpDisabled = true;  // held by someone else, a mini-game say
  // No tutorial is running, so there is nothing to undo, yet it is stored as done and its end
  // event is sent without a start.
  ui_->panelButton->Press();
  EXPECT_EQ(recorder_->openedPanels, std::vector<UIPanels>{UIPanels::UI_XpRoad});
  EXPECT_TRUE(PopUpManager::PopUpDisabled);
  EXPECT_EQ(recorder_->enableInput, 0);
  EXPECT_EQ(recorder_->hidePointer, 0);
  EXPECT_EQ(recorder_->showWaypoints, 0);
  EXPECT_EQ(Stored("XpRoadTutorial"), 1);
  EXPECT_EQ(recorder_->designEvents, std::vector<std::string>{"Gameplay:UI:XpRoad:Tutorial:End"});

  // Ended once: a later level-up runs no tutorial and a later opening logs nothing more.
  recorder_->AnswerOnboarding(true);
  Award(125);
  RunSeconds(2.1);
  EXPECT_FALSE(ui_->isTutorialRunning());
  ui_->panelButton->Press();
  EXPECT_EQ(recorder_->designEvents, (std::vector<std::string>{"Gameplay:UI:XpRoad:Tutorial:End",
                                                               "Gameplay:XpSystem:LevelUp:2"}));
}

TEST_F(ExperienceTest, NeitherTutorialNorRoadDuringTheOnboarding) {
  recorder_->AnswerOnboarding(false);
  Award(125);
  RunSeconds(2.1);
  // The onboarding holds back the tutorial and the road, not the level itself.
  EXPECT_EQ(Level(), 2);
  EXPECT_FALSE(ui_->isTutorialRunning());
  ui_->panelButton->Press();
  EXPECT_TRUE(recorder_->openedPanels.empty());
}

}  // namespace
}  // namespace Game
