#pragma once
// Set-up of the doors for scene files:
//
//   Game::RegisterDoorComponents(data.components());
//
// Components: Interactable_SingleDoor, Interactable_DoubleDoor, DoorCloser,
// AI_DoorInteractionHelper.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterDoorComponents(engine::ComponentRegistry& registry);

}  // namespace Game
