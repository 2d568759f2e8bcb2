// Day 1 of a fresh profile, played headless through the real house with
// scripted taps, aim and interact input: the onboarding's prompts and lesson,
// both tasks done, the day completed, the onboarding ended, the counters, cash
// and experience stored and the analytics in order; then a later launch that
// skips the onboarding and starts the next day.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_event_system.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/task_assets.h"
#include "game/core/user_prefs.h"
#include "game/tasks/category_tab_ui.h"
#include "game/tasks/customization_item_ui.h"
#include "game/tasks/ui_customization.h"
#include "game/tasks/ui_tutorial_customization.h"
#include "game/ui/progress_bar.h"
#include "game/ui/ui_hud.h"
#include "game/ui/ui_level_complete.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

// Adds up the cash the task cards pay while the scene lives.
class CashFlightRecorder : public engine::Component {
 public:
  int paid = 0;
  void OnAddCash(int amount, engine::Vec3, engine::Transform*, Game::CanvasType) { paid += amount; }

 protected:
  void OnEnable() override { Listen(Game::EventManager::Economy::AddCash, &CashFlightRecorder::OnAddCash); }
};

// Keeps the title of each completed task, as the engine raises them.
class CompletedTitles : public engine::Component {
 public:
  std::vector<std::string> titles;
  void OnCompleted(const Game::Task& task) { titles.push_back(task.taskTitle); }

 protected:
  void OnEnable() override { Listen(Game::EventManager::Tasks::OnTaskCompleted, &CompletedTitles::OnCompleted); }
};

TEST(Day, DayOneShowsASlotPerTaskAndTheBannerTitlesTheCompletedTask) {
  TempDir profile{"house-profile"};
  GameRun run(profile.path(), {}, Script("day1.txt"));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  auto& completed = run.engine().CreateObject("CompletedTitles").AddComponent<CompletedTitles>();
  const Game::DayData* day = nullptr;
  ASSERT_TRUE(run.RunUntil([&] {
    day = Game::EventManager::Day::GetCurrentDay.Ask().value_or(nullptr);
    return day != nullptr;
  }));
  ASSERT_EQ(day->dayNumber, 1);

  auto* hud = run.engine().FindObjectOfType<Game::UI_HUD>();
  ASSERT_NE(hud, nullptr);
  Game::ProgressBar* bar = hud->progressBar.get();
  ASSERT_NE(bar, nullptr);
  int shown = 0;
  for (const auto& slot : bar->fillObjs) shown += slot && slot->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, int(day->tasks.size())) << "one slot per task of the day";
  EXPECT_EQ(bar->dayName->text, "01");

  ASSERT_TRUE(run.RunUntil([&] { return !completed.titles.empty(); }, 20.0));
  run.RunSeconds(1.0);  // the banner is in place a second after the completion
  ASSERT_FALSE(completed.titles.front().empty());
  EXPECT_TRUE(hud->taskBanner->gameObject().activeSelf());
  EXPECT_EQ(hud->taskTxt->text, completed.titles.front());
}

TEST(Day, DayOneFromAFreshProfileToTheLevelCompletePanel) {
  TempDir profile{"house-profile"};
  int paid = 0;
  {
    GameRun run(profile.path(), {}, Script("day1.txt"));
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(run.RunUntilScene(3));
    auto& cash = run.engine().CreateObject("CashFlightRecorder").AddComponent<CashFlightRecorder>();
    const bool completed = run.RunUntil(
        [&] { return run.engine().FindObjectOfType<Game::UI_LevelComplete>() != nullptr; }, 40.0);
    ASSERT_TRUE(completed) << "the level-complete panel never opened";
    EXPECT_TRUE(Game::GameManager::isDayCompleted);
    run.RunSeconds(1.0);
    paid = cash.paid;
  }
  EXPECT_EQ(paid == 0, false) << "every task card pays";

  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenInProfile(profile.path()));
  EXPECT_EQ(store.GetInt("OnBoardingDone"), 1) << "the walk through the homework corner ends the onboarding";
  EXPECT_EQ(store.GetInt("CurrentDay"), 1);
  EXPECT_EQ(store.GetInt("Experience"), 2 * 40) << "two tasks at day 1's 40 points";
  EXPECT_EQ(store.GetInt("cash"), 10 + paid) << "the starting 10 plus what the cards paid";

  const std::vector<std::string> events = DesignEvents(profile.path());
  const int tutorial = IndexOf(events, "Gameplay:Tutorial:Start");
  const int lesson = IndexOf(events, "Gameplay:Tutorial:Step:4:Complete");  // three prompts, then the lesson
  const int start = IndexOf(events, "Gameplay:Day1:Start");
  const int tutorialDone = IndexOf(events, "Gameplay:Tutorial:Complete");
  ASSERT_GE(tutorial, 0);
  EXPECT_GT(lesson, tutorial);
  EXPECT_GT(start, lesson) << "the onboarding starts the first day";
  EXPECT_GT(tutorialDone, start);
  const int first = IndexOf(events, "Gameplay:Day1:Task1:Complete");
  const int second = IndexOf(events, "Gameplay:Day1:Task2:Complete");
  const int done = IndexOf(events, "Gameplay:Day1:Complete");
  ASSERT_GE(start, 0);
  EXPECT_GT(first, start);
  EXPECT_GT(second, first);
  EXPECT_GT(done, second);
}

// A later launch after day 1 and the onboarding: the menu, then day 2.
void MarkSecondDayOfALaterLaunch(const std::filesystem::path& profile) {
  MarkLaunchedBefore(profile);
  engine::PrefsStore store;
  ASSERT_TRUE(store.OpenInProfile(profile));
  store.SetInt("OnBoardingDone", 1);
  store.SetInt("CurrentDay", 1);
  ASSERT_TRUE(store.Flush());
  MarkDailyRewardTaken(profile);
}

TEST(Day, ALaterLaunchSkipsTheOnboardingAndStartsTheNextDay) {
  TempDir profile{"house-profile"};
  MarkSecondDayOfALaterLaunch(profile.path());
  // The menu is up after about 12 s of simulated time.
  GameRun run(profile.path(), {}, "14 press playBtn\n");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  run.RunSeconds(3.0);
  const std::vector<std::string> events = DesignEvents(profile.path());
  EXPECT_GE(IndexOf(events, "Gameplay:Day2:Start"), 0) << "the day starts with the scene";
  EXPECT_GE(IndexOf(events, "Gameplay:Day2:Task1:Start"), 0);
  EXPECT_EQ(IndexOf(events, "Gameplay:Tutorial:Start"), -1) << "no onboarding";
}

// Day 2 offers the customization tutorial: its overlay points at the HUD's customization button, then at the
// mother's tab that holds the item it makes free, at that free item and at the close button; the item is worn
// for good, nothing is spent, and closing the screen ends the tutorial for good.
TEST(Day, DayTwoWalksTheCustomizationTutorialThroughTheScreen) {
  TempDir profile{"house-profile"};
  MarkSecondDayOfALaterLaunch(profile.path());
  GameRun run(profile.path(), {}, "14 press playBtn\n");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::UIEventSystem& ui = engine::UIEventSystem::Of(run.engine());
  auto pointedAt = [&](int step) {
    const Game::UI_TutorialCustomization* tutorial = Game::UI_TutorialCustomization::Instance();
    const engine::GraphicRaycaster* lifted = tutorial ? tutorial->buttonGraphicRaycaster() : nullptr;
    return tutorial && tutorial->stepsShown() == step && lifted && lifted->enabled();
  };
  ASSERT_TRUE(run.RunUntil([&] { return pointedAt(1); }, 10.0)) << "no tutorial pointing at the button";
  EXPECT_TRUE(run.log().Contains("UI_TutorialCustomization/CanShow : True"));
  const int cash = Game::UserPrefs::totalCash();

  engine::GameObject* button = run.engine().Find("CustomizationButton");
  ASSERT_NE(button, nullptr);
  // The baby room's unlock holds the bottom row a while on day 2; then the lifted button takes the press.
  engine::Button& customize = *button->GetComponent<engine::Button>();
  ASSERT_TRUE(run.RunUntil([&] { return ui.PressAsPointer(customize); }, 10.0)) << "the lifted button takes the press";
  ASSERT_TRUE(run.RunUntil([&] { return pointedAt(2); }, 5.0)) << "the screen points the tutorial at a tab";
  auto* screen = run.engine().FindObjectOfType<Game::UI_Customization>();
  ASSERT_NE(screen, nullptr);
  Game::UI_TutorialCustomization* tutorial = Game::UI_TutorialCustomization::Instance();
  Game::CategoryTabUI* tab = nullptr;
  for (const engine::Ref<Game::CategoryTabUI>& t : screen->categoryTabs)
    if (t && tutorial->lastHighlightedButton() == t->tabButton.get()) tab = t.get();
  ASSERT_NE(tab, nullptr) << "the lifted button is a category tab";
  ASSERT_TRUE(ui.PressAsPointer(*tab->tabButton));
  ASSERT_TRUE(run.RunUntil([&] { return pointedAt(3); }, 5.0)) << "the tab points the tutorial at a free item";
  Game::CustomizationItemUI* item = nullptr;
  for (const engine::Ref<Game::CustomizationItemUI>& t : screen->activeItems())
    if (t && tutorial->lastHighlightedButton() == t->container.get()) item = t.get();
  ASSERT_NE(item, nullptr) << "the lifted button is an item tile";
  ASSERT_TRUE(run.RunUntil([&] { return ui.PressAsPointer(*item->container); }, 2.0));
  EXPECT_TRUE(item->IsSelected());
  ASSERT_TRUE(run.RunUntil([&] { return pointedAt(4); }, 5.0)) << "the item points the tutorial at the close";
  ASSERT_TRUE(ui.PressAsPointer(*screen->closeBtn)) << "the close button takes the press above the overlay";

  ASSERT_TRUE(run.RunUntil([&] { return run.log().Contains("Orv >> Tutorial : Complete"); }, 3.0));
  run.RunSeconds(1.0);
  EXPECT_EQ(run.engine().FindObjectOfType<Game::UI_Customization>(), nullptr);
  EXPECT_EQ(run.engine().timeScale(), 1.0f);
  EXPECT_EQ(Game::UserPrefs::totalCash(), cash) << "the tutorial's item is free";
  EXPECT_FALSE(Game::UI_TutorialCustomization::CanShow());
  EXPECT_FALSE(Game::UI_TutorialCustomization::Instance()->gameObject().activeSelf());
}

// The pet has fewer categories than the screen has tabs: its first tab shows its pets, the others read "Soon",
// and a tap that lands on one clicks nothing and leaves the screen as it was.
TEST(Day, TheCustomizationScreenShowsTabsPastACharactersCategoriesAsSoonTabsThatIgnoreTaps) {
  TempDir profile{"house-profile"};
  MarkSecondDayOfALaterLaunch(profile.path());  // the HUD offers its customization button from day 2 on
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.SetInt("Tutorial_Customization", 1);  // the tutorial is done: no overlay over the screen
    ASSERT_TRUE(store.Flush());
  }
  GameRun run(profile.path(), {}, "14 press playBtn\n");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(3));
  engine::UIEventSystem& ui = engine::UIEventSystem::Of(run.engine());
  // The HUD comes up with the day; its customization button takes the press once nothing covers it.
  ASSERT_TRUE(run.RunUntil([&] {
    engine::GameObject* button = run.engine().Find("CustomizationButton");
    return button && ui.PressAsPointer(*button->GetComponent<engine::Button>());
  }, 20.0));
  run.RunSeconds(0.2);
  auto* screen = run.engine().FindObjectOfType<Game::UI_Customization>();
  ASSERT_NE(screen, nullptr);
  ASSERT_GE(screen->categoryTabs.size(), 2u);
  EXPECT_EQ(screen->categoryTabs.front()->category, Game::CategoryType::Clothes) << "the mother comes first";
  ASSERT_TRUE(ui.PressAsPointer(*screen->petCategory));
  run.RunSeconds(0.2);
  EXPECT_EQ(screen->categoryTabs.front()->category, Game::CategoryType::Pets);
  EXPECT_FALSE(screen->activeItems().empty());

  int clicks = 0;
  std::vector<engine::Connection> counted;
  for (size_t i = 1; i < screen->categoryTabs.size(); ++i) {
    const engine::Ref<Game::CategoryTabUI>& tab = screen->categoryTabs[i];
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->category, Game::CategoryType::NONE);
    EXPECT_EQ(tab->tabText->text, Game::CategoryTabUI::kSoonLabel);
    EXPECT_FALSE(tab->tabButton->CanBePressed());
    counted.push_back(tab->tabButton->onClick.Connect([&clicks] { ++clicks; }));
  }
  engine::GameObject& soon = screen->categoryTabs.back()->gameObject();
  const engine::Vec2 centre = engine::ResolveNode(soon).ScreenRect().center();
  ASSERT_EQ(ui.HitTest(centre), &soon) << "nothing covers the tab: the tap reaches it";
  engine::Input& input = engine::Input::Of(run.engine());
  input.QueueTouch(0, engine::TouchPhase::Began, centre);
  run.RunSeconds(0.05);
  input.QueueTouch(0, engine::TouchPhase::Ended, centre);
  run.RunSeconds(0.2);

  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(run.engine().FindObjectOfType<Game::UI_Customization>(), screen);
  EXPECT_EQ(screen->categoryTabs.back()->tabText->text, Game::CategoryTabUI::kSoonLabel);
  EXPECT_EQ(run.engine().timeScale(), 0.0f) << "the screen still holds the game";
}

}  // namespace
}  // namespace scenarios
