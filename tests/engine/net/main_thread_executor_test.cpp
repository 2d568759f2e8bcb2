/*
 * Checks the queue that carries work to the thread calling RunPending. Post only stores a task;
 * RunPending runs what was waiting when it started and returns how many tasks that was. The tests
 * cover order, posting from inside a task and posting from several threads at once.
 */
#include "engine/core/main_thread_executor.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(MainThreadExecutor, RunsPostedTasksInPostingOrder) {
  MainThreadExecutor executor;
  std::vector<int> ran;
  for (int i = 0; i < 5; ++i) executor.Post([&ran, i] { ran.push_back(i); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(executor.RunPending(), 5u);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(executor.RunPending(), 0u);
}

TEST(MainThreadExecutor, WorkPostedWhileRunningWaitsForTheNextRun) {
  MainThreadExecutor executor;
  std::vector<std::string> ran;
  executor.Post([&] {
    ran.push_back("first");
    executor.Post([&] { ran.push_back("posted during run"); });
  });
  executor.Post([&] { ran.push_back("second"); });

  // The nested task is not part of this batch, so a task that posts itself again cannot keep a
  // single run going forever.
  EXPECT_EQ(executor.RunPending(), 2u);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(executor.PendingCount(), 1u);

  EXPECT_EQ(executor.RunPending(), 1u);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted during run"}));
}

TEST(MainThreadExecutor, TasksPostedFromOtherThreadsRunOnTheCallerInEachPostersOrder) {
  MainThreadExecutor executor;
  constexpr int kThreads = 4;
  constexpr int kTasksEach = 200;
  std::vector<std::vector<int>> seen(kThreads);  // touched only by the tasks, on this thread
  std::vector<std::thread::id> runners;
  {
    // Each jthread joins when the vector is destroyed, so closing this scope guarantees that all 4
    // x 200 = 800 tasks are queued before RunPending is called.
    std::vector<std::jthread> posters;
    for (int t = 0; t < kThreads; ++t) {
      posters.emplace_back([&, t] {
        for (int i = 0; i < kTasksEach; ++i) {
          executor.Post([&, t, i] {
            seen[t].push_back(i);
            runners.push_back(std::this_thread::get_id());
          });
        }
      });
    }
  }
  EXPECT_EQ(executor.RunPending(), static_cast<size_t>(kThreads * kTasksEach));
  std::vector<int> expected(kTasksEach);
  for (int i = 0; i < kTasksEach; ++i) expected[i] = i;
  // Order is checked per poster only; how the posters interleave is up to the scheduler.
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], expected) << "poster " << t;
  for (const std::thread::id runner : runners) ASSERT_EQ(runner, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine
