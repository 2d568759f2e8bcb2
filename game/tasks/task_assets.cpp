/*
 * Registers the authored fields of the day and task assets and runs the step logic of a task. A
 * check looks for the step that fits what the player did, CompleteTaskStep marks it finished,
 * announces it and works back through previousSteps, and Complete hands the task to the host once
 * no step is open. The step logic reaches the finished flags and the step counter through the
 * TaskCompletionHost passed in, so the calls for one run of a task must share the same host.
 */
#include "game/core/task_assets.h"

#include "engine/assets/field_set.h"
#include "game/core/event_manager.h"
#include "game/tasks/task_completion_host.h"

namespace Game {

// --- Fields

void AIData::Describe(engine::FieldSet<AIData>& f) {
  f.Field("taskPosition", &AIData::taskPosition);
  f.Field("taskRotation", &AIData::taskRotation);
  f.Field("onTaskIdleAnimName", &AIData::onTaskIdleAnimName);
  f.Field("onItemUseAnimName", &AIData::onItemUseAnimName);
  f.Field("reactionSound", &AIData::reactionSound);
}

void TaskAi::Describe(engine::FieldSet<TaskAi>& f) {
  f.Field("character", &TaskAi::character);
  f.Field("aiData", &TaskAi::aiData);
}

void TaskData::Describe(engine::FieldSet<TaskData>& f) {
  f.Field("previousSteps", &TaskData::previousSteps);
  f.Field("taskString", &TaskData::taskString);
  f.Field("taskType", &TaskData::taskType);
  // The key fills the name string, not the enum member interactionItem that the checks below
  // compare; interactionTarget works the same way.
  f.Field("interactionItem", &TaskData::interactionItemName);
  f.Field("interactionTarget", &TaskData::interactionTargetName);
  f.Field("completionSound", &TaskData::completionSound);
  f.Field("aiData", &TaskData::aiData);
}

void Task::Describe(engine::FieldSet<Task>& f) {
  f.Field("taskClass", &Task::taskClass);
  f.Field("taskTitle", &Task::taskTitle);
  f.Field("taskMiniGameType", &Task::taskMiniGameType);
  f.Field("taskCharacters", &Task::taskCharacters);
  f.Field("canAutoQueue", &Task::canAutoQueue);
  f.Field("taskData", &Task::taskData);
  f.Field("startExpression", &Task::startExpression);
  f.Field("finishExpression", &Task::finishExpression);
  f.Field("onTaskCompleteParticle", &Task::onTaskCompleteParticle);
}

void DayData::Describe(engine::FieldSet<DayData>& f) {
  f.Field("dayNumber", &DayData::dayNumber);
  f.Field("dayName", &DayData::dayName);
  f.Field("nextTaskDelay", &DayData::nextTaskDelay);
  f.Field("maximumActiveTasks", &DayData::maximumActiveTasks);
  f.Field("objective", &DayData::objective);
  f.Field("tasks", &DayData::tasks);
  f.Field("finishScene", &DayData::finishScene);
}

// --- Queries

std::vector<TaskCharacter> Task::GetAllCharactersInvolved() const {
  std::vector<TaskCharacter> out;
  out.reserve(taskCharacters.size());
  for (const TaskAi& entry : taskCharacters) out.push_back(entry.character);
  return out;
}

bool TaskData::IsFinished(const TaskCompletionHost& run) const { return run.IsFinished(*this); }

bool Task::IsTaskComplete(const TaskCompletionHost& run) const {
  // Steps are dereferenced untested, so taskData must hold no null entry when this runs.
  for (const TaskData* step : taskData)
    if (!run.IsFinished(*step)) return false;
  return true;
}

int Task::CurrentTaskStep(const TaskCompletionHost& run) const { return run.CurrentTaskStep(*this); }

void Task::SetCurrentTaskStep(TaskCompletionHost& run, int value) const { run.SetCurrentTaskStep(*this, value); }

// --- Step logic

void Task::Complete(TaskCompletionHost& host) const {
  if (IsTaskComplete(host)) host.ScheduleCompletion(*this);
}

// The flag is set before the event, so listeners already find the step finished, and before the
// recursion, so a step is not entered again through its own previousSteps. Example: steps A and B,
// where B lists A. Completing B first marks B, and Complete finds A still open and does nothing;
// the recursion then marks A, and its own Complete call schedules the task.
void Task::CompleteTaskStep(TaskCompletionHost& host, const TaskData& step) const {
  host.SetFinished(step, true);
  EventManager::Tasks::OnTaskStepCompleted.Raise(*this, step);
  Complete(host);
  if (auto clip = host.ClipOf(step.completionSound)) EventManager::Sounds::PlaySoundOneShotClip.Raise(clip, 1.0f);
  for (const TaskData* earlier : step.previousSteps)
    if (!host.IsFinished(*earlier)) CompleteTaskStep(host, *earlier);
}

bool Task::CheckTaskPickStep(TaskCompletionHost& host, ItemType item) const {
  for (const TaskData* step : taskData) {
    if (step->taskType != TaskType::PickUp || step->interactionItem != item) continue;
    // Picking the item up again is still a match, but raises no second event or sound.
    if (host.IsFinished(*step)) return true;
    CompleteTaskStep(host, *step);
    EventManager::Waypoints::HidePickUpWaypoint.Raise(item);
    EventManager::Waypoints::HidePickUpWaypointTaskBased.Raise(*this, item);
    return true;
  }
  return false;
}

bool Task::CheckTaskInteractionStep(TaskCompletionHost& host, ItemType item, InteractionTarget target) const {
  for (const TaskData* step : taskData) {
    if (step->taskType != TaskType::Interact || step->interactionItem != item || step->interactionTarget != target)
      continue;
    // Unfinished earlier steps do not block a use. Those in previousSteps are finished along with
    // it; any other open step stays open and holds back the task's completion.
    CompleteTaskStep(host, *step);
    EventManager::Waypoints::HideInteractionTargetWaypoint.Raise(target);
    EventManager::Waypoints::HideInteractionTargetWaypointTaskBased.Raise(*this, target);
    return true;
  }
  return false;
}

// The first unfinished step of `kind` at `target` completes once every step before it is done (a
// finished one alone still counts as a match, like a pick-up picked again); false while it waits.
bool Task::CheckTaskStepAt(TaskCompletionHost& host, TaskType kind, InteractionTarget target) const {
  bool matched = false;
  bool earlierDone = true;
  for (const TaskData* step : taskData) {
    const bool finished = host.IsFinished(*step);
    if (step->taskType == kind && step->interactionTarget == target) {
      matched = matched || finished;
      if (!finished) {
        // Example: a finished step at this target, an open pick-up, then a second open step at the
        // same target. The call returns true because of the first step, yet the second stays open
        // until the pick-up is done.
        if (!earlierDone) return matched;
        CompleteTaskStep(host, *step);
        EventManager::Waypoints::HideInteractionTargetWaypoint.Raise(target);
        EventManager::Waypoints::HideInteractionTargetWaypointTaskBased.Raise(*this, target);
        return true;
      }
    }
    // Counts steps of every kind in taskData order, not previousSteps, and is updated after the
    // test so that a step never waits for itself.
    earlierDone = earlierDone && finished;
  }
  return matched;
}

void Task::CheckTaskStepDropReset(TaskCompletionHost& host, ItemType item) const {
  if (taskData.empty()) return;
  const TaskData& last = *taskData.back();
  for (const TaskData* step : taskData) {
    // Once the last step is finished, a drop undoes nothing. Interact steps are passed over even
    // when they name the same item, so for a pick-up and a use of one bottle only the pick-up is
    // matched here.
    if (host.IsFinished(last) || step->taskType == TaskType::Interact || step->interactionItem != item) continue;
    // Must come before ResetTaskStep: it hides the waypoints of the whole task, and afterwards
    // would hide the pick-up waypoint just shown again.
    ResetPreviousWaypoints();
    ResetTaskStep(host, *step);
  }
}

void Task::ResetPreviousWaypoints() const {
  for (const TaskData* step : taskData) {
    if (step->taskType == TaskType::PickUp)
      EventManager::Waypoints::HidePickUpWaypoint.Raise(step->interactionItem);
    else
      EventManager::Waypoints::HideInteractionTargetWaypoint.Raise(step->interactionTarget);
  }
}

// Reopens the step and everything reachable through previousSteps, finished or not. With no
// finished test to stop it, a loop in previousSteps would recurse without end.
void Task::ResetTaskStep(TaskCompletionHost& host, const TaskData& step) const {
  host.SetFinished(step, false);
  EventManager::Tasks::OnTaskStepReset.Raise(*this, step);
  EventManager::Waypoints::ShowPickUpWaypoint.Raise(step.interactionItem);
  EventManager::Waypoints::ShowPickUpWaypointTaskBased.Raise(*this, step.interactionItem);
  for (const TaskData* earlier : step.previousSteps) ResetTaskStep(host, *earlier);
}

// Walks the list directly instead of calling CompleteTaskStep, so the events come in display order
// and completion is checked once, after the last step.
void Task::CompleteTaskForcefully(TaskCompletionHost& host) const {
  for (const TaskData* step : taskData) {
    if (host.IsFinished(*step)) continue;
    host.SetFinished(*step, true);
    EventManager::Tasks::OnTaskStepCompleted.Raise(*this, *step);
    if (auto clip = host.ClipOf(step->completionSound)) EventManager::Sounds::PlaySoundOneShotClip.Raise(clip, 1.0f);
  }
  Complete(host);
}

// Raises no events. A flag left set would make its step count as done the next time this task runs
// on the same host.
void Task::ClearTaskDataOnCompletion(TaskCompletionHost& host) const {
  for (const TaskData* step : taskData) host.SetFinished(*step, false);
  host.SetCurrentTaskStep(*this, 0);
}

}  // namespace Game
