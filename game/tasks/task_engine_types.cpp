/*
 * Enters the task manager, day manager and move-to-place components in the caller's registry, and
 * keeps no state of its own.
 */
#include "game/tasks/task_engine_types.h"

#include "engine/assets/component_registry.h"
#include "game/tasks/day_manager.h"
#include "game/tasks/interactable_move_to_place.h"
#include "game/tasks/task_manager.h"

namespace Game {

void RegisterTaskEngineComponents(engine::ComponentRegistry& registry) {
  registry.Register<TaskManager>();
  registry.Register<DayManager>();
  registry.Register<InteractableMoveToPlace>();
}

}  // namespace Game
