#pragma once
// Set-up of the player's guidance: the task waypoint focus (WaypointsController)
// and the hint line (HintManager), for scene files.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterGuidanceComponents(engine::ComponentRegistry& registry);

}  // namespace Game
