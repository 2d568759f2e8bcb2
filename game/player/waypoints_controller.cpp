/*
 * Keeps records of which task shows which waypoint and answers bus events by raising the plain
 * hide and show events. The show and hide handlers fill and empty the two record maps; the
 * disabled maps hold what was hidden, so that the activate methods can replay just that.
 * OnTaskStepComplete merely moves the focus: the hiding follows at the next task-based show or
 * hide event. A record stays in its map while its waypoint is hidden.
 */
#include "game/player/waypoints_controller.h"

#include "engine/assets/field_set.h"
#include "engine/world/waypoint_indicator.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"

namespace Game {

void WaypointsController::Describe(engine::FieldSet<WaypointsController>&) {}

void WaypointsController::OnEnable() {
  Listen(EventManager::Waypoints::ShowPickUpWaypointTaskBased, &WaypointsController::OnPickWaypointShow);
  Listen(EventManager::Waypoints::ShowInteractionTargetWaypointTaskBased, &WaypointsController::OnInteractionWPShow);
  Listen(EventManager::Waypoints::HidePickUpWaypointTaskBased, &WaypointsController::OnPickWaypointHide);
  Listen(EventManager::Waypoints::HideInteractionTargetWaypointTaskBased, &WaypointsController::OnInteractionWPHide);
  Listen(EventManager::Tasks::OnTaskStepCompleted, &WaypointsController::OnTaskStepComplete);
  Listen(EventManager::Tasks::OnTaskStepReset, &WaypointsController::OnTaskStepReset);
  Listen(EventManager::Tasks::OnTaskCompleted, &WaypointsController::OnTaskComplete);
  Listen(ServiceLinks::HideWaypointIndicators, &WaypointsController::HideAllIndicators);
  Listen(ServiceLinks::ShowWaypointIndicators, &WaypointsController::ShowAllIndicators);
}

// Acts on the engine's indicators as a whole; the records and the disabled maps stay as they are.
void WaypointsController::HideAllIndicators() { engine::WaypointIndicators::Of(engine()).HideAll(); }

void WaypointsController::ShowAllIndicators() { engine::WaypointIndicators::Of(engine()).ShowAll(); }

// ---- handlers ----

void WaypointsController::OnPickWaypointShow(const Task& task, ItemType itemType) {
  // Add appends without a test, so a repeated event must stop here; the value recorded first
  // stays.
  if (pickUpWaypoints_.Contains(&task)) return;
  pickUpWaypoints_.Add(&task, itemType);
  if (&task == activeTask_) return;
  // A task arriving while another has the focus is hidden at once.
  if (activeTask_) DeActivateOtherPickUpWaypoints();
}

void WaypointsController::OnInteractionWPShow(const Task& task, InteractionTarget target) {
  if (interactionWaypoints_.Contains(&task)) return;
  interactionWaypoints_.Add(&task, target);
  if (&task == activeTask_) return;
  if (activeTask_) DeActivateOtherInteractionWaypoints();
}

void WaypointsController::OnPickWaypointHide(const Task& task, ItemType itemType) {
  EventManager::Waypoints::HidePickUpWaypoint.Raise(itemType);
  // Removed before the others are hidden: left in, it would enter the disabled map and its marker
  // would return at the next reset.
  pickUpWaypoints_.Remove(&task);
  DeActivateOtherPickUpWaypoints();
  DeActivateOtherInteractionWaypoints();
}

void WaypointsController::OnInteractionWPHide(const Task& task, InteractionTarget target) {
  EventManager::Waypoints::HideInteractionTargetWaypoint.Raise(target);
  interactionWaypoints_.Remove(&task);
  DeActivateOtherPickUpWaypoints();
  DeActivateOtherInteractionWaypoints();
}

void WaypointsController::OnTaskStepComplete(const Task& task, const TaskData&) { activeTask_ = &task; }

void WaypointsController::OnTaskStepReset(const Task& task, const TaskData&) {
  activeTask_ = nullptr;
  ActivateDisabledPickupWaypoints();
  ActivateDisabledInteractionWaypoints();
  // With the old record left in place, OnInteractionWPShow would ignore this task's next target.
  interactionWaypoints_.Remove(&task);
}

void WaypointsController::OnTaskComplete(const Task& task) {
  if (&task != activeTask_) return;  // a task out of focus changes nothing
  activeTask_ = nullptr;
  ActivateDisabledPickupWaypoints();
  ActivateDisabledInteractionWaypoints();
}

// ---- hiding and showing ----

void WaypointsController::DeActivateOtherPickUpWaypoints() {
  // Copied first: a hide handler may come back here through the bus.
  const auto entries = pickUpWaypoints_.entries();
  for (const auto& [task, itemType] : entries) {
    if (disabledPickUpWaypoints_.Contains(task)) continue;
    // Recorded before the event is raised, so a handler that leads back here finds the entry and
    // raises no second hide.
    disabledPickUpWaypoints_.Add(task, itemType);
    EventManager::Waypoints::HidePickUpWaypoint.Raise(itemType);
  }
}

void WaypointsController::DeActivateOtherInteractionWaypoints() {
  const auto entries = interactionWaypoints_.entries();
  for (const auto& [task, target] : entries) {
    // With no focus activeTask_ is null and spares no record.
    if (task == activeTask_ || disabledInteractionWaypoints_.Contains(task)) continue;
    disabledInteractionWaypoints_.Add(task, target);
    EventManager::Waypoints::HideInteractionTargetWaypoint.Raise(target);
  }
}

void WaypointsController::ActivateDisabledPickupWaypoints() {
  const auto entries = disabledPickUpWaypoints_.entries();
  // Cleared before the events go out: an entry that a handler adds meanwhile would otherwise be
  // wiped. Entries for tasks A and B give two show events, A first if it was hidden first.
  disabledPickUpWaypoints_.Clear();
  for (const auto& [task, itemType] : entries) EventManager::Waypoints::ShowPickUpWaypoint.Raise(itemType);
}

void WaypointsController::ActivateDisabledInteractionWaypoints() {
  const auto entries = disabledInteractionWaypoints_.entries();
  disabledInteractionWaypoints_.Clear();
  for (const auto& [task, target] : entries) EventManager::Waypoints::ShowInteractionTargetWaypoint.Raise(target);
}

}  // namespace Game
