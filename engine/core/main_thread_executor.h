#pragma once
// MainThreadExecutor: work handed to the main thread from any thread. Worker
// threads (the HTTP client, SDK stand-ins) post closures; the engine runs them
// at the start of each frame, so their callbacks see the game on its own thread.
// There is no global instance: the engine owns one and passes it by reference.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadExecutor {
 public:
  using Task = std::function<void()>;

  MainThreadExecutor() = default;
  MainThreadExecutor(const MainThreadExecutor&) = delete;
  MainThreadExecutor& operator=(const MainThreadExecutor&) = delete;

  // --- posting (any thread) ---
  void Post(Task task);  // queued behind everything posted before it

  // --- running (main thread) ---
  // Runs, in order, what was posted before this call; work posted while they
  // run waits for the next call. Returns how many tasks ran.
  size_t RunPending();

  // --- inspection ---
  size_t PendingCount() const;  // posted and not yet run

 private:
  mutable std::mutex mutex_;
  std::vector<Task> queue_;  // guarded by mutex_
};

}  // namespace engine
