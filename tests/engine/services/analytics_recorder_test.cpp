/*
 * Checks that AnalyticsRecorder turns calls for design, progression, resource, ad and custom
 * events into JSON lines in analytics.jsonl. Time comes from a clock function passed in, so the
 * tests choose the value of "t". The file is read back and compared line by line, which covers
 * flushing, appending across recorders and writes from several threads.
 */
#include "engine/services/analytics_recorder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "services_test_support.h"

namespace engine {
namespace {

using testing::ReadJsonLines;
using testing::TempDir;

TEST(AnalyticsRecorder, WritesOneFlushedLinePerEventWithItsFields) {
  TempDir dir;
  double now = 1.5;
  // The clock captures now by reference, so changing the variable moves the time stamped on later
  // events: 1.5 for the first line, 2.0 from the second on.
  AnalyticsRecorder recorder(dir.path(), [&] { return now; });
  recorder.Design("GameAnalytics", "MainMenu:Open");
  now = 2.0;
  recorder.Progression("GameAnalytics", "Start", "Gameplay", "Mom", "Day1", 1);
  recorder.Resource("GameAnalytics", "Source", "Coin", 50, "Gameplay", "TaskComplete");
  recorder.Ad("GameAnalytics", "Show", "Interstitial", "GoogleMobileAds", "TaskCompletion");
  recorder.Custom("Firebase", "orv_rev_threshold", {{"value", 0.06}, {"currency", "USD"}});

  // Read while the recorder is still open: every line is already on disk.
  const auto lines = ReadJsonLines(dir.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  // Compares the whole object, so an extra or absent key fails too. The later lines are checked
  // field by field.
  EXPECT_EQ(lines[0], nlohmann::json::parse(
                          R"({"t":1.5,"sdk":"GameAnalytics","kind":"design","event":"MainMenu:Open"})"));
  EXPECT_EQ(lines[1]["t"], 2.0);
  EXPECT_EQ(lines[1]["kind"], "progression");
  // The text parts are joined with colons. The score 1, like the resource amount 50 below, is left
  // out of the name and kept in a field of its own.
  EXPECT_EQ(lines[1]["event"], "Start:Gameplay:Mom:Day1");
  EXPECT_EQ(lines[1]["progression3"], "Day1");
  EXPECT_EQ(lines[1]["score"], 1);
  EXPECT_EQ(lines[2]["event"], "Source:Coin:Gameplay:TaskComplete");
  EXPECT_EQ(lines[2]["amount"], 50.0);
  EXPECT_EQ(lines[3]["event"], "Show:Interstitial:GoogleMobileAds:TaskCompletion");
  EXPECT_EQ(lines[3]["placement"], "TaskCompletion");
  EXPECT_EQ(lines[4]["sdk"], "Firebase");
  EXPECT_EQ(lines[4]["parameters"]["currency"], "USD");
  EXPECT_EQ(recorder.eventCount(), 5u);
}

// Each recorder is a temporary that is gone at the end of its statement, so the second one opens a
// file that already holds a line and must not truncate it.
TEST(AnalyticsRecorder, AppendsToWhatEarlierRunsWrote) {
  TempDir dir;
  { AnalyticsRecorder(dir.path(), [] { return 0.0; }).Design("GameAnalytics", "Splash"); }
  { AnalyticsRecorder(dir.path(), [] { return 0.0; }).Design("GameAnalytics", "MainMenu:Open"); }
  const auto lines = ReadJsonLines(dir.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "Splash");
  EXPECT_EQ(lines[1]["event"], "MainMenu:Open");
}

TEST(AnalyticsRecorder, LinesFromSeveralThreadsStayWhole) {
  TempDir dir;
  AnalyticsRecorder recorder(dir.path(), [] { return 0.0; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&recorder, t] {
      // t is captured by value because the loop changes it while the thread runs.
      for (int i = 0; i < 50; ++i) recorder.Design("GameAnalytics", "Thread" + std::to_string(t) + ":Event");
    });
  for (auto& thread : threads) thread.join();
  // 4 threads with 50 events each give 200 lines. Two writes running into one line would break the
  // parsing or the count.
  EXPECT_EQ(ReadJsonLines(dir.path() / "analytics.jsonl").size(), 200u);
}

// An empty path turns writing off, yet events are still counted, so callers need no special case.
TEST(AnalyticsRecorder, WithoutAFolderOnlyCounts) {
  AnalyticsRecorder recorder({});
  recorder.Design("GameAnalytics", "MainMenu:Open");
  EXPECT_FALSE(recorder.isWriting());
  EXPECT_EQ(recorder.eventCount(), 1u);
}

}  // namespace
}  // namespace engine
