#pragma once
// Set-up of this module: its engine systems, and its types for scene and data
// files (the components Camera, MeshRenderer, LineRenderer, ParticleEffect,
// Light, BlendShapes, PointerRaycaster3D and the asset type "Material").

namespace engine {

class AssetDatabase;
class ComponentRegistry;
class Engine;

// Adds Screen, RenderWorld and PointerRouter3D before the first frame. Components add them
// on first use anyway; doing it at start-up keeps them from being added from inside
// another system's hook, while the engine walks its systems.
void AddWorldSystems(Engine& engine);

void RegisterWorldComponents(ComponentRegistry& registry);
void RegisterWorldAssetTypes(AssetDatabase& database);

}  // namespace engine
