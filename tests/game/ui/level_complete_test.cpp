/*
 * Opens the level-complete panel in a running test scene and drives its ways out: next, doubled
 * reward, strip offer and retry. Button presses go into the panel, `ads` decides when a reward or
 * an interstitial's continuation comes back, and `probe` records the cash, day starts and closes
 * that result. Time moves by explicit frames and seconds, so results are read after the panel has
 * had time to act. Day and badge progress outlive a panel, so a second panel starts from what the
 * first one stored.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/user_prefs.h"
#include "game/ui/ui_level_complete.h"
#include "tests/game/ui/panel_test_scene.h"

namespace Game {
namespace {

class LevelCompleteTest : public testing::PanelScene {
 protected:
  UI_LevelComplete* OpenLevelComplete() {
    engine::GameObject* root = Open(UIPanels::UI_LevelComplete);
    return root ? root->GetComponent<UI_LevelComplete>() : nullptr;
  }
  engine::Button* OfferButton(UI_LevelComplete& panel) {
    if (panel.offers.customizationOffers.empty() || !panel.offers.customizationOffers[0]) return nullptr;
    return panel.offers.customizationOffers[0]->rewardedBtn.get();
  }
  // A failed ASSERT_TRUE in here returns from this helper, not from the test that called it.
  void Restart() {
    StopEngine();
    StartEngine();
    ASSERT_TRUE(StartScene());
  }
};

TEST_F(LevelCompleteTest, OpeningPausesAndShowsTheRewardClosingResumesAndClearsTheDayFlag) {
  // Set before opening, so the final EXPECT_FALSE proves that leaving the panel cleared it.
  GameManager::isDayCompleted = true;
  UI_LevelComplete* panel = OpenLevelComplete();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(engine().timeScale(), 0.0f);
  EXPECT_EQ(panel->gemsCount->text, "$50");
  panel->nextBtn->Press();
  engine().RunFrames(1);
  EXPECT_EQ(engine().timeScale(), 1.0f);
  EXPECT_FALSE(GameManager::isDayCompleted);
  EXPECT_EQ(probe->closes, 1);
  EXPECT_EQ(ads->interstitials, std::vector<std::string>{"NextLevel"});
}

// Which way out is taken first, and what pays.
enum class Step { Next, TwoX, Offer, Reward, CloseAd, DestroyPanel, Wait };
struct PayCase {
  const char* name;
  // When true, an interstitial stays up until a CloseAd step; when false, its continuation runs
  // without one.
  bool holdAds;
  std::vector<Step> steps;
  std::vector<int> cash;   // AddCash amounts, in order
};
class LevelCompletePaysOnce : public LevelCompleteTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(LevelCompletePaysOnce, OnlyTheFirstContinuationPaysAndStartsTheDay) {
  ads->holdInterstitials = GetParam().holdAds;
  UI_LevelComplete* panel = OpenLevelComplete();
  ASSERT_NE(panel, nullptr);
  // A step may destroy the panel, so later steps test this reference instead of using the raw
  // pointer.
  engine::Ref<UI_LevelComplete> ref(panel);
  for (Step step : GetParam().steps) {
    switch (step) {
      case Step::Next: if (ref) ref->OnNextButtonClick(); break;
      case Step::TwoX: if (ref) ref->On2xRewardClick(); break;
      case Step::Offer: if (ref) OfferButton(*ref)->Press(); break;
      // Goes to the ad layer, not the panel, so a reward can still arrive after DestroyPanel and
      // pay its 100.
      case Step::Reward: ads->Reward(); break;
      case Step::CloseAd: ads->CloseInterstitials(); break;
      case Step::DestroyPanel: if (ref) engine().Destroy(ref->gameObject()); break;
      case Step::Wait: RunSeconds(3.5); break;
    }
    engine().RunFrames(1);
  }
  // Leaves time for a late second payment or day start to show up before the counts are compared.
  RunSeconds(4.0);
  EXPECT_EQ(probe->cashAdded, GetParam().cash);
  EXPECT_EQ(probe->dayStarts, 1);
  EXPECT_EQ(probe->closes, 1);
}

// The two mixed cases differ in who finishes first. With the ad held, the reward arrives before
// Next continues, so 100 is paid and CloseAd adds nothing. Unheld, Next pays 50 at once and the
// late reward adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Ways, LevelCompletePaysOnce,
    ::testing::Values(
        PayCase{"NextTwice", false, {Step::Next, Step::Next}, {50}},
        PayCase{"NextTwiceWhileTheAdShows", true, {Step::Next, Step::Next, Step::CloseAd}, {50}},
        PayCase{"DoubleThenNext", true, {Step::TwoX, Step::Next, Step::Reward, Step::CloseAd}, {100}},
        PayCase{"NextThenALateDouble", false, {Step::TwoX, Step::Next, Step::Reward}, {50}},
        PayCase{"DoubleAfterThePanelWent", false, {Step::TwoX, Step::DestroyPanel, Step::Reward}, {100}},
        PayCase{"ClaimedOfferThenNext", false, {Step::Offer, Step::Reward, Step::Next, Step::Wait}, {300, 50}},
        PayCase{"OfferClaimedWhileTheNextAdShows", true,
                {Step::Offer, Step::Next, Step::Reward, Step::CloseAd, Step::Wait}, {300, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RetryCase {
  int storedDay;
  int replayDay;
};
class LevelCompleteRetry : public LevelCompleteTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(LevelCompleteRetry, StoresTheFinishedDayNeverBelowZeroAndReloadsGameplayWithoutPaying) {
  UserPrefs::SetValue("CurrentDay", GetParam().storedDay);
  UI_LevelComplete* panel = OpenLevelComplete();
  ASSERT_NE(panel, nullptr);
  panel->retryBtn->Press();
  panel->retryBtn->Press();
  // Calling the handler directly bypasses the button. Three retries must still take off one day: 5
  // becomes 4, not 2.
  panel->OnRetryButtonClick();
  // The fallback -99 matches no case, so a missing key fails the test.
  EXPECT_EQ(UserPrefs::GetValue("CurrentDay", -99), GetParam().replayDay);
  engine().RunFrames(5);
  EXPECT_EQ(sceneBuilds, (std::vector<int>{3, 3}));
  EXPECT_EQ(ads->interstitials, std::vector<std::string>{"OnClickRetry"});
  EXPECT_TRUE(probe->cashAdded.empty());
  EXPECT_EQ(probe->dayStarts, 0);
}

INSTANTIATE_TEST_SUITE_P(Days, LevelCompleteRetry,
                         ::testing::Values(RetryCase{0, 0}, RetryCase{1, 0}, RetryCase{5, 4}));

TEST_F(LevelCompleteTest, TheBadgeFillsBy051PerDayAndLevelsUpPastFull) {
  UI_LevelComplete* panel = OpenLevelComplete();
  ASSERT_NE(panel, nullptr);
  RunSeconds(3.6);
  EXPECT_NEAR(store().GetFloat("currentBadgePercent"), 0.51, 1e-5);
  EXPECT_EQ(store().GetInt("CurrentBadgeLvl", 0), 0);
  panel->nextBtn->Press();
  engine().RunFrames(2);

  UI_LevelComplete* second = OpenLevelComplete();
  ASSERT_NE(second, nullptr);
  // The second panel starts from the stored 0.51; its own gain makes 1.02, which raises the level
  // and stores 0, dropping the excess.
  EXPECT_NEAR(second->badgefilledImaged->fillAmount, 0.51f, 1e-5);
  RunSeconds(3.6);
  EXPECT_EQ(store().GetInt("CurrentBadgeLvl", -1), 1);
  EXPECT_NEAR(store().GetFloat("currentBadgePercent", -1), 0.0, 1e-9);
  second->nextBtn->Press();
}

TEST_F(LevelCompleteTest, AnEmptyBadgeTableIsLoggedAndTheMeterSkipped) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // restart.
  std::ofstream(dataDir_.path() / "templates" / "ui" / "NoBadges.json")
      << R"({"template": "ui/UI_LevelComplete", "components": [{"type": "UI_LevelComplete", "fields": {"badgesData": []}}]})";
  Restart();
  testing::LogCapture log;
  engine::GameObject* root = data().Instantiate("ui/NoBadges", &safeScreen->transform());
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Error, "no badge data"));
  RunSeconds(4.0);
  EXPECT_FALSE(store().HasKey("currentBadgePercent"));
  engine().Destroy(*root);
  engine().RunFrames(1);
}

}  // namespace
}  // namespace Game
