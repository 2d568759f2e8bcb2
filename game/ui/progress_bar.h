#pragma once
// ProgressBar: the day's task progress on the HUD: one slot per task of the
// day, each with a "done" marker, and the day number. The HUD sets it up at
// every day start and adds a marker for every completed task.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Game {

class ProgressBar : public engine::Component {
  HOUSE_COMPONENT(ProgressBar)

 public:
  // Scene references.
  engine::Ref<engine::RectTransform> barTransform;     // the bar's frame
  std::vector<engine::Ref<engine::GameObject>> fillObjs;  // one slot per possible task, in order
  std::vector<engine::Ref<engine::GameObject>> fills;     // the "done" marker of each slot, same order
  engine::Ref<engine::Text> dayName;                   // the day number

  // Progress of the current day.
  int taskCount = 0;                                   // tasks of the day
  int taskDone = 0;                                    // tasks completed so far
  float perLevelFill() const { return taskCount > 0 ? 1.0f / static_cast<float>(taskCount) : 0.0f; }

  static void Describe(engine::FieldSet<ProgressBar>& f);

  // Called by the HUD.
  void SetupProgress(int totalTasks, int dayNo);       // day "07"; slots i < totalTasks shown; no marker
  void CompleteTask();                                 // the next marker; ignored once every marker shows
};

}  // namespace Game
