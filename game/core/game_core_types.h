#pragma once
// Set-up of this module for scene and data files: its component types and its
// data asset types. Call both before the data folder loads:
//
//   Game::RegisterGameCoreComponents(data.components());
//   Game::RegisterGameCoreAssetTypes(data.assets());
//
// Components: CashManager, CashText, ExperienceController, ExperienceUI,
// GLES3MobileResolutionScaler, CameraDistanceCulling, LayerCulling,
// MemoryManager, QualitySettings, FPSSettings, test_performance, Toast,
// CrosshairManager, ParticlesManager, ButtonPointerDownListener,
// SelectableButton, CharacterRotateWithReturn, ItemEnabler, LineToPoint,
// RotationFreeze, Water, Promoter.
// Asset types: "ExperienceData", "SoundData".

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterGameCoreComponents(engine::ComponentRegistry& registry);
void RegisterGameCoreAssetTypes(engine::AssetDatabase& database);

}  // namespace Game
