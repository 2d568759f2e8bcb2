#pragma once
// Registration of the services SDK's components for scene files (the boot scene) and of its
// settings asset.

namespace engine {
class AssetDatabase;
class ComponentRegistry;
}

namespace OrvCore {

void RegisterGameSdkComponents(engine::ComponentRegistry& registry);
void RegisterGameSdkAssetTypes(engine::AssetDatabase& database);  // OrvCoreSettings

}  // namespace OrvCore
