#pragma once
// Registration of the cut-scene pieces: the manager component (scene files
// name it "CutsceneManager") and the snapshot data asset ("CutsceneSnap",
// files under data/assets/cutscenes/).
//
//   RegisterCutSceneAssetTypes(data.assets());     // before loading
//   RegisterCutSceneComponents(data.components());

namespace engine {
class ComponentRegistry;
class AssetDatabase;
}  // namespace engine

namespace Game {

void RegisterCutSceneComponents(engine::ComponentRegistry& registry);  // CutsceneManager
void RegisterCutSceneAssetTypes(engine::AssetDatabase& db);            // CutsceneSnap

}  // namespace Game
