/*
 * Checks how RemoteConfigSource passes values from its simulated server to the game. Fetch only
 * starts a request; the values become readable and the listeners are called while a later frame
 * runs. Until then GetValue returns the caller's fallback or the values of the fetch before.
 */
#include "engine/services/remote_config_source.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

class RemoteConfigSourceTest : public ::testing::Test {
 protected:
  // The server starts with the single key popupInterval at "120". The tests pass "90" as fallback,
  // so the result shows which of the two was used.
  RemoteConfigSource& AddSource(double fetchSeconds) {
    return engine_.AddSystem<RemoteConfigSource>(RemoteConfigSource::Values{{"popupInterval", "120"}}, fetchSeconds);
  }
  Engine engine_;
};

TEST_F(RemoteConfigSourceTest, AFetchDeliversOnALaterFrameAndTellsTheListeners) {
  RemoteConfigSource& remote = AddSource(0.0);
  std::vector<std::string> seen;
  Connection listener = remote.valuesUpdated().Connect([&] { seen.push_back(remote.GetValue("popupInterval", "90")); });

  EXPECT_EQ(remote.GetValue("popupInterval", "90"), "90");  // nothing fetched yet
  remote.Fetch();
  EXPECT_FALSE(remote.isReady());
  EXPECT_TRUE(seen.empty());

  engine_.RunFrames(1);
  EXPECT_TRUE(remote.isReady());
  EXPECT_EQ(seen, std::vector<std::string>{"120"});
  // A key the server doesn't have still gives the fallback after a fetch.
  EXPECT_EQ(remote.GetValue("unknown", "7"), "7");
}

TEST_F(RemoteConfigSourceTest, AFetchFromAListenerCompletesOnTheFrameAfter) {
  RemoteConfigSource& remote = AddSource(0.0);
  int updates = 0;
  Connection listener = remote.valuesUpdated().Connect([&] {
    // Fetches again on the first update only; without the condition each update would start
    // another. The second result must wait for the next frame, not arrive inside the same update.
    if (++updates == 1) remote.Fetch();
  });
  remote.Fetch();
  engine_.RunFrames(1);
  EXPECT_EQ(updates, 1);
  engine_.RunFrames(1);
  EXPECT_EQ(updates, 2);
}

TEST_F(RemoteConfigSourceTest, TheFetchTakesItsLatencyInRealTime) {
  RemoteConfigSource& remote = AddSource(0.5);
  engine_.SetTimeScale(0.0f);  // real time runs on while the game is paused
  remote.Fetch();
  // 27 frames at 60 a second, short of the 0.5 s latency; the 0.1 s below takes it past.
  engine_.RunSeconds(0.45);
  EXPECT_FALSE(remote.isReady());
  engine_.RunSeconds(0.1);
  EXPECT_TRUE(remote.isReady());
}

TEST_F(RemoteConfigSourceTest, ARemovedListenerIsNotCalledEvenWithinTheSameUpdate) {
  RemoteConfigSource& remote = AddSource(0.0);
  int second = 0;
  // Declared ahead of the first listener, whose callback resets it. That callback runs first and
  // removes the second listener while the signal is still going through its list.
  Connection secondListener;
  Connection first = remote.valuesUpdated().Connect([&] { secondListener.Reset(); });
  secondListener = remote.valuesUpdated().Connect([&] { ++second; });
  remote.Fetch();
  engine_.RunFrames(1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(remote.valuesUpdated().size(), 1u);
}

TEST_F(RemoteConfigSourceTest, ServerChangesShowFromTheNextFetch) {
  RemoteConfigSource& remote = AddSource(0.0);
  remote.Fetch();
  engine_.RunFrames(1);
  // Changes the server's side only. GetValue keeps answering "120" from the last fetch until a new
  // one has completed.
  remote.SetServerValue("popupInterval", "60");
  EXPECT_EQ(remote.GetValue("popupInterval", "90"), "120");
  remote.Fetch();
  engine_.RunFrames(1);
  EXPECT_EQ(remote.GetValue("popupInterval", "90"), "60");
}

}  // namespace
}  // namespace engine
