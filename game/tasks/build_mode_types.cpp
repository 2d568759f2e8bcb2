/*
 * Makes the six build-mode component types known to the component registry; the furniture spots,
 * the controller, the task and the panel with its entries are registered in one call.
 */
#include "game/tasks/build_mode_types.h"

#include "engine/assets/component_registry.h"
#include "game/tasks/build_mode_controller.h"
#include "game/tasks/build_mode_object.h"
#include "game/tasks/build_mode_task.h"
#include "game/tasks/ui_build_mode.h"
#include "game/tasks/ui_build_mode_items.h"

namespace Game {

void RegisterBuildModeComponents(engine::ComponentRegistry& registry) {
  registry.Register<BuildModeObject>();
  registry.Register<BuildModeController>();
  registry.Register<BuildModeTask>();
  registry.Register<UI_BuildMode>();
  registry.Register<BuildModeCategoryObj>();
  registry.Register<BuildModeCategoryItem>();
}

}  // namespace Game
