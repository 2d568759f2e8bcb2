#pragma once
// TaskReader: what the HUD's task cards know, read from the same bus events:
// the active tasks in the order they came up and which of their steps are done.

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace Game {
class Task;
class TaskData;
}  // namespace Game

namespace autoplay {

struct Goal {
  const Game::Task* task = nullptr;
  const Game::TaskData* step = nullptr;  // the first step not yet done
  int stepIndex = 0;                     // 1-based, as the analytics count
};

class TaskReader {
 public:
  TaskReader();

  // The first active task and its first open step; empty while no task is active.
  std::optional<Goal> Current() const;
  // Grows with every task and step event: the player's sign of progress.
  long progress() const { return progress_; }
  bool Done(const Game::Task& task, const Game::TaskData& step) const { return finished_.contains({&task, &step}); }

 private:
  std::vector<const Game::Task*> active_;
  std::set<std::pair<const Game::Task*, const Game::TaskData*>> finished_;
  long progress_ = 0;
  std::vector<engine::Connection> connections_;  // dropped with the reader
};

}  // namespace autoplay
