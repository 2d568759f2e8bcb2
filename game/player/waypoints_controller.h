#pragma once
// WaypointsController: keeps the player's attention on one task at a time.
//
// Every active task shows the waypoint of its next step. The task engine
// raises each plain waypoint event followed by its task-based twin; the item
// and interactable registries act on the plain one, this controller records
// the task-based one per task. Once the player completes a step of a task,
// that task becomes the focus and the recorded waypoints of the other tasks
// are hidden (through the plain hide events); when the focus task completes,
// or any step is undone, the hidden waypoints are shown again.
//
// The pick-up side hides every recorded pick-up waypoint, the focus task's
// too; the target side spares the focus task's target waypoint. Records are
// kept in the order they arrived (the order waypoints are hidden and shown).
//
// It also owns ServiceLinks::HideWaypointIndicators / ShowWaypointIndicators,
// with which panels and tutorials of the lower layers switch every on-screen
// marker off and on at once.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class Task;
class TaskData;

// A small map from task to value that keeps insertion order.
template <typename V>
class TaskWaypoints {
 public:
  using Entry = std::pair<const Task*, V>;
  bool Contains(const Task* task) const { return Find(task) != nullptr; }
  const V* Find(const Task* task) const {
    for (const Entry& e : entries_)
      if (e.first == task) return &e.second;
    return nullptr;
  }
  void Add(const Task* task, V value) { entries_.emplace_back(task, value); }  // callers check Contains
  void Remove(const Task* task) {
    std::erase_if(entries_, [task](const Entry& e) { return e.first == task; });
  }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

class WaypointsController : public engine::Component {
 public:
  HOUSE_COMPONENT(WaypointsController)
  static void Describe(engine::FieldSet<WaypointsController>& f);  // no authored fields

  // --- Bus handlers
  void OnPickWaypointShow(const Task& task, ItemType itemType);
  void OnInteractionWPShow(const Task& task, InteractionTarget target);
  void OnPickWaypointHide(const Task& task, ItemType itemType);
  void OnInteractionWPHide(const Task& task, InteractionTarget target);
  void OnTaskStepComplete(const Task& task, const TaskData& step);   // the task becomes the focus
  void OnTaskStepReset(const Task& task, const TaskData& step);      // no focus; everything hidden comes back
  void OnTaskComplete(const Task& task);                       // the focus task done: everything hidden comes back
  void HideAllIndicators();                                     // every on-screen marker off (ServiceLinks)
  void ShowAllIndicators();                                     // and on again

  // --- State (read by tests and tools)
  const Task* activeTask() const { return activeTask_; }  // the focus task, or null
  const TaskWaypoints<ItemType>& pickUpWaypoints() const { return pickUpWaypoints_; }
  const TaskWaypoints<InteractionTarget>& interactionWaypoints() const { return interactionWaypoints_; }
  const TaskWaypoints<ItemType>& disabledPickUpWaypoints() const { return disabledPickUpWaypoints_; }
  const TaskWaypoints<InteractionTarget>& disabledInteractionWaypoints() const {
    return disabledInteractionWaypoints_;
  }

 protected:
  void OnEnable() override;

 private:
  // --- Hiding the others and bringing them back
  void DeActivateOtherPickUpWaypoints();
  void DeActivateOtherInteractionWaypoints();
  void ActivateDisabledPickupWaypoints();
  void ActivateDisabledInteractionWaypoints();

  TaskWaypoints<ItemType> pickUpWaypoints_;                     // recorded per task
  TaskWaypoints<InteractionTarget> interactionWaypoints_;
  TaskWaypoints<ItemType> disabledPickUpWaypoints_;             // hidden by this controller
  TaskWaypoints<InteractionTarget> disabledInteractionWaypoints_;
  const Task* activeTask_ = nullptr;                            // the focus task
};

}  // namespace Game
