/*
 * Enters the task panel, task card and step bar component types in the component registry the
 * caller passes in.
 */
#include "game/tasks/task_card_types.h"

#include "engine/assets/component_registry.h"
#include "game/tasks/ui_task.h"
#include "game/tasks/ui_task_manager.h"

namespace Game {

void RegisterTaskCardComponents(engine::ComponentRegistry& registry) {
  registry.Register<UITaskManager>();
  registry.Register<UITask>();
  registry.Register<UITaskBar>();
}

}  // namespace Game
