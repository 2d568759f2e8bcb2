/*
 * Shows a day's tasks as a row of slots that get their markers from the first one onwards.
 * SetupProgress has to run at each day start, because it resets taskDone, which CompleteTask uses
 * as the index of the next marker.
 */
#include "game/ui/progress_bar.h"

#include <fmt/format.h>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Game {

void ProgressBar::Describe(engine::FieldSet<ProgressBar>& f) {
  f.Field("barTransform", &ProgressBar::barTransform);
  f.Field("fillObjs", &ProgressBar::fillObjs);
  f.Field("fills", &ProgressBar::fills);
  f.Field("dayName", &ProgressBar::dayName);
}

void ProgressBar::SetupProgress(int totalTasks, int dayNo) {
  if (engine::Text* label = dayName.get()) label->text = fmt::format("{:02}", dayNo);
  taskCount = totalTasks;
  taskDone = 0;
  // Tasks beyond the slots get none: 9 tasks on 7 slots show 7, while taskCount stays 9.
  if (totalTasks > static_cast<int>(fillObjs.size()))
    engine::LogWarning("Orv >> ProgressBar: day {} has {} tasks but only {} slots", dayNo, totalTasks,
                       fillObjs.size());
  for (size_t i = 0; i < fillObjs.size(); ++i) {
    // Set both ways, so slots shown on a longer day disappear again on a shorter one.
    engine::SetActive(fillObjs[i], static_cast<int>(i) < totalTasks);
    if (i < fills.size()) engine::SetActive(fills[i], false);
  }
}

void ProgressBar::CompleteTask() {
  if (taskDone < 0 || taskDone >= static_cast<int>(fills.size())) return;  // every marker shows already
  engine::SetActive(fills[static_cast<size_t>(taskDone)], true);
  ++taskDone;
}

}  // namespace Game
