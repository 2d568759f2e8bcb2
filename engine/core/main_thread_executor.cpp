#include "engine/core/main_thread_executor.h"

#include <utility>

namespace engine {

void MainThreadExecutor::Post(Task task) {
  if (!task) return;
  const std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
}

size_t MainThreadExecutor::RunPending() {
  // Take the batch out under the lock and run it without: a task may post
  // again (that lands in the fresh queue, for the next frame) or take long.
  std::vector<Task> batch;
  {
    const std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (Task& task : batch) task();
  return batch.size();
}

size_t MainThreadExecutor::PendingCount() const {
  const std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
