#pragma once
// TaskManager: runs the tasks of the current day. When a day starts it queues
// the day's tasks and, 1.5 s later, activates the first one; each completion
// activates the next queued task that shares no character with a task still in
// play (at most one per call, up to the day's maximumActiveTasks). It matches
// the player's pick-ups, uses and drops against the steps of the active tasks,
// pays experience for every completed task, runs the post-task advertising
// moment (an interstitial or a square banner) and, 5.5 s of game time after
// the day's last task, raises DayCompleted.
//
// The delayed completion of tasks belongs to the TaskCompletionHost of the
// same object (added when missing).
//
//   {"type": "TaskManager", "fields": {"dayManager": "Days"}}
//
// Soundness rules kept here:
//   - only an active task is completed and paid, and only once;
//   - a task already active is never added again (no double cards);
//   - a non-auto task nobody walks to (no AIAddTask listener) is activated directly;
//   - a day without tasks completes at once instead of stalling.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class DayData;
class DayManager;
class Task;
class TaskData;
class TaskCompletionHost;

class TaskManager : public engine::Component {
 public:
  HOUSE_COMPONENT(TaskManager)
  static void Describe(engine::FieldSet<TaskManager>& f);

  // Timing (seconds)
  static constexpr double kDayStartDelay = 1.5;           // game time: day start to first activation
  static constexpr double kStartLogDelay = 0.1;           // real time: activation to its start log
  static constexpr double kCompleteDayDelay = 5.5;        // game time: last task to DayCompleted
  static constexpr double kTaskCompletionAdDelay = 2.5;   // game time: completion to the interstitial
  static constexpr double kSquareBannerShowDelay = 1.5;   // real time
  static constexpr double kSquareBannerHideDelay = 3.5;   // real time
  static constexpr int kPopUpDelay = 10;                  // popups held back per step
  static constexpr std::string_view kCompleteDayCall = "CompleteDay";
  static constexpr std::string_view kTaskCompletionAdCall = "ShowTaskCompletionAd";
  static constexpr std::string_view kTaskCompletionPlacement = "TaskCompletion";

  // Scene references
  engine::Ref<DayManager> dayManager;

  // State
  const std::vector<const Task*>& activeTasks() const { return activeTasks_; }        // activation order
  const std::vector<const Task*>& inQueueTasks() const { return inQueueTasks_; }      // day order
  const std::vector<const Task*>& completedTasks() const { return completedTasks_; }
  const std::set<const Task*>& activeAndAssignedTasks() const { return activeAndAssigned_; }
  const DayData* currentDayData() const;                  // the day manager's day (or the day last started)
  int GetTaskNum(const Task& task) const;                 // 1-based place in the day's list, or -1
  std::pair<int, int> GetTasksCompleted() const;          // (completed, the day's total)

  // Flow
  void SetNextActiveTask();                               // activate or assign one queued task
  void AddTask(const Task& task);                         // make a task active (once)
  void StopTasksRoutine();                                // the pending day-start wait
  void AiNextTaskMovement();                              // send the head of the queue's character off

  // Bus handlers
  void OnPickUpTaskItem(ItemType item);
  void OnItemUseEvent(ItemType item, InteractionTarget target);
  void OnDropTaskItem(ItemType item);
  void OnPlaceReached(InteractionTarget target);
  void CompleteTask(const Task& task);
  void ActivateAITask(const Task& task);
  void CompleteTaskForceFully(const Task& task);
  void InQueueCurrentDayTasks(const DayData& day);
  void ClearCompletedTasks(const DayData& day);
  int ActiveTaskCount() const { return static_cast<int>(activeTasks_.size()); }
  const Task* GetCurrentActiveTask() const;                     // the first active task, or null
  static std::string TaskTitleOf(const Task& task);             // the HUD banner's title (HudLinks::TaskTitle)
  void LogTaskStartLog(const Task& task);
  void LogTaskCompleteLog(const Task& task);
  void OnTaskStepCompleteLog(const Task& task, const TaskData& step);
  void OnTaskStepResetLog(const Task& task, const TaskData& step);
  void AddDelayForPopups(const Task& task, const TaskData& step);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TaskCompletionHost& host();
  bool IsActive(const Task& task) const;
  bool Conflicts(const Task& task) const;                 // shares a character with a task in play
  void ShowWaypoint(const Task& task) const;
  void AreAllTasksCompleted();
  void CompleteDay();
  void ScheduleTaskCompletionAd();
  void ShowTaskCompletionAd();
  void SquareBannerOnTaskCompletion();
  void ClearScriptable();
  engine::Routine DayStartRoutine();
  void LogTaskEvent(const Task& task, std::string_view suffix) const;

  std::vector<const Task*> activeTasks_;
  std::vector<const Task*> inQueueTasks_;
  std::vector<const Task*> completedTasks_;
  std::set<const Task*> activeAndAssigned_;
  const DayData* startedDay_ = nullptr;                   // the day of the last OnDayStart
  const Task* acceptedCompletion_ = nullptr;              // the completion CompleteTask took, until logged
  engine::Ref<TaskCompletionHost> host_;
  engine::RoutineHandle taskCheckRoutine_;
};

}  // namespace Game
