// The day counter and a day's start and end.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/core/bus_recorder.h"
#include "game/ui/ui_hud_links.h"
#include "tests/game/tasks/engine/task_engine_scene.h"

namespace Game::testing {
namespace {

// Each test lays out its days first and starts the scene second, because the manager picks the day
// as it starts. Tests that set fields on the managers call BuildManagers, set them, and then run
// the first frame themselves instead of using StartScene.
class DayCycle : public TaskEngineScene {
 protected:
  // Ten days numbered 101..110, one task each.
  void AddTenDays() {
    // The day at index i gets number 101 + i and the task "t" + i, so an index mistaken for a day
    // number shows up in the expectations.
    for (int i = 0; i < 10; ++i) AddDay(101 + i, {&AddTask("t" + std::to_string(i))});
  }
};

// The stored count picks the day: modulo the number of days, never negative.
struct StoredDayCase {
  // It becomes the last part of the test's name, so it has to be unique within the suite and made
  // of letters and digits.
  const char* name;
  // With nullopt the test writes no number; zero is a separate case, where the key exists.
  std::optional<int> storedInt;
  const char* storedText;  // a corrupt (non-number) value, when set
  // This is the number of the day, not its index: 103 is the day at index 2.
  int dayNumber;
};

class StoredDay : public DayCycle, public ::testing::WithParamInterface<StoredDayCase> {};

TEST_P(StoredDay, PicksTheDayOfTheStoredCount) {
  const StoredDayCase& c = GetParam();
  // Both writes go to the same key, so a case fills in at most one of them. They come before
  // StartScene, since the count is read when the day starts.
  if (c.storedInt) store().SetInt(DayManager::kCurrentDayKey, *c.storedInt);
  if (c.storedText) store().SetString(DayManager::kCurrentDayKey, c.storedText);
  AddTenDays();
  StartScene();
  // A fatal check, because the lines below index the first entry.
  ASSERT_EQ(recorder->dayStarts.size(), 1u);
  EXPECT_EQ(recorder->dayStarts[0]->dayNumber, c.dayNumber);
  // The bus answers must agree with the start event, the last one down to the same day object.
  EXPECT_EQ(EventManager::Day::GetDayNum.Ask(), c.dayNumber);
  EXPECT_EQ(EventManager::Day::GetCurrentDay.Ask().value_or(nullptr), recorder->dayStarts[0]);
}

// With ten days, 12 % 10 = 2 gives day 103 and 10 % 10 = 0 gives 101. A count of -7 goes to the
// first day, not to 104 as a remainder wrapped to 3 would, and text that is no number also ends
// there.
INSTANTIATE_TEST_SUITE_P(Cases, StoredDay,
                         ::testing::Values(StoredDayCase{"FirstLaunch", std::nullopt, nullptr, 101},
                                           StoredDayCase{"Zero", 0, nullptr, 101},
                                           StoredDayCase{"TwelveOfTen", 12, nullptr, 103},
                                           StoredDayCase{"AfterTheLastDay", 10, nullptr, 101},
                                           StoredDayCase{"Negative", -7, nullptr, 101},
                                           StoredDayCase{"Corrupt", std::nullopt, "abc", 101}),
                         [](const auto& info) { return std::string(info.param.name); });

// The table has a row for day 101 only. A stored 4 leads to day 105, which has no row and so gets
// the default of 50.
TEST_F(DayCycle, ExperiencePerTaskComesFromTheTableOrIsFifty) {
  experience.taskCompletionExpPerDay = {{101, 70}};
  AddTenDays();
  StartScene();
  EXPECT_EQ(days->GetTaskCompletionXP(), 70);
  store().SetInt(DayManager::kCurrentDayKey, 4);
  // StartDay reads the store again, so the new count takes effect without a new scene.
  EventManager::Day::StartDay.Raise();
  EXPECT_EQ(days->GetTaskCompletionXP(), 50);
  EXPECT_EQ(days->GetTotalTasks(), 1);
}

TEST_F(DayCycle, TheOnboardingHoldsTheFirstDayBack) {
  BusRecorder& onboarding = services().AddComponent<BusRecorder>();
  // The answer has to be in place before the scene starts, because the automatic start asks for
  // it.
  onboarding.AnswerOnboarding(false);
  AddTenDays();
  StartScene();
  EXPECT_TRUE(recorder->dayStarts.empty());
  EXPECT_EQ(days->GetCurrentDayData(), nullptr);
  // Only the automatic start is held back: an explicit StartDay goes through while the onboarding
  // still answers false.
  EventManager::Day::StartDay.Raise();
  EXPECT_EQ(recorder->dayStarts.size(), 1u);
}

TEST_F(DayCycle, FinishingADayStoresTheNextCountBeforeThePanelOpens) {
  store().SetInt(DayManager::kCurrentDayKey, 12);
  AddTenDays();
  StartScene();
  EventManager::Day::DayCompleted.Raise();
  // The recorder notes the count at the moment the panel opens, so this fails if the panel came
  // before the write. The stored 13 is wrapped only when it is read: 13 % 10 = 3, hence day 104
  // below.
  EXPECT_EQ(recorder->storedDayAtPanel, std::vector<int>{13});  // not wrapped
  EventManager::Day::StartDay.Raise();
  EXPECT_EQ(recorder->dayStarts.back()->dayNumber, 104);
}

TEST_F(DayCycle, AFinishedDayIsOnDiskAtOnce) {
  // The engine is started again on a profile directory so that the store has a disk to write to.
  // The recorder belonged to the stopped engine, so a new one is added before the scene starts.
  StopEngine();
  TempProfile profile;
  StartEngine(profile.path());
  recorder = &services().AddComponent<EngineRecorder>();
  AddTenDays();
  StartScene();
  EventManager::Day::DayCompleted.Raise();
  // Nothing may be left for a later save, or a player who quits at the panel would repeat the day.
  EXPECT_FALSE(store().HasPendingChanges());
  EXPECT_EQ(store().GetInt(DayManager::kCurrentDayKey, 0), 1);
}

TEST_F(DayCycle, AFinishSceneEndsTheDayWhenItHasPlayed) {
  CutScenePlayerStandIn& player = services().AddComponent<CutScenePlayerStandIn>();
  // AddDay returns the day it made, so its finish scene can be set before the managers run.
  AddDay(1, {&AddTask("a")}).finishScene = CutScenes::CutScene::Cooking;
  engine::GameObject& cash = engine().CreateObject("CashBar");
  BuildManagers();
  days->canShowCutScene = true;
  days->cashBar = &cash;
  engine().RunFrames(1);

  EventManager::Day::DayCompleted.Raise();
  // While the scene plays, the cash bar is hidden and the panel stays shut; both wait for Finish,
  // not for a timer.
  EXPECT_EQ(player.asked, std::vector<CutScenes::CutScene>{CutScenes::CutScene::Cooking});
  EXPECT_FALSE(cash.activeSelf());
  EXPECT_TRUE(recorder->storedDayAtPanel.empty());
  player.Finish();
  EXPECT_TRUE(cash.activeSelf());
  EXPECT_EQ(recorder->storedDayAtPanel, std::vector<int>{1});
}

struct FinishSceneCase {
  const char* name;
  CutScenes::CutScene scene;
  bool canShowCutScene;
};

class FinishedAtOnce : public DayCycle, public ::testing::WithParamInterface<FinishSceneCase> {};

// Whatever the reason for having no scene to wait for, the panel opens within the DayCompleted
// call, with no frame run in between. The cash bar must be active afterwards, since no Finish will
// come to bring it back.
TEST_P(FinishedAtOnce, TheDayEndsWithoutWaiting) {
  const FinishSceneCase& c = GetParam();
  AddDay(1, {&AddTask("a")}).finishScene = c.scene;
  engine::GameObject& cash = engine().CreateObject("CashBar");
  BuildManagers();
  days->canShowCutScene = c.canShowCutScene;
  days->cashBar = &cash;
  engine().RunFrames(1);

  EventManager::Day::DayCompleted.Raise();  // no cut-scene player in this scene
  EXPECT_EQ(recorder->storedDayAtPanel, std::vector<int>{1});
  EXPECT_TRUE(cash.activeSelf());
}

// The first two cases each take away one condition, the scene or the switch. The third has both
// and lacks only a player to answer the request.
INSTANTIATE_TEST_SUITE_P(Cases, FinishedAtOnce,
                         ::testing::Values(FinishSceneCase{"NoFinishScene", CutScenes::CutScene::None, true},
                                           FinishSceneCase{"CutScenesSwitchedOff", CutScenes::CutScene::Cooking, false},
                                           FinishSceneCase{"NobodyPlaysTheScene", CutScenes::CutScene::Cooking, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The HUD lays the day out and titles its banner from the engine's answers.
TEST_F(DayCycle, TheHudAsksTheDayLayoutAndTheTaskTitle) {
  Task& laundry = AddTask("laundry");
  laundry.taskTitle = "Do the laundry";
  AddDay(1, {&AddTask("a")});
  AddDay(7, {&laundry, &AddTask("b"), &AddTask("c")});
  // With two days, 3 % 2 = 1, so the facts must come from day 7 with its three tasks and not from
  // day 1 with its single one.
  store().SetInt(DayManager::kCurrentDayKey, 3);  // wraps to the second day
  StartScene();
  const std::optional<HudDayFacts> facts = HudLinks::DayFacts.Ask(*recorder->dayStarts.at(0));
  ASSERT_TRUE(facts.has_value());
  EXPECT_EQ(facts->dayNumber, 7);
  EXPECT_EQ(facts->taskCount, 3);
  EXPECT_EQ(HudLinks::TaskTitle.Ask(laundry), "Do the laundry");
}

TEST_F(DayCycle, WithoutDaysNothingStartsAndTheErrorIsLogged) {
  LogCapture log;
  StartScene();
  // Both events are raised by hand to show that ending or starting a day is harmless with an empty
  // list, where a count modulo zero days has no meaning.
  EventManager::Day::DayCompleted.Raise();
  EventManager::Day::StartDay.Raise();
  engine().RunSeconds(2.0);
  EXPECT_TRUE(recorder->dayStarts.empty());
  EXPECT_TRUE(recorder->storedDayAtPanel.empty());
  // Zero is the answer when no day is current.
  EXPECT_EQ(EventManager::Day::GetDayNum.Ask(), 0);
  EXPECT_TRUE(log.sink->Contains("has no days"));
}

}  // namespace
}  // namespace Game::testing
