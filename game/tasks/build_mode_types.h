#pragma once
// Registration of build mode: the panel, its entries, the furniture spots, the
// controller and the build-mode task, and the catalogue asset type.
//
//   RegisterBuildModeAssetTypes(data.assets());   // before loading (build_mode_assets.h)
//   RegisterBuildModeComponents(data.components());

namespace engine {
class ComponentRegistry;
class AssetDatabase;
}  // namespace engine

namespace Game {

void RegisterBuildModeComponents(engine::ComponentRegistry& registry);
// BuildModeCategorySO (declared with the assets, repeated here for the app's set-up).
void RegisterBuildModeAssetTypes(engine::AssetDatabase& db);

}  // namespace Game
