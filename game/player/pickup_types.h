#pragma once
// Set-up of the pick-up side of the player for scene and data files:
//
//   Game::RegisterPickupComponents(data.components());
//   Game::RegisterPickupAssetTypes(data.assets());
//
// Components: BasePickableObject, PlayerInteractionHandler.
// Asset types: "PickableItemData".

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterPickupComponents(engine::ComponentRegistry& registry);
void RegisterPickupAssetTypes(engine::AssetDatabase& database);

}  // namespace Game
