#pragma once
// Set-up of the player module for scene and data files: its component types
// and its data asset types. Call both before the data folder loads:
//
//   Game::RegisterPlayerComponents(data.components());
//   Game::RegisterPlayerAssetTypes(data.assets());
//
// Components: Joystick, MobileButton, MovementController, nonMobileInput,
// CameraLook, SelfieLook, PlayerAnimator, PlayerFootstep, PlayerPosition,
// PlayerReferenceManager.
// Asset types: "PlayerMovementData", "CameraData".

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry);
void RegisterPlayerAssetTypes(engine::AssetDatabase& database);

}  // namespace Game
