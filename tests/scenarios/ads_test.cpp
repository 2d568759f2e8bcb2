// The ads of the shipped game under scripted fills and failures: half an hour of
// requests in which every answer comes once and the time scale comes back to what
// it was, and an ad from the pause panel that leaves the game paused.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/services/ads_stand_in.h"
#include "game/sdk/orv_ads_manager.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

constexpr int kGameplay = 3;

// Every format fills about two times in three and one ad in five fails to open; one
// rewarded ad in two pays. App-open ads are on, the interstitial cap is 5 s. The timed popups
// stay away: their own pauses would blur what the ads give back.
constexpr const char* kRandomAds = R"({
  "adsSeed": 11,
  "ads": {
    "interstitial": {"fillRate": 0.65, "showFailRate": 0.2, "latency": 0.3},
    "rewarded": {"fillRate": 0.65, "showFailRate": 0.2, "rewardRate": 0.5, "latency": 0.3},
    "appOpen": {"fillRate": 0.65, "showFailRate": 0.2},
    "banner": {"fillRate": 0.7}
  },
  "remote": {"popupInterval": "100000", "aoAdActive": "1", "iAdShwDelay": "5", "iAdDelay": "2", "rAdDelay": "2", "aoAdDelay": "2"}
})";

// One request and what came back.
struct Request {
  int kind = 0;
  float scaleBefore = 1.0f;
  int continued = 0;     // the game's continuation (onAdShown), or the SDK's closed callback
  int rewarded = 0;      // the SDK's reward callback (raw requests)
  bool scaleBack = true;  // the time scale when the answer came was the one before
};

TEST(Ads, HalfAnHourOfRandomFillsAndFailuresAnswersEveryRequestOnceAndGivesBackTheTimeScale) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  MarkOnboardingDone(profile.path());
  files.Write("services.json", kRandomAds);
  GameRun run(profile.path(), files / "services.json");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  engine::Engine& engine = run.engine();
  ASSERT_TRUE(OrvCoreWrapper::Instance);

  std::mt19937 random(5);
  std::vector<std::shared_ptr<Request>> requests;
  int shown = 0;
  const double end = run.now() + 30 * 60;
  while (run.now() < end) {
    run.RunSeconds(std::uniform_real_distribution<double>(2.0, 9.0)(random));
    auto request = std::make_shared<Request>();
    request->kind = std::uniform_int_distribution<int>(0, 4)(random);
    // Half the requests come while the game is paused (a panel).
    if (random() % 2) engine.SetTimeScale(0.0f);
    request->scaleBefore = engine.timeScale();
    engine::Engine* e = &engine;
    auto answered = [request, e] {
      ++request->continued;
      request->scaleBack = request->scaleBack && e->timeScale() == request->scaleBefore;
    };
    switch (request->kind) {
      case 0: OrvCoreWrapper::Instance->ShowInterstitial(answered, "TaskCompletion"); break;
      case 1: OrvCoreWrapper::Instance->ShowRewardedVideo([] {}, answered, "Hint"); break;
      case 2: OrvCoreSDK::ShowInterstitialAd([answered](bool) { answered(); }, "NextLevel"); break;
      case 3:
        OrvCoreSDK::ShowRewardedAd([request](bool) { ++request->rewarded; }, [answered](bool) { answered(); },
                                   "ShopCash");
        break;
      default: {
        // Back from the background: an app-open ad, when one is loaded and paced.
        auto* manager = OrvCore::Advertisement::Internal::OrvAdsManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->OnAppStateChanged(false);
        manager->OnAppStateChanged(true);
        answered();
        break;
      }
    }
    const bool done = run.RunUntil([&] { return request->continued > 0 && !OrvCoreSDK::IsAnyAdOpen(); }, 10.0);
    EXPECT_TRUE(done) << "request " << requests.size() << " of kind " << request->kind << " got no answer";
    run.RunSeconds(1.5);  // a reward not earned answers 1.1 s of real time after the close
    requests.push_back(request);
    engine.SetTimeScale(1.0f);
  }
  run.RunSeconds(3.0);
  ASSERT_GT(requests.size(), 200u);
  for (size_t i = 0; i < requests.size(); ++i) {
    const Request& r = *requests[i];
    EXPECT_EQ(r.continued, 1) << "request " << i << " of kind " << r.kind;
    EXPECT_TRUE(r.scaleBack) << "request " << i << " of kind " << r.kind << " from scale " << r.scaleBefore;
    if (r.kind == 3) {
      EXPECT_EQ(r.rewarded, 1) << "request " << i;
    }
  }
  const engine::AdsStandIn& ads = *engine.GetSystem<engine::AdsStandIn>();
  for (engine::AdFormat format : {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded, engine::AdFormat::AppOpen})
    shown += ads.showCount(format);
  EXPECT_GT(shown, 50) << "the scripted fills let ads through";
  EXPECT_GT(ads.showCount(engine::AdFormat::AppOpen), 0);
}

TEST(Ads, AnAdOpenedFromThePausePanelLeavesTheGamePaused) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());
  GameRun run(profile.path(), {}, "16 press PauseButton\n");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 17.0; }));
  ASSERT_EQ(run.engine().timeScale(), 0.0f) << "the pause panel is open";
  ASSERT_TRUE(OrvCoreSDK::IsRewardedAdReady());

  const engine::AdsStandIn& ads = *run.engine().GetSystem<engine::AdsStandIn>();
  const int shown = ads.showCount(engine::AdFormat::Rewarded);
  bool continued = false;
  OrvCoreWrapper::Instance->ShowRewardedVideo([] {}, [&] { continued = true; }, "PausePanelOffer");
  ASSERT_TRUE(run.RunUntil([&] { return continued; }, 5.0));
  run.RunSeconds(2.0);
  EXPECT_EQ(ads.showCount(engine::AdFormat::Rewarded), shown + 1) << "the ad was on screen";
  EXPECT_EQ(run.engine().timeScale(), 0.0f) << "the game behind the panel stays paused";
}

}  // namespace
}  // namespace scenarios
