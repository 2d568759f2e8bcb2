#pragma once
// Set-up of the characters module for scene files: its component types and
// its data assets (the state graph, dialogue lines, the baby's and pets' tuning).
//
//   Game::RegisterCharacterComponents(data.components());
//   Game::RegisterCharacterAssetTypes(data.assets());
//
// Components: InteractableCharacter, AI_Daughter, InteractableStudent,
// AIManager, AIDialogues, BaseStateMachine, PatrolPoints, AI_Animator,
// ExpressionsHandler, LookAtHandler, AI_ItemRefrences, AI_Footsteps,
// BabyAIController, BabyPositioner, PetController, PetManager, Pet_3D,
// CharacterCustomization.

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterCharacterComponents(engine::ComponentRegistry& registry);
void RegisterCharacterAssetTypes(engine::AssetDatabase& db);

}  // namespace Game
