/*
 * Turns the activation of a task that targets build mode into a delayed tutorial, and the next
 * completed task into its clean-up. OnEnable connects the listeners, and active_ links the two
 * halves: StartTask sets it and OnTaskCompleted clears it.
 */
#include "game/tasks/build_mode_task.h"

#include "engine/assets/field_set.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/task_assets.h"
#include "game/meta/pop_up_manager.h"
#include "game/ui/ui_hud_links.h"

namespace Game {

void BuildModeTask::Describe(engine::FieldSet<BuildModeTask>& /*f*/) {}

void BuildModeTask::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &BuildModeTask::OnTaskActivated);
  Listen(EventManager::Tasks::OnTaskCompleted, &BuildModeTask::OnTaskCompleted);
  Listen(HudLinks::IsBuildModeTaskActive, &BuildModeTask::IsActive);
}

void BuildModeTask::OnTaskActivated(const Task& task) {
  // Only the first entry of taskData is looked at; a task with no data or a null first entry is
  // passed over.
  if (task.taskData.empty() || !task.taskData.front()) return;
  if (task.taskData.front()->GetInteractionTarget() != InteractionTarget::BuildMode) return;
  ServiceLinks::HideWaypointIndicators.Raise();
  PopUpManager::showingPopUpPanel = true;
  Invoke("StartTask", kStartDelay, [this] { StartTask(); });
}

void BuildModeTask::StartTask() {
  EventManager::InputEvents::DisableInput.Raise();
  EventManager::TutorialOnboarding::StartBuildModeTut.Raise();
  active_ = true;
}

void BuildModeTask::OnTaskCompleted(const Task& /*task*/) {
  // Completions of other tasks arrive here too; without this check they would enable the input and
  // end a tutorial that never began.
  if (!active_) return;
  active_ = false;
  PopUpManager::showingPopUpPanel = false;
  ServiceLinks::ShowWaypointIndicators.Raise();
  EventManager::TutorialOnboarding::HidePointer.Raise();
  EventManager::TutorialOnboarding::CompleteBuildModeTut.Raise();
  EventManager::InputEvents::EnableInput.Raise();
}

}  // namespace Game
