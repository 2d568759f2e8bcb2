// The services of the shipped scenes in play: the aggressive-ad pacing that the
// pause panel's resume and the task engine ask, and the low-memory handler that
// the performance components hear.

#include <gtest/gtest.h>

#include <string>

#include "engine/services/ads_stand_in.h"
#include "engine/world/application.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/culling.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"
#include "game/sdk/orv_core_sdk.h"
#include "tests/support/temp_dir.h"

#include "scenario_support.h"

namespace scenarios {
namespace {

using engine::testing::TempDir;

constexpr int kGameplay = 3;

// Pacing on, an extra interstitial every 3 counted seconds (the first launch too).
std::filesystem::path PacingServices(const TempDir& dir) {
  dir.Write("services.json", R"({"remote": {"canShwAgg": "1", "aggAdTimer": "3", "FLaggAdTimer": "3"}})");
  return dir / "services.json";
}

// A machine with this much system memory.
engine::ApplicationSettings Device(int memoryMb) {
  engine::ApplicationSettings device;
  device.systemMemoryMb = memoryMb;
  return device;
}

bool Has(const std::vector<std::string>& events, std::string_view event) { return IndexOf(events, event) >= 0; }

TEST(Services, AfterTheIntervalThePausePanelsResumeShowsItsInterstitial) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  MarkOnboardingDone(profile.path());  // a first launch, straight into the day: the seconds count from the start
  GameRun run(profile.path(), PacingServices(files), "16 press PauseButton\n17 press pauseResume\n");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 18.0; }));
  EXPECT_TRUE(run.log().Contains("Orv >> current Time ")) << "the resume asked the pacing";
  EXPECT_TRUE(Has(AnalyticsEvents(profile.path(), "ad"), "Show:Interstitial:GoogleMobileAds:PausePanelResume"));
  EXPECT_EQ(run.engine().timeScale(), 1.0f) << "play resumes after the ad";
}

TEST(Services, WithoutTheIntervalTheResumeShowsNoAd) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());
  GameRun run(profile.path(), {}, "16 press PauseButton\n17 press pauseResume\n");  // pacing off
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 18.0; }));
  EXPECT_TRUE(run.log().Contains("Orv >> current Time Since Start 0 adsTimer for firstLaunch Agrressive 180"));
  for (const std::string& event : AnalyticsEvents(profile.path(), "ad"))
    EXPECT_EQ(event.find("PausePanelResume"), std::string::npos) << event;
  EXPECT_EQ(run.engine().timeScale(), 1.0f);
}

TEST(Services, ACompletedTaskBringsTheTaskCompletionInterstitialOnceTheIntervalIsCounted) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  GameRun run(profile.path(), PacingServices(files), Script("day1.txt"));  // the onboarding ends at about 19.5 s
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 30.0; }));  // the coffee's task: 3 s at the machine
  EXPECT_TRUE(Has(AnalyticsEvents(profile.path(), "ad"), "Show:Interstitial:GoogleMobileAds:TaskCompletion"));
}

TEST(Services, ALowMemoryDeviceRunsTheLowMemorySetUpInGameplay) {
  TempDir profile{"house-profile"};
  GameRun run(profile.path(), {}, {}, Device(1536));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  EXPECT_EQ(engine::ApplicationInfo::Of(run.engine()).qualityLevel(), 0) << "classed as weak in the boot scene";
  ASSERT_TRUE(run.RunUntil([&] { return run.log().Contains("Orv >> Setting Low Memory Settings"); }, 3.0))
      << "the memory manager asks 2 s after its first frame";
  EXPECT_FALSE(Game::UserPrefs::isHaptics()) << "the quality hook turns haptics off";
}

TEST(Services, AMemoryPressureNoticeInPlayReachesTheMemoryManager) {
  TempDir profile{"house-profile"};
  GameRun run(profile.path(), {}, {}, Device(4096));
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  run.RunSeconds(3.0);
  EXPECT_FALSE(run.log().Contains("Orv >> Setting Low Memory Settings"));
  EXPECT_EQ(Game::ServiceLinks::IsLowMemory.Ask(), std::optional<bool>(false));
  EXPECT_TRUE(Game::UserPrefs::isHaptics());

  engine::ApplicationInfo::Of(run.engine()).RaiseLowMemory();
  EXPECT_TRUE(run.log().Contains("Low Memory Called"));
  EXPECT_TRUE(run.log().Contains("Orv >> Setting Low Memory Settings"));
  EXPECT_EQ(Game::ServiceLinks::IsLowMemory.Ask(), std::optional<bool>(true));
  run.RunSeconds(2.0);  // the square banner and the fallback interstitial are released on the way
  EXPECT_EQ(run.scene(), kGameplay);
}

// Inside the consent region the platform's form holds the boot scene until the player answers it.
TEST(Services, TheConsentFormHoldsTheBootUntilThePlayerAnswersIt) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  files.Write("services.json", R"({"consent": {"region": "inside", "answer": "player"}})");
  GameRun run(profile.path(), files / "services.json", "20 press ConsentDecline\n");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 19.5; }));
  EXPECT_EQ(run.scene(), 0) << "no time-out while the form is up";
  EXPECT_TRUE(run.log().Contains("ShowConsentForm, isUpdateConsent:False"));
  ASSERT_TRUE(run.RunUntilScene(1));
  EXPECT_GT(run.now(), 27.0) << "the start-up's 7.5 s count from the answer";
  EXPECT_FALSE(OrvCoreSDK::HasGDPRConsent());
  EXPECT_TRUE(OrvCoreSDK::IsGDPRArea());
  EXPECT_FALSE(OrvCoreSDK::IsTrackingAllowed());
  EXPECT_EQ(run.engine().Find("ConsentForm"), nullptr) << "the form is gone";
}

// The settings panel's consent button re-opens the platform's privacy-options form; the player's new
// answer reaches the ads and the analytics consent mode at once.
TEST(Services, ThePrivacyOptionsFormOfTheSettingsPanelPushesTheNewAnswer) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  MarkLaunchedBefore(profile.path());  // the splash goes to the menu
  files.Write("services.json", R"({"consent": {"region": "inside", "answer": "player"}})");
  GameRun run(profile.path(), files / "services.json",
              "1 press ConsentAccept\n25 press settingsBtn\n26 press setConsent\n27 press ConsentDecline\n");
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 24.5; }));
  ASSERT_EQ(run.scene(), 2) << "the menu";
  EXPECT_TRUE(OrvCoreSDK::HasGDPRConsent());
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 27.5; }));
  EXPECT_TRUE(run.log().Contains("ShowConsentForm, isUpdateConsent:True"));
  EXPECT_FALSE(OrvCoreSDK::HasGDPRConsent());
  EXPECT_EQ(run.engine().GetSystem<engine::AdsStandIn>()->consentUpdates().back(),
            (engine::AdsStandIn::ConsentState{false, false}));
  const std::vector<std::string> consent = AnalyticsEvents(profile.path(), "consent");
  EXPECT_EQ(consent, (std::vector<std::string>{"ConsentMode", "ConsentMode"})) << "at the start and after the form";
}

// A small phone that the services file scripts: weak from the start, and its memory-pressure
// notice sheds the banner (remote "orvcShwLowMem").
TEST(Services, AScriptedSmallDeviceIsLowMemoryAndItsMemoryPressureShedsTheBanner) {
  TempDir profile{"house-profile"};
  TempDir files{"house-files"};
  files.Write("services.json",
              R"({"device": {"memoryMb": 1536, "lowMemoryAt": [20]}, "remote": {"orvcShwLowMem": "1"}})");
  GameRun run(profile.path(), files / "services.json");
  ASSERT_TRUE(run.ok());
  EXPECT_EQ(engine::ApplicationInfo::Of(run.engine()).systemMemorySize(), 1536);
  EXPECT_EQ(Game::ServiceLinks::IsLowMemory.Ask(), std::optional<bool>(true)) << "1536 MB is under 1912.5 MB";
  ASSERT_TRUE(run.RunUntil([&] { return run.now() >= 19.9; }));
  EXPECT_EQ(engine::ApplicationInfo::Of(run.engine()).qualityLevel(), 0);
  ASSERT_NE(OrvCoreSDK::coreSettings(), nullptr);
  EXPECT_TRUE(OrvCoreSDK::coreSettings()->isBannerAdActive);
  EXPECT_FALSE(run.log().Contains("Low Memory Called"));

  run.RunSeconds(0.2);
  EXPECT_TRUE(run.log().Contains("Low Memory Called"));
  EXPECT_FALSE(OrvCoreSDK::coreSettings()->isBannerAdActive) << "the ads layer shed its banner";
  EXPECT_FALSE(run.engine().GetSystem<engine::AdsStandIn>()->IsVisible(engine::AdFormat::Banner));
  EXPECT_EQ(engine::ApplicationInfo::Of(run.engine()).targetFrameRate(), 30);
}

// The house's culling: the player's camera gets its per-layer distances on the first frame (the house's own
// layers reach across it, every other layer the default), and the stairs are drawn only within 30 units.
TEST(Services, TheHouseCullsByLayerAndTheStairsByDistance) {
  TempDir profile{"house-profile"};
  MarkOnboardingDone(profile.path());
  GameRun run(profile.path());
  ASSERT_TRUE(run.ok());
  ASSERT_TRUE(run.RunUntilScene(kGameplay));
  run.RunSeconds(1.0);
  auto* layers = run.engine().FindObjectOfType<Game::LayerCulling>();
  ASSERT_NE(layers, nullptr);
  const engine::Camera* camera = layers->mainCamera.get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().name(), "FirstPersonCamera");
  EXPECT_TRUE(camera->layerCullSpherical);
  EXPECT_EQ(camera->layerCullDistances[0], 70.0f) << "Default";
  EXPECT_EQ(camera->layerCullDistances[8], 70.0f) << "Interactable";
  EXPECT_EQ(camera->layerCullDistances[9], Game::LayerCulling::kDefaultDistance) << "Player";

  auto* stairs = run.engine().FindObjectOfType<Game::CameraDistanceCulling>();
  ASSERT_NE(stairs, nullptr);
  ASSERT_EQ(stairs->meshRenderers.size(), 10u) << "eight steps, the landing and the rail";
  engine::Transform& player = camera->gameObject().transform().root();
  const engine::Vec3 step = stairs->meshRenderers[0]->gameObject().transform().position();
  player.SetPosition({step.x + 40.0f, 0.0f, step.z});
  run.RunSeconds(0.1);
  EXPECT_FALSE(stairs->meshRenderers[0]->enabled()) << "beyond 30 units";
  player.SetPosition({step.x + 5.0f, 0.0f, step.z});
  run.RunSeconds(0.1);
  EXPECT_TRUE(stairs->meshRenderers[0]->enabled());
}

}  // namespace
}  // namespace scenarios
