// The timed popups and the day-start popups of the shipped gameplay scene,
// headless.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_event_system.h"
#include "game/core/user_prefs.h"
#include "game/meta/daily_reward_dates.h"
#include "game/core/event_manager.h"
#include "game/meta/pop_up_manager.h"
#include "game/ui/objective_special_deals.h"
#include "game/ui/ui_base_popup.h"
#include "game/ui/ui_daily_rewards.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_offer_popup.h"
#include "game/ui/ui_popup_special_deal.h"
#include "game/ui/ui_popup_rate_us.h"
#include "scenario_support.h"
#include "tests/support/temp_dir.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;
using Game::DailyRewardDates;

constexpr int kGameplay = 3;

// The rotation popup on screen, if any, and its close button.
engine::Button* OpenRotationPopup(engine::Engine& engine, std::string* name) {
  Game::UIPanel* panel = engine.FindObjectOfType<Game::UI_BasePopup>();
  engine::Button* close = panel ? static_cast<Game::UI_BasePopup*>(panel)->closeBtn.get() : nullptr;
  if (!panel) {
    auto* offer = engine.FindObjectOfType<Game::UI_OfferPopup>();
    panel = offer;
    close = offer ? offer->closeBtn.get() : nullptr;
  }
  if (panel && name) *name = panel->gameObject().name();
  return close;
}

TEST(Popups, TheOffersTakeTurnsOnTheIntervalOneAtATimeAndEachCloseLeavesNoFlag) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  MarkOnboardingDone(profile.path());  // a first launch straight into day 1, today's reward taken
  files.Write("services.json", R"({"remote": {"popupInterval": "20"}})");
  GameRun run(profile.path(), files / "services.json");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  std::vector<std::string> shown;
  std::vector<double> shownAt;  // game time
  while (shown.size() < 6) {
    std::string name;
    ASSERT_TRUE(run.RunUntil([&] { return OpenRotationPopup(run.engine(), &name) != nullptr; }, 60.0))
        << "popup " << shown.size() + 1 << " never came";
    EXPECT_EQ(Game::UIManager::OpenPanelCount(), 1) << "never over another panel, never two at once";
    EXPECT_TRUE(Game::PopUpManager::showingPopUpPanel);
    shown.push_back(name);
    shownAt.push_back(run.engine().time().time);
    run.RunSeconds(3.0);  // the outfit and quick-task close buttons grow in first
    engine::Button* close = OpenRotationPopup(run.engine(), nullptr);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->interactable);
    close->Press();
    ASSERT_TRUE(run.RunUntil([&] { return !OpenRotationPopup(run.engine(), nullptr); }, 3.0));
    EXPECT_FALSE(Game::PopUpManager::showingPopUpPanel) << "the close clears the flag";
    EXPECT_FALSE(Game::UIManager::IsUIOpen());
    EXPECT_EQ(run.engine().timeScale(), 1.0f);
  }
  // Every slot has something to offer on day 1 of a new profile: the authored deals and outfits are
  // locked and two quick tasks unlock on day 1.
  EXPECT_EQ(shown, (std::vector<std::string>{"UI_Popup_SpecialDeals", "UI_PopupWhack", "UI_PopupSpinWheel",
                                             "UI_Popup_SpecialOutfits", "UI_Popup_QuickTask",
                                             "UI_Popup_SpecialDeals"}));
  for (std::size_t i = 1; i < shownAt.size(); ++i) EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 20.0, 1.1) << i;
}

// The first deal of the rotation taken by a tap on its video button: the ad pays, the look is worn
// and saved, and the popup shows it and goes.
TEST(Popups, ADealTakenByATapOnItsVideoButtonIsWornAndSaved) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  MarkOnboardingDone(profile.path());
  files.Write("services.json", R"({"remote": {"popupInterval": "20"}, "ads": {"rewarded": {"rewarded": true}}})");
  GameRun run(profile.path(), files / "services.json");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  Game::UI_PopUp_SpecialDeal* deals = nullptr;
  ASSERT_TRUE(run.RunUntil(
      [&] { return (deals = run.engine().FindObjectOfType<Game::UI_PopUp_SpecialDeal>()) != nullptr; }, 60.0));
  run.RunSeconds(0.5);
  Game::OfferItem& first = *deals->offers[0];
  const std::string itemId = first.itemId;
  ASSERT_FALSE(first.isCash()) << "six deals are authored";
  engine::UIEventSystem& ui = engine::UIEventSystem::Of(run.engine());
  ASSERT_TRUE(ui.PressAsPointer(*first.rewardedBtn));
  ASSERT_TRUE(run.RunUntil([&] { return !run.engine().FindObjectOfType<Game::UI_PopUp_SpecialDeal>(); }, 10.0));
  EXPECT_EQ(Game::EventManager::Customization::GetItemState.Ask(itemId), Game::ItemState::Selected);
  EXPECT_FALSE(Game::UIManager::IsUIOpen());
  EXPECT_FALSE(Game::PopUpManager::showingPopUpPanel);
  EXPECT_EQ(run.engine().timeScale(), 1.0f);
}

// Four launches on four device days: the daily reward claimed on consecutive
// days, the rate-us popup on its due day in the reward's place, then a missed
// day that does not reset the cycle.
TEST(Popups, DailyRewardsAcrossRelaunchesAndTheRateUsPopupAtItsLevel) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  MarkOnboardingDone(profile.path());
  {
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    store.DeleteKey(DailyRewardDates::kClaimDateKey);  // nothing claimed yet
    ASSERT_TRUE(store.Flush());
  }
  files.Write("services.json", R"({"remote": {"reviewLvl": "2"}})");
  struct Launch {
    int deviceDay;   // of May 2026
    int currentDay;  // "CurrentDay" (0-based): day number currentDay + 1
    bool rateUs;     // the rate-us popup instead of the reward
    int claimedDayAfter;
  };
  const Launch launches[] = {{4, 0, false, 1}, {5, 1, true, 1}, {6, 2, false, 2}, {9, 2, false, 3}};
  bool first = true;
  for (const Launch& l : launches) {
    SCOPED_TRACE(l.deviceDay);
    {
      engine::PrefsStore store;
      ASSERT_TRUE(store.OpenInProfile(profile.path()));
      store.SetInt("CurrentDay", l.currentDay);
      ASSERT_TRUE(store.Flush());
    }
    const std::int64_t now = DailyRewardDates::Ticks(2026, 5, static_cast<unsigned>(l.deviceDay), 9, 30, 0);
    {
      GameRun run(profile.path(), files / "services.json", first ? "" : "14 press playBtn\n");
      first = false;
      ASSERT_TRUE(run.ok());
      run.engine().State<Game::DeviceClockState>().localNow = [now] { return now; };
      ASSERT_TRUE(run.RunUntilScene(kGameplay, 30.0));
      if (l.rateUs) {
        Game::UI_PopUp_RateUs* rate = nullptr;
        ASSERT_TRUE(run.RunUntil(
            [&] { return (rate = run.engine().FindObjectOfType<Game::UI_PopUp_RateUs>()) != nullptr; }, 5.0));
        rate->closeBtn->Press();  // later
        run.RunSeconds(3.0);
        EXPECT_FALSE(run.engine().FindObjectOfType<Game::UI_DailyRewards>()) << "not offered on a rate-us day";
      } else {
        Game::UI_DailyRewards* panel = nullptr;
        ASSERT_TRUE(run.RunUntil(
            [&] { return (panel = run.engine().FindObjectOfType<Game::UI_DailyRewards>()) != nullptr; }, 5.0));
        EXPECT_EQ(Game::UIManager::OpenPanelCount(), 1);
        EXPECT_EQ(panel->rewardDay, l.claimedDayAfter - 1);
        panel->claimButton->Press();
        run.RunSeconds(1.0);
      }
      EXPECT_FALSE(Game::UIManager::IsUIOpen());
      EXPECT_FALSE(Game::PopUpManager::showingPopUpPanel);
    }
    engine::PrefsStore store;
    ASSERT_TRUE(store.OpenInProfile(profile.path()));
    EXPECT_EQ(store.GetInt("CLAIMED_REWARD_DAY"), l.claimedDayAfter);
    if (!l.rateUs) {
      EXPECT_EQ(store.GetString("REWARD_CLAIM_DATE"), std::to_string(now));
    }
    EXPECT_FALSE(store.GetInt("isRateDone")) << "later does not rate";
  }
}

}  // namespace
}  // namespace scenarios

namespace scenarios {
namespace {

// The day-start deals of the shipped scene come when day 6 (and every third day after it) begins in
// play, beside the day's objective; not at the launch's day start and not on day 7. The next days
// are started as the level-complete's next button starts them (the stored day, then Day.StartDay).
TEST(Popups, TheDayStartDealsComeWithTheObjectiveWhenDaySixBeginsAndNotOnAnotherDay) {
  TempDir profile{"house-profile"};
  const int day5 = DayIndex("day5"), day6 = DayIndex("day6"), day7 = DayIndex("day7");
  ASSERT_TRUE(day5 >= 0 && day6 >= 0 && day7 >= 0);
  StartAfterDays(profile.path(), day5);
  GameRun run(profile.path());
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  engine::Engine& e = run.engine();
  Game::Objective_SpecialDeals* deals = nullptr;
  const auto shown = [&] { return (deals = e.FindObjectOfType<Game::Objective_SpecialDeals>()) != nullptr; };
  EXPECT_FALSE(run.RunUntil(shown, 6.0)) << "the launch's day 5 starts without them";

  const auto startDay = [&](int index) {
    Game::UserPrefs::SetValue("CurrentDay", index);
    Game::EventManager::Day::StartDay.Raise();
  };
  startDay(day6);
  ASSERT_TRUE(run.RunUntil(shown, 3.0)) << "day 6 starts with the deals";
  EXPECT_EQ(Game::UIManager::OpenPanelCount(), 1);
  EXPECT_TRUE(Game::PopUpManager::showingPopUpPanel);
  run.RunSeconds(0.1);
  EXPECT_EQ(deals->objectiveTxt->text, "Breakfast at the island");
  EXPECT_FALSE(deals->offers[0]->isCash()) << "the authored deals are locked on a new profile";
  ASSERT_TRUE(run.RunUntil([&] { return deals->closeBtn->interactable; }, 4.0));
  engine::UIEventSystem& ui = engine::UIEventSystem::Of(e);
  ASSERT_TRUE(ui.PressAsPointer(*deals->closeBtn));
  ASSERT_TRUE(run.RunUntil([&] { return !e.FindObjectOfType<Game::Objective_SpecialDeals>(); }, 2.0));
  EXPECT_FALSE(Game::PopUpManager::showingPopUpPanel);
  EXPECT_FALSE(Game::UIManager::IsUIOpen());
  EXPECT_EQ(e.timeScale(), 1.0f);

  startDay(day7);
  EXPECT_FALSE(run.RunUntil(shown, 4.0)) << "day 7 starts without them";
}

}  // namespace
}  // namespace scenarios
