#pragma once
// Registration of build mode: the panel, its entries, the furniture spots, the
// controller and the build-mode task, and the catalogue asset type.
//
//   RegisterBuildModeAssetTypes(data.assets());   // before loading (build_mode_assets.h)
//   RegisterBuildModeComponents(data.components());

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"

namespace Game {

void RegisterBuildModeComponents(engine::ComponentRegistry& registry);
// BuildModeCategorySO (declared with the assets, repeated here for the app's set-up).
void RegisterBuildModeAssetTypes(engine::AssetDatabase& db);

}  // namespace Game
