// The game's own ad placements played through the stand-ins in the shipped scenes: the
// task-completion interstitial, the square banner after day 2's last task, the fallback
// interstitial when the SDK's chain has nothing (the pause panel's retry), and the shop's rewarded cash button; and the
// SDK test panel opened from the settings panel's button.

#include <gtest/gtest.h>

#include <string>

#include "engine/services/ads_stand_in.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/user_prefs.h"
#include "game/sdk/aggressive_ads_manager.h"
#include "game/sdk/orv_core_demo.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/tasks/cash_rewarded.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::AdFormat;
using engine::testing::TempDir;

constexpr int kGameplay = 3;

// Pacing every 3 counted seconds, the fallback interstitial and the square banner switched on, no timed popups.
constexpr const char* kOwnAds = R"({
  "remote": {"canShwAgg": "1", "aggAdTimer": "3", "FLaggAdTimer": "3", "fallbackiAd": "1", "squareBanner": "1",
             "popupInterval": "100000"}
})";

bool Has(const std::vector<std::string>& events, std::string_view event) { return IndexOf(events, event) >= 0; }

// Presses the button on the named object, as a tap would.
bool PressNamed(engine::Engine& engine, std::string_view name) {
  engine::GameObject* object = engine.Find(name);
  engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  button->Press();
  return true;
}

TEST(AdPlacements, TaskCompletionSquareBannerFallbackAndRewardedCashPlayThroughTheStandIns) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  StartAfterDays(profile.path(), 0);  // day 1 with the scene, day 2 without its customization walk-through
  files.Write("services.json", kOwnAds);
  GameRun run(profile.path(), files / "services.json", Script("two_days.txt"));
  ASSERT_TRUE(run.ok());
  engine::Engine& engine = run.engine();
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  engine::AdsStandIn& ads = *engine.GetSystem<engine::AdsStandIn>();

  // Day 1's coffee (3 s at the machine): the pacing is due, so the interstitial comes 2.5 s after the task.
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 27.0; }));
  EXPECT_TRUE(Has(AnalyticsEvents(profile.path(), "ad"), "Show:Interstitial:GoogleMobileAds:TaskCompletion"));
  // The pacing stops there, so day 2 plays as the script was timed (its tasks bring no extra ad).
  AggressiveAdsManager* pacing = engine.FindObjectOfType<AggressiveAdsManager>();
  ASSERT_NE(pacing, nullptr);
  pacing->canShowAggAd = false;
  pacing->ResetTimer();

  // Day 2's last task: the square banner, loaded since 25 s after the remote switch, shows at the bottom.
  ASSERT_TRUE(run.RunUntil([&] { return ads.IsVisible(AdFormat::MediumRectangle); }, 30.0));
  EXPECT_EQ(ads.position(AdFormat::MediumRectangle), engine::AdPosition::Bottom);
  EXPECT_TRUE(Has(DesignEvents(profile.path()), "OrvCore:GoogleMobileAds:Native:WillShow"));
  ASSERT_TRUE(run.RunUntil([&] { return !ads.IsVisible(AdFormat::MediumRectangle); }, 5.0)) << "hidden again";

  // Day 3 (the level-complete panel's next button, its interstitial shown), played until the fallback
  // interstitial has loaded (45 s of game time after the mediation started). Then the pause panel's retry
  // with nothing in the SDK's chain: the fallback shows, and the day restarts once it has closed.
  OrvCoreWrapper* wrapper = OrvCoreWrapper::Instance.get();
  ASSERT_NE(wrapper, nullptr);
  ASSERT_TRUE(run.RunUntil([&] { return engine.Find("lcNext") != nullptr; }, 20.0));
  run.RunSeconds(1.0);
  ASSERT_TRUE(PressNamed(engine, "lcNext"));
  ASSERT_TRUE(run.RunUntil([&] { return wrapper->isFallBackiAdLoaded(); }, 60.0));
  run.RunSeconds(6.0);  // past the interstitial time cap
  engine::AdScript failing = ads.script(AdFormat::Interstitial);
  failing.showFailRate = 1.0;
  ads.SetScript(AdFormat::Interstitial, failing);
  const int interstitialsBefore = ads.showCount(AdFormat::Interstitial);
  ASSERT_TRUE(PressNamed(engine, "PauseButton"));
  ASSERT_TRUE(run.RunUntil([&] { return engine.Find("pauseRetry") != nullptr; }, 2.0));
  ASSERT_TRUE(PressNamed(engine, "pauseRetry"));
  ASSERT_TRUE(run.RunUntil([&] { return engine.Find("pauseRetry") == nullptr; }, 5.0)) << "the continuation ran";
  EXPECT_EQ(ads.showCount(AdFormat::DirectInterstitial), 1);
  EXPECT_EQ(ads.showCount(AdFormat::Interstitial), interstitialsBefore);
  EXPECT_TRUE(Has(AnalyticsEvents(profile.path(), "ad"), "Show:Interstitial:GoogleMobileAds:fallback"));
  EXPECT_TRUE(Has(DesignEvents(profile.path()), "OrvCore:GoogleMobileAds:FallBackInterstitial:WillShow:ClickRetryPause"));
  failing.showFailRate = 0.0;
  ads.SetScript(AdFormat::Interstitial, failing);

  // The shop's rewarded cash button, tapped twice while its video is asked for, pays once.
  run.RunSeconds(6.0);
  ASSERT_TRUE(PressNamed(engine, "ShopButton"));
  ASSERT_TRUE(run.RunUntil([&] { return engine.FindObjectOfType<Game::CashRewarded>() != nullptr; }, 2.0));
  auto* cash = engine.FindObjectOfType<Game::CashRewarded>();
  ASSERT_TRUE(cash->cashText);
  EXPECT_EQ(cash->cashText->text, "100 Cash");
  const int before = Game::UserPrefs::totalCash();
  const int rewardedBefore = ads.showCount(AdFormat::Rewarded);
  ASSERT_TRUE(PressNamed(engine, "RewardedCash"));
  ASSERT_TRUE(PressNamed(engine, "RewardedCash"));
  run.RunSeconds(5.0);  // the video, then the coins' 2 s flight
  EXPECT_EQ(ads.showCount(AdFormat::Rewarded), rewardedBefore + 1);
  EXPECT_EQ(Game::UserPrefs::totalCash(), before + 100);
  EXPECT_EQ(engine.timeScale(), 0.0f) << "the shop stays paused after the video";
  EXPECT_FALSE(cash->isRequestPending());
}

TEST(AdPlacements, TheSettingsPanelsSdkTestButtonOpensTheDemoPanel) {
  TempDir profile{"house-profile"};
  MarkLaunchedBefore(profile.path());  // the splash goes to the menu
  GameRun run(profile.path());
  ASSERT_TRUE(run.ok());
  engine::Engine& engine = run.engine();
  ASSERT_TRUE(run.RunUntilScene(2));
  run.RunSeconds(3.0);  // the first interstitial has loaded
  ASSERT_TRUE(PressNamed(engine, "settingsBtn"));
  ASSERT_TRUE(run.RunUntil([&] { return engine.Find("setSdkDemo") != nullptr; }, 2.0));
  ASSERT_TRUE(PressNamed(engine, "setSdkDemo"));
  OrvCoreDemo* demo = engine.FindObjectOfType<OrvCoreDemo>();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(PressNamed(engine, "setSdkDemo"));
  EXPECT_EQ(engine.FindObjectOfType<OrvCoreDemo>(), demo) << "one at a time";

  ASSERT_TRUE(PressNamed(engine, "demoInterstitial"));
  ASSERT_TRUE(run.RunUntil([&] { return run.log().Contains("OrvCoreDemo : OnInterstitialAdClosed : didShow True"); }, 5.0));
  EXPECT_EQ(demo->errorTxtLbl->text, "OrvCoreDemo : OnInterstitialAdClosed : didShow True");
  ASSERT_TRUE(PressNamed(engine, "demoRewarded"));
  ASSERT_TRUE(run.RunUntil([&] { return run.log().Contains("OrvCoreDemo : OnRewardedAdClosed : didShow True"); }, 5.0));
  EXPECT_TRUE(run.log().Contains("OrvCoreDemo : OnUserRewarded : hasReward True"));

  ASSERT_TRUE(PressNamed(engine, "demoClose"));
  run.RunSeconds(0.1);
  EXPECT_EQ(engine.FindObjectOfType<OrvCoreDemo>(), nullptr);
}

}  // namespace
}  // namespace scenarios
