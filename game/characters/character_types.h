#pragma once
// Set-up of the characters module for scene files: its component types.
//
//   Game::RegisterCharacterComponents(data.components());
//
// Components: InteractableCharacter, AI_Daughter, InteractableStudent,
// BaseStateMachine, AI_ItemRefrences, BabyAIController, BabyPositioner,
// PetController.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterCharacterComponents(engine::ComponentRegistry& registry);

}  // namespace Game
