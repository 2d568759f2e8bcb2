/*
 * Keeps a picture of the open tasks from four task events, for Current to read on demand. Tasks
 * and steps are known by address and not owned. The handlers capture `this`, so the reader must
 * stay where it was built while connected.
 */
#include "tests/support/task_reader.h"

#include <algorithm>

#include "game/core/event_manager.h"
#include "game/core/task_assets.h"

namespace autoplay {

using Tasks = Game::EventManager::Tasks;

TaskReader::TaskReader() {
  connections_.push_back(Tasks::OnTaskActivated.Connect([this](const Game::Task& task) {
    // A repeated activation keeps the task's place in the order.
    if (std::find(active_.begin(), active_.end(), &task) == active_.end()) active_.push_back(&task);
    ++progress_;
  }));
  connections_.push_back(Tasks::OnTaskCompleted.Connect([this](const Game::Task& task) {
    std::erase(active_, &task);
    // A task comes back on a later day with every step open again.
    std::erase_if(finished_, [&](const auto& done) { return done.first == &task; });
    ++progress_;
  }));
  connections_.push_back(Tasks::OnTaskStepCompleted.Connect([this](const Game::Task& task, const Game::TaskData& step) {
    finished_.insert({&task, &step});
    ++progress_;
  }));
  connections_.push_back(Tasks::OnTaskStepReset.Connect([this](const Game::Task& task, const Game::TaskData& step) {
    // A reopened step leaves progress_ unchanged.
    finished_.erase({&task, &step});
  }));
}

std::optional<Goal> TaskReader::Current() const {
  for (const Game::Task* task : active_) {
    int index = 0;
    for (const Game::TaskData* step : task->taskData) {
      // Counted before the null check, so an empty slot still takes a number.
      ++index;
      if (step && !Done(*task, *step)) return Goal{task, step, index};
    }
  }
  return std::nullopt;
}

}  // namespace autoplay
