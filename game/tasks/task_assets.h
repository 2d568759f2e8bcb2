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
// The assets are shared and live as long as the database. Two pieces of play
// state live inside them (the finished flag of each step, the step counter of
// each task); they are cleared when a task completes, so a fresh scene starts
// with clean assets. The database hands out `const` assets: that play state is
// `mutable`, and the step logic is `const` for that reason.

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

  // Play state
  bool IsFinished() const { return isFinished; }

  // Resolved names (set by ValidateTaskAssets)
  mutable ItemType interactionItem{};
  mutable InteractionTarget interactionTarget{};
  mutable bool isFinished = false;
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
  bool IsTaskComplete() const;                 // every step finished (true without steps)
  int CurrentTaskStep() const { return currentTaskStep_; }
  void SetCurrentTaskStep(int value) const { currentTaskStep_ = value; }
  bool IsSkipped() const { return skipped_; }  // rejected by ValidateTaskAssets
  const std::string& id() const { return id_; }

  // Step logic (the host owns the delayed completion; see TaskCompletionHost)
  void Complete(TaskCompletionHost& host) const;  // schedules completion 1 s later when complete
  void CompleteTaskStep(TaskCompletionHost& host, const TaskData& step) const;
  bool CheckTaskPickStep(TaskCompletionHost& host, ItemType item) const;
  bool CheckTaskInteractionStep(TaskCompletionHost& host, ItemType item, InteractionTarget target) const;
  void CheckTaskStepDropReset(ItemType item) const;
  void ResetPreviousWaypoints() const;
  void ResetTaskStep(const TaskData& step) const;
  void CompleteTaskForcefully(TaskCompletionHost& host) const;
  void ClearTaskDataOnCompletion() const;      // every step unfinished, counter 0

  // Set by ValidateTaskAssets
  mutable bool skipped_ = false;
  mutable std::string id_;

 private:
  Task& self() const { return const_cast<Task&>(*this); }  // the bus passes tasks by reference
  mutable int currentTaskStep_ = 0;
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
  mutable bool skipped_ = false;
};

}  // namespace Game
