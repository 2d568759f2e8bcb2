// The day-start popups: rate-us and the daily rewards, on their shipped templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/world/application.h"
#include "game/core/service_links.h"
#include "game/core/toast.h"
#include "game/core/user_prefs.h"
#include "game/meta/daily_reward_dates.h"
#include "game/meta/pop_up_manager.h"
#include "game/ui/ui_daily_rewards.h"
#include "game/ui/ui_popup_rate_us.h"
#include "tests/game/ui/panel_test_scene.h"

namespace Game {
namespace {

// Design events, waypoint indicators and the app-open skip, as the services see them.
class ServiceProbe : public engine::Component {
 public:
  std::vector<std::string> events;
  int waypointHides = 0;
  int waypointShows = 0;
  int appOpenSkips = 0;

 protected:
  void OnEnable() override {
    // The event arrives as a view, so its text is copied into a string that can be read after the
    // call.
    Listen(ServiceLinks::LogDesignEvent, [this](std::string_view e) { events.emplace_back(e); });
    Listen(ServiceLinks::HideWaypointIndicators, [this] { ++waypointHides; });
    Listen(ServiceLinks::ShowWaypointIndicators, [this] { ++waypointShows; });
    Listen(PanelServices::SkipAppOpenAdForOneTime, [this] { ++appOpenSkips; });
  }
};

class MetaPopupsTest : public testing::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    // The base SetUp comes first because it starts the scene whose services() object receives the
    // probe.
    service = &services().AddComponent<ServiceProbe>();
  }
  template <typename T>
  T* OpenOn(UIPanels panel, CanvasType canvas) {
    PopUpManager::showingPopUpPanel = true;  // as ShowPanel leaves it
    // An unanswered request becomes null here, and a root without the wanted component also gives
    // null, so tests assert the result before using it.
    engine::GameObject* root = EventManager::UI::OpenPanel.Ask(panel, canvas).value_or(nullptr);
    return root ? root->GetComponent<T>() : nullptr;
  }
  ServiceProbe* service = nullptr;
};

TEST_F(MetaPopupsTest, HighStarsAndRateNowOpenTheStorePageAndLowStarsOnlyThank) {
  struct Case {
    int star;  // 1-based; 0: the rate-now button, -1: later
    bool rates;
    bool thanks;
  };
  // The split lies between two and three stars: 2 only thanks, 3 opens the store page. Later does
  // neither.
  const Case cases[] = {{1, false, true}, {2, false, true}, {3, true, false}, {5, true, false},
                        {0, true, false}, {-1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    // Each case gets a fresh engine, so opened pages, toasts and event counts start from nothing.
    // The probe must be added again, since the earlier one belonged to the stopped scene.
    StopEngine();
    StartEngine();
    ASSERT_TRUE(StartScene());
    service = &services().AddComponent<ServiceProbe>();
    auto* popup = OpenOn<UI_PopUp_RateUs>(UIPanels::UI_Popup_RateUs, CanvasType::ScreenSpace);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->starBtns.size(), 5u);
    engine().RunFrames(1);
    EXPECT_EQ(engine().timeScale(), 0.0f) << "paused from its first frame";
    EXPECT_EQ(service->waypointHides, 1);
    // Stars count from 1 and the list from 0, so star 5 is starBtns[4], which the size check above
    // allows.
    engine::Button* button = c.star > 0 ? popup->starBtns[c.star - 1].get()
                             : c.star == 0 ? popup->rateBtn.get()
                                           : popup->closeBtn.get();
    button->Press();
    ExpectClosedCleanly();
    EXPECT_EQ(UserPrefs::isRateDone(), c.rates);
    EXPECT_EQ(engine::ApplicationInfo::Of(engine()).openedUrls().size(), c.rates ? 1u : 0u);
    EXPECT_EQ(service->appOpenSkips, c.rates ? 1 : 0);
    EXPECT_EQ(Toast::current(engine()).isShowing(), c.thanks);
    EXPECT_EQ(service->events.back(), c.rates ? "Gameplay:UI:RateUs:Click" : "Gameplay:UI:RateUs:Skip");
    EXPECT_EQ(service->waypointShows, 1) << "the indicators it hid come back";
  }
}

class DailyRewardsTest : public MetaPopupsTest {
 protected:
  void SetUp() override {
    MetaPopupsTest::SetUp();
    // The clock reads the `now` member on every call, so a test moves time by assigning to it,
    // without reopening anything.
    engine().State<DeviceClockState>().localNow = [this] { return now; };
    UserPrefs::SetValue("OnBoardingDone", 1);
  }
  UI_DailyRewards* OpenRewards() { return OpenOn<UI_DailyRewards>(UIPanels::UI_DailyRewards, CanvasType::Overlay); }
  // Reads the icon object's own switch, so an inactive parent would not change the answer.
  static bool Active(const engine::Ref<engine::Image>& image) { return image->gameObject().activeSelf(); }

  std::int64_t now = DailyRewardDates::Ticks(2026, 5, 2, 18, 30, 0);
};

TEST_F(DailyRewardsTest, AFirstClaimPaysDayOneStoresTheDateAndLatchesTheButtons) {
  ASSERT_TRUE(UI_DailyRewards::CanShowReward());
  UI_DailyRewards* panel = OpenRewards();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->rewardItems.size(), 7u);
  EXPECT_EQ(engine().timeScale(), 0.0f);
  EXPECT_TRUE(panel->rewardItems[0]->isUnlocked);
  EXPECT_FALSE(panel->rewardItems[1]->isUnlocked);
  EXPECT_EQ(service->events.back(), "Gameplay:DailyRewards:Day0:Show");

  panel->claimButton->Press();
  EXPECT_FALSE(panel->claimButton->interactable);
  EXPECT_FALSE(panel->closeButton->interactable);
  EXPECT_TRUE(panel->rewardItems[1]->isUnlocked) << "the panel shows tomorrow's tile while it goes";
  panel->claimButton->Press();  // latched: tomorrow's tile is not claimed too
  // Calls the handler without going through the disabled button, so the handler itself must refuse
  // a second claim. A failure would add another amount to cashAdded.
  panel->OnClaimButton();
  EXPECT_EQ(probe->cashAdded, std::vector<int>{50});
  EXPECT_EQ(UserPrefs::GetValue("CLAIMED_REWARD_DAY", 0), 1);
  EXPECT_EQ(UserPrefs::GetValue("REWARD_CLAIM_DATE", ""), std::to_string(now));
  // Searches the whole list, because closing the panel may log further events after the claim.
  EXPECT_NE(std::find(service->events.begin(), service->events.end(), "Gameplay:DailyRewards:Day0:Claim"),
            service->events.end());
  ExpectClosedCleanly();
  EXPECT_FALSE(UI_DailyRewards::CanShowReward());
  // Only about five and a half hours after the claim at 18:30, yet claimable again: the calendar
  // date decides, not 24 elapsed hours.
  now = DailyRewardDates::Ticks(2026, 5, 3, 0, 0, 1);
  EXPECT_TRUE(UI_DailyRewards::CanShowReward()) << "the next local day";
}

TEST_F(DailyRewardsTest, TheTilesFollowTheStoredCycleDayAndWrapAfterTheSeventh) {
  struct Case {
    int stored;
    int today;
  };
  // The stored number counts claimed days and so is also the index of today's tile. With 3, tiles
  // 0 to 2 are claimed and tile 3 is unlocked; 7 wraps to 0, so no tile shows as claimed.
  for (const Case& c : {Case{3, 3}, Case{6, 6}, Case{7, 0}}) {
    SCOPED_TRACE(c.stored);
    UserPrefs::SetValue("CLAIMED_REWARD_DAY", c.stored);
    UI_DailyRewards* panel = OpenRewards();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rewardDay, c.today);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(Active(panel->rewardItems[i]->claimedIcon), i < c.today) << i;
      EXPECT_EQ(panel->rewardItems[i]->isUnlocked, i == c.today) << i;
    }
    panel->closeButton->Press();
    // Lets the close finish before the next pass stores another day and opens a new panel in the
    // same scene.
    engine().RunFrames(1);
    EXPECT_EQ(service->events.back(), "DailyRewards:Day" + std::to_string(c.today) + ":Panel:Close");
  }
  // These checks cover all three passes: no close paid anything, and none stored a claim that
  // would block today's reward.
  EXPECT_TRUE(probe->cashAdded.empty());
  EXPECT_TRUE(UI_DailyRewards::CanShowReward()) << "closing without a claim keeps it open";
  EXPECT_FALSE(PopUpManager::showingPopUpPanel);
}

}  // namespace
}  // namespace Game
