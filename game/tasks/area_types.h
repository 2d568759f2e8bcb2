#pragma once
// Set-up of the house areas for scene files:
//
//   Game::RegisterAreaComponents(data.components());
//
// Components: Area, AreaManager.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterAreaComponents(engine::ComponentRegistry& registry);

}  // namespace Game
