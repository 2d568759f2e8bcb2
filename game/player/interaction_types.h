#pragma once
// Set-up of the interaction side for scene files:
//
//   Game::RegisterInteractionComponents(data.components());
//
// Components: BaseInteractable, ItemManager, InteractableManager.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterInteractionComponents(engine::ComponentRegistry& registry);

}  // namespace Game
