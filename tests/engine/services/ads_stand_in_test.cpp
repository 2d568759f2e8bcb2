/*
 * Drives AdsStandIn through an Engine whose frames the tests step by hand, and checks which
 * reports reach the listeners and on which frame. The fixture adds the system, gives the ad
 * formats one script and one recording listener, and runs loads to completion. Load, Show and
 * Click only start something: its report comes while later frames run, so a test calls, checks
 * that nothing has arrived yet, runs frames and then compares the recorded events. Headless shows
 * end by themselves a frame after they appear, while window shows count down.
 */
#include "engine/services/ads_stand_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Records what the network reports, with the frame it arrived in.
struct Reports {
  // In order of arrival, which the tests compare too: a reward has to come before the close.
  std::vector<std::string> events;
  // Not owned. It must point at the engine now running before the first report arrives, since Note
  // reads the frame count through it.
  const Engine* engine = nullptr;

  // Joins the event and the current frame count, so an ad shown in frame 31 is recorded as
  // "shown@31".
  void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(engine->time().frameCount)); }
  AdListener Listener() {
    // The callbacks capture this object by pointer, so it has to stay at its address while a
    // listener may still be called. onPaid stays empty because paid reports come from another
    // thread and events has no lock.
    return {.onLoaded = [this] { Note("loaded"); },
            .onFailedToLoad = [this](const std::string& e) { Note("failedToLoad:" + e); },
            .onShown = [this] { Note("shown"); },
            .onFailedToShow = [this](const std::string& e) { Note("failedToShow:" + e); },
            .onRewardEarned = [this] { Note("reward"); },
            .onClosed = [this] { Note("closed"); },
            .onPaid = {},
            .onClicked = [this] { Note("clicked"); }};
  }
};

// Owns the engine and the recorder. The engine sits behind a pointer so that a test can replace it
// for a new case, or destroy it early to wait for work still running.
class AdsStandInTest : public ::testing::Test {
 protected:
  // Call once per engine: it also points the recorder at that engine. The one script goes to each
  // ad format, so a test that cares about a single format still sets the others alike.
  AdsStandIn& AddAds(bool headless, AdScript script = {}) {
    AdScripts scripts;
    scripts.fill(script);
    AdsStandIn& ads = engine_->AddSystem<AdsStandIn>(scripts, headless);
    reports_.engine = engine_.get();
    for (AdFormat format : kAdFormats) ads.SetListener(format, reports_.Listener());
    return ads;
  }
  // Loads a format and runs until it is loaded (the default latency: 0.5 s = 30 frames).
  void LoadNow(AdsStandIn& ads, AdFormat format) {
    ads.Load(format);
    // Steps one frame at a time and stops as soon as the ad is loaded. The cap of 120 frames, 2
    // seconds at 60 frames a second, makes a load that never ends fail the assertion below instead
    // of hanging.
    for (int i = 0; i < 120 && !ads.IsLoaded(format); ++i) engine_->RunFrames(1);
    ASSERT_TRUE(ads.IsLoaded(format));
    // Drops the "loaded" report, so the tests that follow compare just what the show itself
    // produces.
    reports_.events.clear();
  }
  uint64_t frame() const { return engine_->time().frameCount; }
  std::string At(const std::string& what, uint64_t f) const { return what + "@" + std::to_string(f); }

  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
  Reports reports_;
};

TEST_F(AdsStandInTest, ALoadReportsAfterItsLatency) {
  AdsStandIn& ads = AddAds(true, {.fill = true, .latency = 0.5});
  ads.Load(AdFormat::Interstitial);
  // 0.45 s is 27 frames, short of the 30 that the latency takes. The further 0.1 s below brings
  // the total to 33, so the check doesn't depend on rounding at the exact frame.
  engine_->RunSeconds(0.45);
  EXPECT_TRUE(ads.IsLoading(AdFormat::Interstitial));
  EXPECT_TRUE(reports_.events.empty());
  engine_->RunSeconds(0.1);
  EXPECT_TRUE(ads.IsLoaded(AdFormat::Interstitial));
  ASSERT_EQ(reports_.events.size(), 1u);
  // rfind with position 0 tests for a prefix, leaving the exact frame open.
  EXPECT_EQ(reports_.events[0].rfind("loaded@", 0), 0u);
}

TEST_F(AdsStandInTest, AFormatThatDoesNotFillFailsToLoad) {
  // With no latency the refusal still waits for the next frame, hence the frame number 1 below.
  AdsStandIn& ads = AddAds(true, {.fill = false, .latency = 0.0});
  ads.Load(AdFormat::Rewarded);
  engine_->RunFrames(1);
  EXPECT_EQ(reports_.events, std::vector<std::string>{At("failedToLoad:No fill", 1)});
  EXPECT_FALSE(ads.IsLoaded(AdFormat::Rewarded));
}

// Traced with a load that ends in frame 30: Show is called there, "shown@31" follows, then
// "reward@32" and "closed@32", in that order.
TEST_F(AdsStandInTest, HeadlessAFullScreenAdShowsNextFrameAndEndsTheFrameAfter) {
  struct Case {
    AdFormat format;
    bool rewarded;
    std::vector<std::string> ending;
  };
  // The interstitial has rewarded set and still expects no reward, because that setting counts
  // just for the rewarded format. The last case shows a rewarded ad that closes without granting.
  for (const Case& c : {Case{AdFormat::Interstitial, true, {"closed"}}, Case{AdFormat::Rewarded, true, {"reward", "closed"}},
                        Case{AdFormat::Rewarded, false, {"closed"}}}) {
    // A new engine for each case restarts the frame count and leaves no ad state behind. AddAds
    // must follow before any report, as the recorder still points at the old engine.
    engine_ = std::make_unique<Engine>();
    AdsStandIn& ads = AddAds(true, {.rewarded = c.rewarded});
    LoadNow(ads, c.format);
    const uint64_t shownAt = frame();
    ads.Show(c.format, "TaskCompletion");
    EXPECT_TRUE(reports_.events.empty()) << "nothing is reported within the call";
    engine_->RunFrames(2);
    std::vector<std::string> expected{At("shown", shownAt + 1)};
    for (const std::string& e : c.ending) expected.push_back(At(e, shownAt + 2));
    EXPECT_EQ(reports_.events, expected) << AdFormatName(c.format) << " rewarded=" << c.rewarded;
    EXPECT_FALSE(ads.IsFullScreenAdShowing());
    EXPECT_FALSE(ads.IsLoaded(c.format)) << "a shown ad is used up";
  }
}

TEST_F(AdsStandInTest, ShowingWithoutALoadedAdFailsOnTheNextFrame) {
  AdsStandIn& ads = AddAds(true);
  ads.Show(AdFormat::Interstitial, "NextLevel");
  EXPECT_TRUE(reports_.events.empty());
  engine_->RunFrames(1);
  EXPECT_EQ(reports_.events, std::vector<std::string>{At("failedToShow:Ad not ready", 1)});
}

TEST_F(AdsStandInTest, OnlyOneFullScreenAdIsUpAtATime) {
  AdsStandIn& ads = AddAds(true);
  LoadNow(ads, AdFormat::Interstitial);
  LoadNow(ads, AdFormat::Rewarded);
  ads.Show(AdFormat::Interstitial);
  ads.Show(AdFormat::Rewarded);
  engine_->RunFrames(1);
  // Searches the list instead of comparing it whole, since the interstitial's own "shown" report
  // can arrive in the same frame.
  EXPECT_NE(std::find(reports_.events.begin(), reports_.events.end(), At("failedToShow:Another ad is showing", frame())),
            reports_.events.end());
  EXPECT_TRUE(ads.IsLoaded(AdFormat::Rewarded)) << "the refused ad stays loaded";
}

// Outside headless mode the ad stays up for showSeconds. The countdown starts at the full 1.0 in
// the frame the ad appears and runs with the engine's frames.
TEST_F(AdsStandInTest, InTheWindowAFullScreenAdCountsDownAndClosesByItself) {
  AdsStandIn& ads = AddAds(false, {.showSeconds = 1.0});
  LoadNow(ads, AdFormat::Rewarded);
  ads.Show(AdFormat::Rewarded, "Hint");
  engine_->RunFrames(1);
  ASSERT_TRUE(ads.IsFullScreenAdShowing());
  EXPECT_EQ(ads.showingFormat(), AdFormat::Rewarded);
  EXPECT_EQ(ads.showingPlacement(), "Hint");
  EXPECT_NEAR(ads.SecondsLeft(), 1.0, 1e-6);
  engine_->RunSeconds(0.5);
  // Allows one frame of 1/60 s either way, as the countdown moves in whole frames.
  EXPECT_NEAR(ads.SecondsLeft(), 0.5, 1.0 / 60.0 + 1e-6);
  // 0.5 + 0.55 = 1.05 s, just past the one-second countdown, so the ad has closed without a call
  // to Close.
  engine_->RunSeconds(0.55);
  EXPECT_FALSE(ads.IsFullScreenAdShowing());
  EXPECT_EQ(reports_.events.size(), 3u);  // shown, reward, closed
  EXPECT_EQ(reports_.events[1].rfind("reward@", 0), 0u);
}

TEST_F(AdsStandInTest, ClosingARewardedAdBeforeItsCountdownEndsGrantsNothing) {
  AdsStandIn& ads = AddAds(false, {.showSeconds = 5.0});
  LoadNow(ads, AdFormat::Rewarded);
  ads.Show(AdFormat::Rewarded);
  // One second into a countdown of five, so the reward isn't earned yet when Close is called.
  engine_->RunSeconds(1.0);
  const uint64_t pressedAt = frame();
  ads.Close();
  engine_->RunFrames(1);
  // Close is reported on the frame after the call, like the other reports.
  EXPECT_EQ(reports_.events.back(), At("closed", pressedAt + 1));
  EXPECT_EQ(std::count_if(reports_.events.begin(), reports_.events.end(),
                          [](const std::string& e) { return e.rfind("reward@", 0) == 0; }),
            0);
  EXPECT_FALSE(ads.IsFullScreenAdShowing());
}

TEST_F(AdsStandInTest, BannersShowAndHideWithoutBeingUsedUp) {
  AdsStandIn& ads = AddAds(true);
  LoadNow(ads, AdFormat::Banner);
  ads.Show(AdFormat::Banner);
  engine_->RunFrames(1);
  EXPECT_TRUE(ads.IsVisible(AdFormat::Banner));
  // Hide takes effect within the call, with no frame run in between, and keeps the banner loaded.
  // That is why the second Show needs no new Load and brings the count to 2.
  ads.Hide(AdFormat::Banner);
  EXPECT_FALSE(ads.IsVisible(AdFormat::Banner));
  EXPECT_TRUE(ads.IsLoaded(AdFormat::Banner));
  ads.Show(AdFormat::Banner);
  engine_->RunFrames(1);
  EXPECT_EQ(ads.showCount(AdFormat::Banner), 2);
}

TEST_F(AdsStandInTest, PaidRevenueArrivesOffTheMainThread) {
  AdsStandIn& ads = AddAds(true, {.revenue = 0.02});
  std::mutex mutex;
  std::vector<std::thread::id> threads;
  std::vector<AdPaidValue> values;
  // Starts from the recording listener and adds onPaid, so the other reports are still noted.
  AdListener listener = reports_.Listener();
  listener.onPaid = [&](const AdPaidValue& value) {
    // The callback runs on another thread, so both vectors are filled under the lock.
    std::lock_guard lock(mutex);
    threads.push_back(std::this_thread::get_id());
    values.push_back(value);
  };
  ads.SetListener(AdFormat::Interstitial, listener);
  LoadNow(ads, AdFormat::Interstitial);
  ads.Show(AdFormat::Interstitial);
  engine_->RunFrames(3);
  // The vectors are read below without the lock, so this has to come first. Without it the report
  // could still be on its way, or be writing while the test reads.
  engine_.reset();  // waits for the report's thread

  ASSERT_EQ(threads.size(), 1u);
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_EQ(values[0].format, AdFormat::Interstitial);
  // Micros are millionths of the currency unit: 0.02 * 1,000,000 = 20000.
  EXPECT_EQ(values[0].valueMicros, 20000);
  EXPECT_EQ(values[0].currencyCode, "USD");
}

TEST_F(AdsStandInTest, SeededChancesDecideFillsAndBrokenShowsTheSameWayEachRun) {
  // Two stand-ins with one seed draw the same outcomes; the chances bite at about their rates.
  auto outcomes = [](uint32_t seed) {
    Engine engine;
    AdScripts scripts;
    scripts.fill({.latency = 0.0, .fillRate = 0.5, .showFailRate = 0.5});
    AdsStandIn& ads = engine.AddSystem<AdsStandIn>(scripts, true, seed);
    std::string seen;
    for (int i = 0; i < 200; ++i) {
      ads.Load(AdFormat::Interstitial);
      engine.RunFrames(1);
      if (!ads.IsLoaded(AdFormat::Interstitial)) {
        seen += 'n';
        continue;
      }
      const int shows = ads.showCount(AdFormat::Interstitial);
      ads.Show(AdFormat::Interstitial);
      // A headless show takes two frames to appear and close, so three frames end it before the
      // next round loads.
      engine.RunFrames(3);
      // The show count rises just when an ad really appears, which tells a failed show from a good
      // one.
      seen += ads.showCount(AdFormat::Interstitial) > shows ? 's' : 'f';
    }
    return seen;
  };
  const std::string first = outcomes(7);
  EXPECT_EQ(first, outcomes(7));
  EXPECT_NE(first, outcomes(8));
  const auto count = [&](char c) { return std::count(first.begin(), first.end(), c); };
  // Half of the 200 loads don't fill, about 100, and half of the other 100 fail to show, about 50.
  // The margins are wide because these are random draws.
  EXPECT_NEAR(count('n'), 100, 25);
  EXPECT_NEAR(count('f'), 50, 20);
}

TEST_F(AdsStandInTest, AnAdNamesTheAdapterThatServedItAndReportsATapOnScreen) {
  AdsStandIn& ads = AddAds(true, {.latency = 0.0});
  LoadNow(ads, AdFormat::Banner);
  EXPECT_EQ(ads.ResponseAdapter(AdFormat::Banner), ads.adapters()[0].className);
  ads.Click(AdFormat::Banner);  // not on screen yet: nothing
  ads.Show(AdFormat::Banner);
  engine_->RunFrames(1);
  // Clears the "shown" report, so the list compared below holds the tap alone. The earlier tap,
  // made before the banner was on screen, must not turn up in it either.
  reports_.events.clear();
  ads.Click(AdFormat::Banner);
  engine_->RunFrames(1);
  EXPECT_EQ(reports_.events, std::vector<std::string>{At("clicked", frame())});
  ads.Destroy(AdFormat::Banner);
  // Destroying the ad also forgets which adapter served it.
  EXPECT_EQ(ads.ResponseAdapter(AdFormat::Banner), "");
}

}  // namespace
}  // namespace engine
