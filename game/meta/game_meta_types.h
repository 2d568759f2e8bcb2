#pragma once
// Set-up of the meta-progression for scene and template files: the component
// types CustomizationManager, PopUpManager and SelfieMode, and the
// customization catalogue's data assets.

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterGameMetaComponents(engine::ComponentRegistry& registry);
void RegisterGameMetaAssetTypes(engine::AssetDatabase& db);

}  // namespace Game
