// A child process saves a frame's worth of keys per flush and is killed at an
// arbitrary moment; the file must then hold exactly one complete frame, no
// older than the last one the child reported as flushed.

#include "engine/prefs/prefs_store.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

using testing::TempDir;

constexpr int kBatchKeys = 20;

std::string BatchKey(int j) { return "batch." + std::to_string(j); }

// One frame's changes, all derived from the frame number so a mixed frame shows.
void WriteFrame(PrefsStore& store, std::int64_t frame) {
  store.SetInt("n", frame);
  store.SetInt("n.twice", frame * 2);
  store.SetFloat("n.quarter", static_cast<double>(frame) + 0.25);
  store.SetString("n.text", "frame-" + std::to_string(frame));
  for (int j = 0; j < kBatchKeys; ++j) store.SetInt(BatchKey(j), frame * 100 + j);
  if (frame % 2) {
    store.SetInt("odd", frame);
  } else {
    store.DeleteKey("odd");
  }
}

void ExpectCompleteFrame(const PrefsStore& store, std::int64_t frame) {
  EXPECT_EQ(store.GetInt("n.twice"), frame * 2);
  EXPECT_EQ(store.GetFloat("n.quarter"), static_cast<double>(frame) + 0.25);
  EXPECT_EQ(store.GetString("n.text"), "frame-" + std::to_string(frame));
  for (int j = 0; j < kBatchKeys; ++j) EXPECT_EQ(store.GetInt(BatchKey(j)), frame * 100 + j) << j;
  EXPECT_EQ(store.HasKey("odd"), frame % 2 == 1);
  if (frame % 2) {
    EXPECT_EQ(store.GetInt("odd"), frame);
  }
}

// Child: continue from the stored frame, flush every frame, report each flushed frame. Never returns.
[[noreturn]] void RunChild(const std::filesystem::path& file, int reportFd) {
  PrefsStore store;
  if (!store.Open(file)) _exit(2);
  for (std::int64_t frame = store.GetInt("n") + 1;; ++frame) {
    WriteFrame(store, frame);
    if (!store.Flush()) _exit(3);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
  }
}

TEST(PrefsDurability, KilledWriterLeavesTheLastFlushedFrameIntact) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  auto log = std::make_shared<CaptureSink>();
  ScopedLogSink guard(log);

  // Several kills at different points, each child continuing the same file.
  std::int64_t lastReported = 0;
  for (const int framesBeforeKill : {40, 97, 211, 13, 150}) {
    SCOPED_TRACE(framesBeforeKill);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunChild(file, fds[1]);
    }
    close(fds[1]);
    for (int i = 0; i < framesBeforeKill; ++i) {
      std::int64_t frame = 0;
      const ssize_t got = read(fds[0], &frame, sizeof frame);
      if (got != sizeof frame) break;  // child died; the wait below reports how
      EXPECT_GT(frame, lastReported);
      lastReported = frame;
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child stopped on its own, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    const std::int64_t stored = store.GetInt("n");
    EXPECT_GE(stored, lastReported);
    ExpectCompleteFrame(store, stored);
    lastReported = stored;  // the next child starts after what is on disk
  }
  EXPECT_FALSE(log->Contains(LogLevel::Error, ""));
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db.corrupt-1"));
}

}  // namespace
}  // namespace engine
