/*
 * Adds the area component types to the caller's registry, so that scene data can create them.
 */
#include "game/tasks/area_types.h"

#include "engine/assets/component_registry.h"
#include "game/tasks/area.h"
#include "game/tasks/area_manager.h"

namespace Game {

void RegisterAreaComponents(engine::ComponentRegistry& registry) {
  registry.Register<Area>();
  registry.Register<AreaManager>();
}

}  // namespace Game
