// The connectivity check: the panel opens when the network is gone and the
// check is required, a retry closes it once the network is back, and neither
// the check nor game time stays stuck when the panel goes another way.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/ui/internet_connectivity_detector.h"
#include "tests/game/ui/hud/hud_test_scene.h"

namespace Game::testing {
namespace {

class Connectivity : public HudShellScene {
 protected:
  void SetUp() override {
    HudShellScene::SetUp();
    detector = &engine().CreateObject("InternetConnectivityDetector").AddComponent<InternetConnectivityDetector>();
  }
  // The base class goes first: the static Instance can be expected empty only after the engine and
  // its objects are gone.
  void TearDown() override {
    HudShellScene::TearDown();
    EXPECT_FALSE(InternetConnectivityDetector::Instance) << "the detector goes with the engine";
  }

  // Overrides what the engine reports, so the result does not depend on the network of the machine
  // that runs the tests.
  void SetNetwork(bool up) {
    NetworkReachabilitySystem::Of(engine()).reachability().SetOverride(
        up ? engine::NetworkReachability::ReachableViaLocalArea : engine::NetworkReachability::NotReachable);
  }
  // Seconds are counted in tick events here, not on the clock: ten game seconds are ten raises and
  // twenty frames.
  void TickGameSeconds(int n) {
    for (int i = 0; i < n; ++i) {
      EventManager::Timer::OnTickGameTime.Raise();
      engine().RunFrames(2);
    }
  }
  // Searches again on each call and gives null when no panel is there, so a test holds no pointer
  // to a panel that has closed.
  UI_InternetConnectivity* Panel() const {
    return safeOverlay->GetComponentInChildren<UI_InternetConnectivity>();
  }
  // A failed ASSERT leaves this helper but not the test that called it. The wait after the press
  // has to work at time scale 0, because the open panel has stopped game time.
  void Retry() {
    ASSERT_TRUE(Panel());
    Panel()->tryAgainButton->Press();
    RunSeconds(2.1);
  }

  InternetConnectivityDetector* detector = nullptr;
};

TEST_F(Connectivity, OfflineOpensThePanelOnTheOverlayAtTheTenthSecondAndPauses) {
  SetNetwork(false);
  TickGameSeconds(9);
  EXPECT_EQ(Panel(), nullptr);
  TickGameSeconds(1);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(detector->isInternetPopupOpen());
  EXPECT_EQ(engine().timeScale(), 0.0f);
  EXPECT_EQ(UIManager::OpenPanelCount(), 1);

  Retry();  // still offline
  EXPECT_NE(Panel(), nullptr);
  EXPECT_EQ(engine().timeScale(), 0.0f);

  SetNetwork(true);
  Retry();
  engine().RunFrames(1);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_FALSE(detector->isInternetPopupOpen());
  EXPECT_EQ(UIManager::OpenPanelCount(), 0);
  EXPECT_EQ(engine().timeScale(), 1.0f);
}

TEST_F(Connectivity, OnlineOrNotRequiredNeverOpensThePanel) {
  struct Case {
    bool networkUp;
    const char* internetReq;
  };
  for (Case c : {Case{true, "1"}, Case{false, "0"}}) {
    SCOPED_TRACE(c.internetReq);
    SetNetwork(c.networkUp);
    detector->ApplyInternetReq(c.internetReq);
    // Twenty-five ticks pass the tenth and the twentieth, so a panel that came up only on a second
    // round would be seen too.
    TickGameSeconds(25);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(engine().timeScale(), 1.0f);
  }
}

TEST_F(Connectivity, InternetReqTakesOnlyZeroOrOne) {
  struct Case {
    const char* text;
    bool required;
  };
  for (Case c : {Case{"0", false}, Case{"1", true}, Case{"2", true}, Case{"abc", true}, Case{"1.0", true},
                 Case{"NaN", true}, Case{"-1", true}}) {
    SCOPED_TRACE(c.text);
    // Starting from true makes a refused text visible as no change: "2", "abc" and "1.0" leave the
    // flag alone, and "0" is the one text here that clears it.
    InternetConnectivityDetector::internetRequired = true;
    detector->ApplyInternetReq(c.text);
    EXPECT_EQ(InternetConnectivityDetector::internetRequired, c.required);
  }
}

TEST_F(Connectivity, AnOpenPanelHoldsTheCheckBackUntilItCloses) {
  SetNetwork(false);
  UIManager::CountOpenedPanel();
  TickGameSeconds(15);
  EXPECT_EQ(Panel(), nullptr);
  UIManager::CountClosedPanel();
  // The held-back check does not start a new count of ten: after fifteen ticks with a panel
  // counted, the first tick without one opens the panel.
  TickGameSeconds(1);
  EXPECT_NE(Panel(), nullptr);
  // Destroying the panel counts it down, which the base scene's check for a zero count at engine
  // end relies on.
  engine().Destroy(Panel()->gameObject());
  engine().RunFrames(1);
}

TEST_F(Connectivity, AlreadyPausedGameStaysPausedAfterTheRetry) {
  SetNetwork(false);
  engine().SetTimeScale(0.0f);
  // Called directly, so no ticks are needed. The time scale is already 0 at this point, and that
  // is what the detector remembers to leave the game paused after the panel closes.
  detector->CheckInternet();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(detector->wasGameAlreadyPaused());
  SetNetwork(true);
  Retry();
  engine().RunFrames(1);
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(engine().timeScale(), 0.0f);
  EXPECT_FALSE(detector->isInternetPopupOpen());
}

TEST_F(Connectivity, APanelDestroyedOrDisabledWithoutRetryFreesTheCheckAndTime) {
  // Both rounds share one detector, so the second can open its panel only if the first round left
  // the check free.
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "disabled");
    SetNetwork(false);
    detector->CheckInternet();
    engine().RunFrames(1);
    UI_InternetConnectivity* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(engine().timeScale(), 0.0f);
    if (destroy) {
      engine().Destroy(panel->gameObject());
    } else {
      panel->gameObject().SetActive(false);
    }
    engine().RunFrames(1);
    EXPECT_FALSE(detector->isInternetPopupOpen());
    EXPECT_EQ(UIManager::OpenPanelCount(), 0);
    EXPECT_EQ(engine().timeScale(), 1.0f);
    // A disabled panel still exists under the overlay. It is removed so that the search after the
    // next ten ticks finds a new one.
    if (!destroy) {
      engine().Destroy(panel->gameObject());
      engine().RunFrames(1);
    }
  }
  // The check runs again: a new panel opens ten game seconds later.
  TickGameSeconds(10);
  EXPECT_NE(Panel(), nullptr);
  engine().Destroy(Panel()->gameObject());
  engine().RunFrames(1);
}

TEST_F(Connectivity, NoPanelBuiltUndoesTheDetectorsOwnPause) {
  auto& requests = engine().CreateObject("Requests").AddComponent<PanelRequests>();
  // The request is answered with null, so the detector has no panel whose closing could resume the
  // game and must raise the resume itself.
  requests.build = false;
  SetNetwork(false);
  detector->CheckInternet();
  EXPECT_EQ(requests.requests.size(), 1u);
  EXPECT_FALSE(detector->isInternetPopupOpen());
  EXPECT_EQ(engine().timeScale(), 1.0f);
  EXPECT_EQ(requests.resumes, 1);
}

TEST_F(Connectivity, ALaterDetectorGivesWayToTheFirst) {
  engine::GameObject& second = engine().CreateObject("Second");
  second.AddComponent<InternetConnectivityDetector>();
  engine().RunFrames(1);
  EXPECT_EQ(InternetConnectivityDetector::Instance.get(), detector);
  // The whole object goes, not just the extra component.
  EXPECT_EQ(engine().Find("Second"), nullptr);
}

}  // namespace
}  // namespace Game::testing
