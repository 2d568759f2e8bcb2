/*
 * Hands the two guidance component types to the given registry and keeps no state itself.
 */
#include "game/player/guidance_types.h"

#include "engine/assets/component_registry.h"
#include "game/player/hint_manager.h"
#include "game/player/waypoints_controller.h"

namespace Game {

void RegisterGuidanceComponents(engine::ComponentRegistry& registry) {
  registry.Register<WaypointsController>();
  registry.Register<HintManager>();
}

}  // namespace Game
