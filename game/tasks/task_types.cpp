/*
 * Registers the task asset types and checks the loaded assets before play uses them.
 * ValidateTaskAssets first has TaskChecker turn the item and target names of the steps into enum
 * values, then marks unusable tasks, and last removes those from the days. The order matters,
 * since each pass reads what the one before it recorded.
 */
#include "game/tasks/task_types.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/enum_table.h"
#include "engine/core/log.h"
#include "game/core/task_assets.h"
#include "game/tasks/task_completion_host.h"

namespace Game {

namespace {

// The reason a step cannot be used, or nothing.
struct StepProblem {
  const TaskData* step = nullptr;
  std::string reason;
};

// An empty name is valid and gives the enum's zero value. An unknown name returns false and leaves
// `out` as it was.
template <typename E>
bool Resolve(const std::string& name, E& out) {
  if (name.empty()) {
    out = E{};
    return true;
  }
  std::optional<E> value = engine::EnumFromName<E>(name);
  if (!value) return false;
  out = *value;
  return true;
}

class TaskChecker {
 public:
  explicit TaskChecker(engine::AssetDatabase& db) : db_(db) {}

  // Resolves names of every step; remembers the steps that name unknown values.
  void ResolveSteps() {
    for (TaskData* step : db_.AllForChecking<TaskData>()) {
      // A step gets one reason at most: when the item name is unknown, the target name is not
      // looked at.
      if (!Resolve(step->interactionItemName, step->interactionItem))
        bad_.emplace(step, fmt::format("names unknown item type '{}'", step->interactionItemName));
      else if (!Resolve(step->interactionTargetName, step->interactionTarget))
        bad_.emplace(step, fmt::format("names unknown target '{}'", step->interactionTargetName));
    }
  }

  // The first reason the task cannot be used, or nothing.
  std::optional<std::string> ProblemOf(const Task& task) const {
    for (const TaskData* step : task.taskData) {
      if (step == nullptr) return std::string("has an empty step");
      // Each step of the task starts its own chain, so two steps may share an earlier step without
      // being taken for a loop.
      std::vector<const TaskData*> path;
      if (auto problem = Walk(*step, path)) return problem;
    }
    return std::nullopt;
  }

 private:
  // Depth-first over previousSteps; `path` is the chain from the task's step.
  std::optional<std::string> Walk(const TaskData& step, std::vector<const TaskData*>& path) const {
    // Meeting a step already on the chain means a loop. With the chain A, B, C and C naming B
    // again, the text starts at B and reads "B -> C -> B".
    if (std::find(path.begin(), path.end(), &step) != path.end()) {
      std::string chain;
      auto from = std::find(path.begin(), path.end(), &step);
      for (auto it = from; it != path.end(); ++it) chain += fmt::format("{} -> ", Id(*it));
      chain += Id(&step);
      return fmt::format("previousSteps form a loop ({})", chain);
    }
    // A bad earlier step makes the whole task unusable, even if the task does not list that step
    // itself.
    if (auto it = bad_.find(&step); it != bad_.end()) return fmt::format("step '{}' {}", Id(&step), it->second);
    path.push_back(&step);
    for (const TaskData* earlier : step.previousSteps) {
      if (earlier == nullptr) continue;
      if (auto problem = Walk(*earlier, path)) return problem;
    }
    // The step leaves the chain once its branch is done, so it may be met again through another
    // branch. A found problem returns without this, as the whole search then ends.
    path.pop_back();
    return std::nullopt;
  }

  std::string Id(const TaskData* step) const { return std::string(db_.IdOf(step)); }

  engine::AssetDatabase& db_;
  std::map<const TaskData*, std::string> bad_;
};

std::string Report(std::vector<std::string>& errors, std::string line) {
  engine::LogError("{}", line);
  errors.push_back(line);
  return line;
}

}  // namespace

void RegisterTaskAssetTypes(engine::AssetDatabase& db) {
  db.RegisterType<AIData>("AIData");
  db.RegisterType<TaskData>("TaskData");
  db.RegisterType<Task>("Task");
  db.RegisterType<DayData>("DayData");
}

void RegisterTaskComponents(engine::ComponentRegistry& registry) { registry.Register<TaskCompletionHost>(); }

std::vector<std::string> ValidateTaskAssets(engine::AssetDatabase& db) {
  std::vector<std::string> errors;
  TaskChecker checker(db);
  checker.ResolveSteps();

  for (Task* task : db.AllForChecking<Task>()) {
    std::string_view id = db.IdOf(task);
    task->id_ = std::string(id);
    // Reset on each pass, so a task rejected before is judged afresh.
    task->skipped_ = false;
    if (auto problem = checker.ProblemOf(*task)) {
      task->skipped_ = true;
      Report(errors, fmt::format("{}: Task '{}': {}; task skipped", db.FileOf(typeid(Task), id), id, *problem));
    }
  }

  for (DayData* day : db.AllForChecking<DayData>()) {
    std::string_view id = db.IdOf<DayData>(day);
    // Read before the list is filtered, to tell a day that listed nothing from one whose tasks
    // were all removed.
    const bool listedNone = day->tasks.empty();
    // Changes the day asset itself, so code that walks day->tasks later meets neither null entries
    // nor skipped tasks.
    std::erase_if(day->tasks, [](const Task* task) { return task == nullptr || task->IsSkipped(); });
    day->skipped_ = day->tasks.empty();
    if (day->skipped_)
      Report(errors, fmt::format("{}: DayData '{}': {}; day skipped", db.FileOf(typeid(DayData), id), id,
                                 listedNone ? "day without tasks" : "day without usable tasks"));
  }
  return errors;
}

}  // namespace Game
