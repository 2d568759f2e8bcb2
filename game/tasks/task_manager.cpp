/*
 * Moves a day's tasks from the queue to active to completed, driven by events from the bus. A day
 * start fills the queue, and SetNextActiveTask either activates a task or assigns it to a
 * character, who later activates it through ActivateAITask. Item and place events are matched
 * against the steps of the active tasks, while the step state lives in the TaskCompletionHost.
 * When that host's delayed OnTaskCompleted arrives, CompleteTask frees the slot, pays experience
 * and checks for the end of the day.
 */
#include "game/tasks/task_manager.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/ad_types.h"
#include "engine/world/waypoint_indicator.h"
#include "game/core/event_manager.h"
#include "game/core/experience_data.h"
#include "game/core/game_manager.h"
#include "game/core/task_assets.h"
#include "game/meta/panel_offers.h"
#include "game/meta/pop_up_manager.h"
#include "game/sdk/orv_analytics_manager.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/tasks/day_manager.h"
#include "game/tasks/task_completion_host.h"
#include "game/ui/ui_hud_links.h"
#include "game/ui/ui_manager.h"

namespace Game {

namespace {

bool Contains(const std::vector<const Task*>& list, const Task* task) {
  return std::find(list.begin(), list.end(), task) != list.end();
}

void Remove(std::vector<const Task*>& list, const Task* task) { std::erase(list, task); }

}  // namespace

void TaskManager::Describe(engine::FieldSet<TaskManager>& f) { f.Field("dayManager", &TaskManager::dayManager); }

// --- Lifecycle

void TaskManager::Awake() { host(); }

// Finds the host on the same object or adds one, then keeps the reference. Awake calls this, so
// the host is normally there before the first event.
TaskCompletionHost& TaskManager::host() {
  if (!host_) {
    TaskCompletionHost* found = gameObject().GetComponent<TaskCompletionHost>();
    host_ = found ? found : &gameObject().AddComponent<TaskCompletionHost>();
  }
  return *host_;
}

void TaskManager::OnEnable() {
  Listen(EventManager::Interactions::ItemAlreadyPickedEvent, &TaskManager::OnPickUpTaskItem);
  Listen(EventManager::Interactions::ItemPickUpEvent, &TaskManager::OnPickUpTaskItem);
  Listen(EventManager::Interactions::ItemUseEvent, &TaskManager::OnItemUseEvent);
  Listen(EventManager::Interactions::ItemDropEvent, &TaskManager::OnDropTaskItem);
  Listen(EventManager::Interactions::PlaceReachedEvent, &TaskManager::OnPlaceReached);
  // CompleteTask is registered before LogTaskCompleteLog on the same event, because the log reads
  // acceptedCompletion_, which CompleteTask sets.
  Listen(EventManager::Tasks::OnTaskCompleted, &TaskManager::CompleteTask);
  Listen(EventManager::Tasks::AIActivateTask, &TaskManager::ActivateAITask);
  Listen(EventManager::Tasks::CompleteTaskForcefully, &TaskManager::CompleteTaskForceFully);
  Listen(EventManager::Day::OnDayStart, &TaskManager::InQueueCurrentDayTasks);
  Listen(EventManager::Day::OnDayStart, &TaskManager::ClearCompletedTasks);
  Listen(EventManager::Tasks::GetActiveTaskCount, &TaskManager::ActiveTaskCount);
  Listen(EventManager::Tasks::OnTaskActivated, &TaskManager::LogTaskStartLog);
  Listen(EventManager::Tasks::OnTaskCompleted, &TaskManager::LogTaskCompleteLog);
  Listen(EventManager::Tasks::OnTaskStepCompleted, &TaskManager::OnTaskStepCompleteLog);
  Listen(EventManager::Tasks::OnTaskStepReset, &TaskManager::OnTaskStepResetLog);
  Listen(EventManager::Tasks::GetCurrentActiveTask, &TaskManager::GetCurrentActiveTask);
  Listen(EventManager::Tasks::OnTaskStepCompleted, &TaskManager::AddDelayForPopups);
  Listen(HudLinks::TaskTitle, &TaskManager::TaskTitleOf);
}

void TaskManager::OnDisable() {
  taskCheckRoutine_ = {};  // routines stop with the component's disabling
  ClearScriptable();
}

// --- Queries

const DayData* TaskManager::currentDayData() const {
  // A day manager without a current day falls through to the day last started, just like a missing
  // manager.
  if (const DayManager* days = dayManager.get(); days && days->currentDayData()) return days->currentDayData();
  return startedDay_;
}

int TaskManager::GetTaskNum(const Task& task) const {
  const DayData* day = currentDayData();
  if (day == nullptr) return -1;
  auto it = std::find(day->tasks.begin(), day->tasks.end(), &task);
  // The first task of the day gives offset 0 and so number 1.
  return it == day->tasks.end() ? -1 : static_cast<int>(it - day->tasks.begin()) + 1;
}

std::pair<int, int> TaskManager::GetTasksCompleted() const {
  const DayData* day = currentDayData();
  return {static_cast<int>(completedTasks_.size()), day ? static_cast<int>(day->tasks.size()) : 0};
}

const Task* TaskManager::GetCurrentActiveTask() const {
  return activeTasks_.empty() ? nullptr : activeTasks_.front();
}

std::string TaskManager::TaskTitleOf(const Task& task) { return task.taskTitle; }

bool TaskManager::IsActive(const Task& task) const { return Contains(activeTasks_, &task); }

bool TaskManager::Conflicts(const Task& task) const {
  // Compares each character of the task with those of the tasks active or assigned. A task without
  // characters never conflicts. The task itself must not be in the set yet, or it would conflict
  // with itself.
  for (const TaskAi& mine : task.taskCharacters)
    for (const Task* other : activeAndAssigned_)
      for (const TaskAi& theirs : other->taskCharacters)
        if (mine.character == theirs.character) return true;
  return false;
}

// --- Day start

void TaskManager::InQueueCurrentDayTasks(const DayData& started) {
  // A day start arriving while an earlier wait still runs would otherwise leave two routines, each
  // activating a task.
  StopTasksRoutine();
  // Set before currentDayData() is asked, so its fallback is never null here and the day can be
  // used without a check.
  startedDay_ = &started;
  const DayData* day = currentDayData();
  for (const Task* task : day->tasks)
    if (task != nullptr) inQueueTasks_.push_back(task);

  if (day->tasks.empty()) {
    // Nothing would ever complete: the day ends at once (next timed-call pass) instead of stalling.
    engine::LogWarning("TaskManager: day {} has no tasks; completing it at once", day->dayNumber);
    GameManager::isDayCompleted = true;
    // Drops a CompleteDay call still waiting, so that DayCompleted is not raised twice.
    CancelInvoke(kCompleteDayCall);
    Invoke(kCompleteDayCall, 0.0, [this] { CompleteDay(); });
    return;
  }
  taskCheckRoutine_ = StartRoutine(DayStartRoutine());
}

engine::Routine TaskManager::DayStartRoutine() {
  co_await engine::Wait(kDayStartDelay);
  // The wait is over, so the handle is dropped before activation; StopTasksRoutine then has
  // nothing to stop, even if a handler reaches it from here.
  taskCheckRoutine_ = {};
  SetNextActiveTask();
}

void TaskManager::StopTasksRoutine() {
  if (taskCheckRoutine_) StopRoutine(taskCheckRoutine_);
  taskCheckRoutine_ = {};
}

void TaskManager::ClearCompletedTasks(const DayData&) { completedTasks_.clear(); }

// --- Activation

void TaskManager::SetNextActiveTask() {
  for (auto it = inQueueTasks_.begin(); it != inQueueTasks_.end(); ++it) {
    const Task* task = *it;
    // A conflicting task keeps its place and a later one may overtake it: with A and B queued and
    // A sharing a character with a task in play, B is taken and A stays first for the next call.
    if (Conflicts(*task)) continue;
    // Erasing invalidates the iterator, so the task pointer was copied first and the loop is left
    // by the return below.
    inQueueTasks_.erase(it);
    if (task->canAutoQueue) {
      AddTask(*task);
    } else if (!EventManager::Tasks::AIAddTask.HasHandlers()) {
      // No character would walk to it and ask for it: activate it here.
      engine::LogWarning("TaskManager: no character takes task '{}'; activating it directly", task->id());
      AddTask(*task);
    } else {
      // An assigned task is not active yet, so its steps match no events. It already counts
      // towards maximumActiveTasks and blocks its characters, until AddTask makes it active.
      activeAndAssigned_.insert(task);
      EventManager::Tasks::AIAddTask.Raise(*task);
    }
    return;
  }
}

void TaskManager::AddTask(const Task& task) {
  if (IsActive(task)) {
    engine::LogDebug("TaskManager: task '{}' is already active", task.id());
    return;
  }
  Remove(inQueueTasks_, &task);  // a character may activate its task before the queue hands it out
  activeTasks_.push_back(&task);
  // Changes nothing for a task that was assigned to a character earlier, as the set already holds
  // it.
  activeAndAssigned_.insert(&task);
  EventManager::Tasks::OnTaskActivated.Raise(task);
  ShowWaypoint(task);
}

void TaskManager::ActivateAITask(const Task& task) { AddTask(task); }

void TaskManager::AiNextTaskMovement() {
  // A task that queues itself needs no character sent ahead. The queue is only read here; the task
  // leaves it through SetNextActiveTask or AddTask.
  if (inQueueTasks_.empty() || inQueueTasks_.front()->canAutoQueue) return;
  EventManager::Tasks::AIMoveToTaskPos.Raise(*inQueueTasks_.front());
}

void TaskManager::ShowWaypoint(const Task& task) const {
  // The first unfinished step of a type handled below decides the waypoint; an unfinished step of
  // another type is passed over. With a finished PickUp followed by a MoveTo, the target of the
  // MoveTo is shown.
  for (const TaskData* step : task.taskData) {
    // Without a host no step counts as finished, so the search starts at the first step.
    if (host_ && host_->IsFinished(*step)) continue;
    if (step->taskType == TaskType::PickUp) {
      EventManager::Waypoints::ShowPickUpWaypoint.Raise(step->interactionItem);
      EventManager::Waypoints::ShowPickUpWaypointTaskBased.Raise(task, step->interactionItem);
      return;
    }
    if (step->taskType == TaskType::Interact || step->taskType == TaskType::Talk ||
        step->taskType == TaskType::MoveTo) {
      EventManager::Waypoints::ShowInteractionTargetWaypoint.Raise(step->interactionTarget);
      EventManager::Waypoints::ShowInteractionTargetWaypointTaskBased.Raise(task, step->interactionTarget);
      return;
    }
  }
}

// --- Item events

void TaskManager::OnPickUpTaskItem(ItemType item) {
  const std::vector<const Task*> active = activeTasks_;  // a match may raise events that change the list
  // There is no return after a match: one pick-up is offered to every task that was active when
  // the event came.
  for (const Task* task : active)
    if (task->CheckTaskPickStep(host(), item)) ShowWaypoint(*task);
}

void TaskManager::OnItemUseEvent(ItemType item, InteractionTarget target) {
  const std::vector<const Task*> active = activeTasks_;
  for (const Task* task : active) {
    // One use serves one task, the earliest activated that accepts it. The return keeps it from
    // advancing a second task or falling through to the reset below.
    if (task->CheckTaskInteractionStep(host(), item, target)) {
      ShowWaypoint(*task);
      return;
    }
  }
  if (item == ItemType::None) {
    // An empty hand used on a character is a talk.
    for (const Task* task : active) {
      if (task->CheckTaskTalkStep(host(), target)) {
        ShowWaypoint(*task);
        return;
      }
    }
    return;  // an empty hand dropped nothing: no step is reset
  }
  // Used on something that is no step's target: counts like a drop.
  for (const Task* task : active) task->CheckTaskStepDropReset(host(), item);
}

void TaskManager::OnPlaceReached(InteractionTarget target) {
  const std::vector<const Task*> active = activeTasks_;
  for (const Task* task : active) {
    // As with a use, reaching a place counts for the first matching task only.
    if (task->CheckTaskMoveToStep(host(), target)) {
      ShowWaypoint(*task);
      return;
    }
  }
}

void TaskManager::OnDropTaskItem(ItemType item) {
  const std::vector<const Task*> active = activeTasks_;
  for (const Task* task : active) task->CheckTaskStepDropReset(host(), item);
}

void TaskManager::CompleteTaskForceFully(const Task& task) {
  if (!IsActive(task)) {
    engine::LogDebug("TaskManager: forced completion of inactive task '{}' ignored", task.id());
    return;
  }
  task.CompleteTaskForcefully(host());
}

// --- Completion

void TaskManager::CompleteTask(const Task& task) {
  // This check makes payment happen once: the task leaves activeTasks_ below, so a repeated event
  // for it stops here.
  if (!IsActive(task)) {
    // Not ours to pay: never activated, or already completed.
    engine::LogDebug("TaskManager: completion of inactive task '{}' ignored", task.id());
    return;
  }
  acceptedCompletion_ = &task;
  completedTasks_.push_back(&task);
  // Both removals must come before the next task is chosen. Otherwise the finished task would
  // still take up a slot and its characters would still cause conflicts.
  Remove(activeTasks_, &task);
  activeAndAssigned_.erase(&task);

  const DayData* day = currentDayData();
  // With maximumActiveTasks at 2 and two tasks in play, this completion leaves one, and 1 < 2 lets
  // one more in. Assigned tasks count as well as active ones.
  if (day && static_cast<int>(activeAndAssigned_.size()) < day->maximumActiveTasks) SetNextActiveTask();

  // Without a day manager the fixed fallback amount is paid.
  const int xp = dayManager ? dayManager->GetTaskCompletionXP() : ExperienceData::kTaskExperienceFallback;
  EventManager::Experience::AddExperience.Raise(xp);

  // Relies on the task already being in completedTasks_, since the day's end is found by comparing
  // counts.
  AreAllTasksCompleted();
  const auto [completed, total] = GetTasksCompleted();
  EventManager::Tasks::CompletedTasksNum.Raise(completed, total);
}

void TaskManager::AreAllTasksCompleted() {
  const auto [completed, total] = GetTasksCompleted();
  // In a day of three tasks this holds at the third completion, 3 == 3. Tasks rejected by
  // ValidateTaskAssets are no longer in the day's list and so do not count.
  if (total == completed) {
    GameManager::isDayCompleted = true;
    // Restarts the wait if one is pending, so the day is completed by a single call.
    CancelInvoke(kCompleteDayCall);
    Invoke(kCompleteDayCall, kCompleteDayDelay, [this] { CompleteDay(); });
    EventManager::UI::HideBottomButtons.Raise();
    SquareBannerOnTaskCompletion();
  } else if (PanelServices::IsAggressiveAdReady.Ask().value_or(false)) {
    // Chosen only when a handler answers that the ad is ready; no answer counts as not ready and
    // leads to the square banner.
    ScheduleTaskCompletionAd();
  } else {
    SquareBannerOnTaskCompletion();
  }
}

void TaskManager::CompleteDay() {
  EventManager::UI::ShowBottomButtons.Raise();
  EventManager::Day::DayCompleted.Raise();
}

// --- Advertising moment

void TaskManager::ScheduleTaskCompletionAd() {
  // Two completions within 2.5 s give one interstitial, 2.5 s after the second.
  CancelInvoke(kTaskCompletionAdCall);
  Invoke(kTaskCompletionAdCall, kTaskCompletionAdDelay, [this] { ShowTaskCompletionAd(); });
}

void TaskManager::ShowTaskCompletionAd() {
  if (OrvCoreWrapper* wrapper = OrvCoreWrapper::Instance.get()) {
    // The callback is empty because nothing in this class waits for the ad to close.
    wrapper->ShowInterstitial([] {}, kTaskCompletionPlacement);
  } else {
    engine::LogWarning("TaskManager: no ad adapter for the \"{}\" interstitial", kTaskCompletionPlacement);
  }
}

void TaskManager::SquareBannerOnTaskCompletion() {
  using OrvCore::Analytics::OrvAnalyticsManager;
  if (!OrvCoreWrapper::canShowSquareBanner) return;
  // Day 1 shows no banner. When nobody answers GetDayNum, the day is unknown and the banner is
  // allowed.
  if (std::optional<int> dayNum = EventManager::Day::GetDayNum.Ask(); dayNum && *dayNum < 2) return;
  OrvAnalyticsManager::LogDesignEvent("OrvCore:GoogleMobileAds:Native:Show");
  // No answer counts as loaded, so only an explicit "not loaded" ends here, before input is
  // touched.
  if (!EventManager::AdEvents::IsSquareBannerLoaded.Ask().value_or(true)) {
    OrvAnalyticsManager::LogDesignEvent("OrvCore:GoogleMobileAds:Native:AwaitingLoad");
    return;
  }
  // From here on the hide call below has to run, as it is what gives input and waypoints back.
  EventManager::InputEvents::DisableInput.Raise();
  DelayRealtime(kSquareBannerShowDelay, [] {
    // Asked when the delay ends, not when it starts, so a window opened in the meantime still
    // keeps the banner away.
    if (!UIManager::IsUIOpen()) EventManager::AdEvents::ShowSquareBanner.Raise(engine::AdPosition::Bottom);
  });
  engine::WaypointIndicators::Of(engine()).HideAll();
  // Both delays start now, so the banner is up for about 2 s, from 1.5 s to 3.5 s. Input and
  // waypoints are restored even if an open window kept the banner from showing.
  DelayRealtime(kSquareBannerHideDelay, [this] {
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::AdEvents::HideSquareBanner.Raise();
    engine::WaypointIndicators::Of(engine()).ShowAll();
  });
}

// --- Popups and analytics

void TaskManager::AddDelayForPopups(const Task&, const TaskData&) { PopUpManager::AddPopUpDelay(kPopUpDelay); }

void TaskManager::LogTaskEvent(const Task& task, std::string_view suffix) const {
  const DayData* day = currentDayData();
  OrvCoreSDK::LogDesignEvent(
      fmt::format("Gameplay:Day{}:Task{}{}", day ? day->dayNumber : 0, GetTaskNum(task), suffix));
}

void TaskManager::LogTaskStartLog(const Task& task) {
  const Task* started = &task;
  DelayRealtime(kStartLogDelay, [this, started] { LogTaskEvent(*started, ":Start"); });
}

void TaskManager::LogTaskCompleteLog(const Task& task) {
  // Runs after CompleteTask: only a completion it accepted is logged.
  if (acceptedCompletion_ != &task) return;
  // Cleared once used, so a repeated event for the same task is not logged again.
  acceptedCompletion_ = nullptr;
  LogTaskEvent(task, ":Complete");
}

void TaskManager::OnTaskStepCompleteLog(const Task& task, const TaskData&) {
  // The counter starts at 0 and is raised before logging, so the first finished step is logged as
  // Step1.
  task.SetCurrentTaskStep(host(), task.CurrentTaskStep(host()) + 1);
  LogTaskEvent(task, fmt::format(":Step{}:Complete", task.CurrentTaskStep(host())));
}

void TaskManager::OnTaskStepResetLog(const Task& task, const TaskData&) {
  // Logs before lowering the counter, the reverse of the completion above: after two finished
  // steps a reset is logged as Step2 and the counter returns to 1.
  LogTaskEvent(task, fmt::format(":Step{}:Reset", task.CurrentTaskStep(host())));
  task.SetCurrentTaskStep(host(), task.CurrentTaskStep(host()) - 1);
}

// --- Clearing the play state

void TaskManager::ClearScriptable() {
  TaskCompletionHost* run = host_.get();
  if (run == nullptr) return;  // never awake, or already gone: no play state to clear
  for (const std::vector<const Task*>* list : {&inQueueTasks_, &activeTasks_, &completedTasks_})
    for (const Task* task : *list) task->ClearTaskDataOnCompletion(*run);
  // Covers tasks assigned to a character but not yet active, which are in none of the three lists.
  // Active tasks are in both and are cleared twice.
  for (const Task* task : activeAndAssigned_) task->ClearTaskDataOnCompletion(*run);
}

}  // namespace Game
