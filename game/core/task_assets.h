#pragma once
// The days and tasks of the game as data assets (data/assets/**.json):
//
//   {"type": "TaskData", "id": "pick_bottle", "fields": {"taskString": "Pick up the bottle",
//       "taskType": "PickUp", "interactionItem": "MilkBottle"}}
//   {"type": "Task", "id": "feed_baby", "fields": {"taskTitle": "Feed the baby",
//       "taskData": ["pick_bottle", "use_bottle"]}}
//   {"type": "DayData", "id": "day1", "fields": {"dayNumber": 1, "tasks": ["feed_baby"]}}
//
// The item and target of a step are read as names and resolved by
// ValidateTaskAssets (task_types.h), so one bad step skips its task instead of
// failing the whole data load.
//
// The model lives in the core, as the bus carries it (EventManager::Tasks) and
// the items and characters read its steps; its Describe functions and step
// logic are the task engine's (game/tasks/task_assets.cpp), and the modules
// below game_tasks use the inline accessors only.
//
// The assets are shared, live as long as the database and never change once
// the load and its check are done. The play state of a run (the finished flag
// of each step, the step counter of each task) is the run's own: it lives in
// the scene's TaskCompletionHost, which every step call takes, so a reloaded
// scene or a second run starts from the authored values.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class TaskCompletionHost;

// --- Where and how a character performs a task.
class AIData {
 public:
  engine::Vec3 taskPosition{};
  engine::Vec3 taskRotation{};      // Euler degrees
  std::string onTaskIdleAnimName;   // animator state while waiting for the player
  std::string onItemUseAnimName;    // animator state when the item is used on the character
  std::string reactionSound;        // clip name; may be empty

  static void Describe(engine::FieldSet<AIData>& f);
};

// --- One character a task involves.
struct TaskAi {
  TaskCharacter character{};
  const AIData* aiData = nullptr;

  static void Describe(engine::FieldSet<TaskAi>& f);
};

// --- One step of a task.
class TaskData {
 public:
  // Authored fields
  std::vector<const TaskData*> previousSteps;  // earlier steps this one implies (no loops)
  std::string taskString = "Do This";
  TaskType taskType = TaskType::PickUp;
  std::string interactionItemName;             // field "interactionItem": an ItemType name
  std::string interactionTargetName;           // field "interactionTarget": an InteractionTarget name
  std::string completionSound;                 // clip name; may be empty
  const AIData* aiData = nullptr;

  static void Describe(engine::FieldSet<TaskData>& f);

  // Read-only view
  const AIData* GetAIData() const { return aiData; }
  bool TaskInvolvesAI() const { return aiData != nullptr; }
  const std::string& GetTaskString() const { return taskString; }
  TaskType GetTaskType() const { return taskType; }
  ItemType GetItemType() const { return interactionItem; }
  InteractionTarget GetInteractionTarget() const { return interactionTarget; }

  // Play state of the run
  bool IsFinished(const TaskCompletionHost& run) const;

  // Resolved names (set by ValidateTaskAssets)
  ItemType interactionItem{};
  InteractionTarget interactionTarget{};
};

// --- One task of a day, with its step logic.
class Task {
 public:
  // Authored fields
  std::string taskClass;
  std::string taskTitle;
  TaskMiniGameType taskMiniGameType{};
  std::vector<TaskAi> taskCharacters;
  bool canAutoQueue = true;
  std::vector<const TaskData*> taskData;       // steps in display order; the last is the last step
  Expression startExpression = Expression::Smile;
  Expression finishExpression = Expression::None;
  ParticleType onTaskCompleteParticle = ParticleType::None;

  static void Describe(engine::FieldSet<Task>& f);

  // Queries
  std::vector<TaskCharacter> GetAllCharactersInvolved() const;
  bool HasStepAt(InteractionTarget target) const {  // any step, of any kind, at `target`
    for (const TaskData* step : taskData)
      if (step && step->interactionTarget == target) return true;
    return false;
  }
  bool IsSkipped() const { return skipped_; }  // rejected by ValidateTaskAssets
  const std::string& id() const { return id_; }

  // Play state of the run (kept by the host)
  bool IsTaskComplete(const TaskCompletionHost& run) const;  // every step finished (true without steps)
  int CurrentTaskStep(const TaskCompletionHost& run) const;
  void SetCurrentTaskStep(TaskCompletionHost& run, int value) const;

  // Step logic (the host owns the delayed completion and the play state; see TaskCompletionHost)
  void Complete(TaskCompletionHost& host) const;  // schedules completion 1 s later when complete
  void CompleteTaskStep(TaskCompletionHost& host, const TaskData& step) const;
  bool CheckTaskPickStep(TaskCompletionHost& host, ItemType item) const;
  bool CheckTaskInteractionStep(TaskCompletionHost& host, ItemType item, InteractionTarget target) const;
  // Talk and move-to steps: the player talked to `target` (a use with an empty hand) or walked into its
  // place. They are the task's story beats, so each waits for every step before it; see CheckTaskStepAt.
  bool CheckTaskTalkStep(TaskCompletionHost& host, InteractionTarget target) const {
    return CheckTaskStepAt(host, TaskType::Talk, target);
  }
  bool CheckTaskMoveToStep(TaskCompletionHost& host, InteractionTarget target) const {
    return CheckTaskStepAt(host, TaskType::MoveTo, target);
  }
  bool CheckTaskStepAt(TaskCompletionHost& host, TaskType kind, InteractionTarget target) const;
  void CheckTaskStepDropReset(TaskCompletionHost& host, ItemType item) const;
  void ResetPreviousWaypoints() const;
  void ResetTaskStep(TaskCompletionHost& host, const TaskData& step) const;
  void CompleteTaskForcefully(TaskCompletionHost& host) const;
  void ClearTaskDataOnCompletion(TaskCompletionHost& host) const;  // every step unfinished, counter 0

  // Set by ValidateTaskAssets
  bool skipped_ = false;
  std::string id_;
};

// --- One day: its tasks in queue order.
class DayData {
 public:
  int dayNumber = 1;
  std::string dayName = "Day 1";
  int nextTaskDelay = 10;
  int maximumActiveTasks = 2;
  std::string objective;
  std::vector<const Task*> tasks;              // skipped tasks are removed by ValidateTaskAssets
  CutScenes::CutScene finishScene = CutScenes::CutScene::None;

  static void Describe(engine::FieldSet<DayData>& f);

  bool IsSkipped() const { return skipped_; }  // rejected by ValidateTaskAssets (no tasks)
  bool skipped_ = false;
};

}  // namespace Game
