// The aggressive interstitial pacing: counted real-time seconds after the
// onboarding, the remote intervals, the first-launch hold and the reset by a
// shown ad. The real-time tick is raised by hand, one call a second.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "game/sdk/aggressive_ads_manager.h"
#include "sdk_test_support.h"

namespace sdk_testing {
namespace {

using Game::EventManager;

// Answers the onboarding query as the tutorial would.
class OnboardingStandIn : public engine::Component {
 public:
  bool completed = true;
  bool IsTutorialCompleted() { return completed; }

 protected:
  void OnEnable() override {
    Listen(EventManager::TutorialOnboarding::IsTutorialCompleted, &OnboardingStandIn::IsTutorialCompleted);
  }
};

class Pacing : public SdkScene {
 protected:
  // The SDK started with these remote values, then the manager placed.
  AggressiveAdsManager& Start(std::map<std::string, std::string> remote, bool firstLaunch = false) {
    engine::ServicesSettings settings;
    for (auto& [key, value] : remote) settings.remote[key] = value;
    StartEngine(settings);
    if (!firstLaunch) MarkLaunchedBefore();
    RunUntilInitialised();
    engine::GameObject& object = engine().CreateObject("Pacing");
    onboarding_ = &object.AddComponent<OnboardingStandIn>();
    return object.AddComponent<AggressiveAdsManager>();
  }
  static void Tick(int seconds) {
    for (int i = 0; i < seconds; ++i) EventManager::Timer::OnTickRealTime.Raise();
  }
  static std::optional<bool> Ready() { return AggressiveAdsManager::IsAggressiveAdReady.Ask(); }
  OnboardingStandIn& onboarding() { return *onboarding_; }

 private:
  engine::Ref<OnboardingStandIn> onboarding_;
};

TEST_F(Pacing, ReadyOnceTheIntervalIsCountedAndAgainAfterAShownAd) {
  AggressiveAdsManager& pacing = Start({{"canShwAgg", "1"}, {"aggAdTimer", "120"}});
  EXPECT_EQ(pacing._adsTimer, 120);
  EXPECT_EQ(pacing.firstLaunchAggAdTimer, 120) << "no FLaggAdTimer: the interval just read";
  Tick(119);
  EXPECT_EQ(Ready(), std::optional<bool>(false));
  Tick(1);
  EXPECT_EQ(Ready(), std::optional<bool>(true));
  EXPECT_EQ(Ready(), std::optional<bool>(true)) << "asking changes nothing";

  EventManager::AdEvents::OnAdShown.Raise();  // any shown ad, rewarded ones too
  EXPECT_EQ(Ready(), std::optional<bool>(false));
  Tick(119);
  EXPECT_EQ(Ready(), std::optional<bool>(false));
  Tick(1);
  EXPECT_EQ(Ready(), std::optional<bool>(true));
}

TEST_F(Pacing, SecondsBeforeTheOnboardingIsCompletedDoNotCount) {
  Start({{"canShwAgg", "1"}, {"aggAdTimer", "10"}});
  onboarding().completed = false;
  Tick(30);
  EXPECT_EQ(Ready(), std::optional<bool>(false));
  onboarding().completed = true;
  Tick(9);
  EXPECT_EQ(Ready(), std::optional<bool>(false));
  Tick(1);
  EXPECT_EQ(Ready(), std::optional<bool>(true));
}

TEST_F(Pacing, TheFirstLaunchHoldsTheFirstAdLonger) {
  LogCapture log;
  Start({{"canShwAgg", "1"}, {"aggAdTimer", "120"}, {"FLaggAdTimer", "300"}}, /*firstLaunch=*/true);
  Tick(299);
  EXPECT_EQ(Ready(), std::optional<bool>(false)) << "past 120 but not past the first-launch hold";
  EXPECT_TRUE(log.sink->Contains("Orv >> current Time Since Start 299 adsTimer for firstLaunch Agrressive 300"));
  Tick(1);
  EXPECT_EQ(Ready(), std::optional<bool>(true));

  EventManager::AdEvents::OnAdShown.Raise();  // the hold is over for this run: the interval rules
  Tick(120);
  EXPECT_EQ(Ready(), std::optional<bool>(true));
  EXPECT_TRUE(log.sink->Contains("Orv >> current Time 120 adsTimer 120 can show True"));
}

struct SwitchCase {
  const char* name;
  std::map<std::string, std::string> remote;
  bool ready;  // after 1000 ticks
};

class PacingSwitch : public Pacing, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PacingSwitch, CountsOnlyWhenSwitchedOn) {
  Start(GetParam().remote);
  Tick(1000);
  EXPECT_EQ(Ready(), std::optional<bool>(GetParam().ready));
}

INSTANTIATE_TEST_SUITE_P(
    Remote, PacingSwitch,
    ::testing::Values(SwitchCase{"Absent", {}, false}, SwitchCase{"Off", {{"canShwAgg", "0"}}, false},
                      SwitchCase{"OffWithNoInterval", {{"aggAdTimer", "0"}}, true},
                      SwitchCase{"On", {{"canShwAgg", "1"}}, true},
                      // A bad interval stops the reading there: the switch stays off.
                      SwitchCase{"BadInterval", {{"aggAdTimer", "soon"}, {"canShwAgg", "1"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkScene, WithNoManagerTheQueryHasNoAnswer) {
  StartEngine();
  EXPECT_EQ(AggressiveAdsManager::IsAggressiveAdReady.Ask(), std::nullopt);
}

}  // namespace
}  // namespace sdk_testing
