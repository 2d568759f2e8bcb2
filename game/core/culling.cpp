/*
 * Limits what cameras draw in two independent ways. CameraDistanceCulling switches mesh renderers
 * on and off every frame, working from a list that is rebuilt when its parent objects change.
 * LayerCulling acts once, in Start, giving each camera a layer mask and a table of distances by
 * layer.
 */
#include "game/core/culling.h"

#include <algorithm>

#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/assets/layer_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Game {

// --- CameraDistanceCulling

void CameraDistanceCulling::Describe(engine::FieldSet<CameraDistanceCulling>& f) {
  f.Field("mainCamera", &CameraDistanceCulling::mainCamera);
  f.Field("cullingDistance", &CameraDistanceCulling::cullingDistance);
  f.Field("parentObjects", &CameraDistanceCulling::parentObjects);
  f.Field("meshRenderers", &CameraDistanceCulling::meshRenderers);
}

void CameraDistanceCulling::Awake() {
  // A list supplied by the scene is kept as it is, but the next change of parents replaces it
  // entirely with what lies under them.
  if (meshRenderers.empty()) CollectRenderers();
}

void CameraDistanceCulling::Update() {
  engine::Camera* camera = mainCamera.get();
  // Without a camera there is no distance to measure, and the renderers keep their last state.
  if (!camera) return;
  const engine::Vec3 eye = camera->transform().position();
  // The enabled flag is written every frame, so a value set elsewhere on a listed renderer does
  // not last. The distance is taken to the renderer's position, not to the edge of its mesh.
  for (const auto& ref : meshRenderers)
    if (engine::MeshRenderer* renderer = ref.get())
      renderer->SetEnabled(engine::Distance(renderer->transform().position(), eye) <= cullingDistance);
}

void CameraDistanceCulling::AddParentObject(engine::GameObject* parent) {
  if (!parent) return;
  if (std::any_of(parentObjects.begin(), parentObjects.end(),
                  [parent](const auto& p) { return p.getUnchecked() == parent; }))
    return;
  parentObjects.emplace_back(parent);
  CollectRenderers();
}

void CameraDistanceCulling::RemoveParentObject(engine::GameObject* parent) {
  if (!parent) return;
  const auto removed = std::erase_if(parentObjects, [parent](const auto& p) { return p.getUnchecked() == parent; });
  if (removed) CollectRenderers();
}

// The list is rebuilt from nothing. If one parent lies beneath another, their shared renderers
// appear twice, which only repeats the same assignment in Update.
void CameraDistanceCulling::CollectRenderers() {
  meshRenderers.clear();
  for (const auto& ref : parentObjects)
    if (engine::GameObject* parent = ref.get())
      for (engine::MeshRenderer* renderer : parent->GetComponentsInChildren<engine::MeshRenderer>(true))
        meshRenderers.emplace_back(renderer);
}

// --- LayerCulling

void LayerCullingSettings::Describe(engine::FieldSet<LayerCullingSettings>& f) {
  f.Field("layerName", &LayerCullingSettings::layerName);
  f.Field("cullingDistance", &LayerCullingSettings::cullingDistance);
}

void LayerCulling::Describe(engine::FieldSet<LayerCulling>& f) {
  f.Field("mainCamera", &LayerCulling::mainCamera);
  f.Field("cameras", &LayerCulling::cameras);
  f.Field("layerCullingSettings", &LayerCulling::layerCullingSettings);
}

void LayerCulling::Start() {
  // The layer names of the loaded data, else the engine's built-in ones.
  const engine::LayerNames builtIn;
  const engine::AssetSystem* data = engine().GetSystem<engine::AssetSystem>();
  const engine::LayerNames& layers = data ? data->loader().layerNames() : builtIn;

  originalCullingMasks.clear();
  // A missing camera still gets an entry, 0, so that index i means the same camera in both lists.
  for (const auto& ref : cameras) originalCullingMasks.push_back(ref ? ref->cullingMask : 0u);
  defaultCullDistances.fill(kDefaultDistance);

  for (size_t i = 0; i < cameras.size(); ++i) {
    engine::Camera* camera = cameras[i].get();
    if (!camera) continue;
    // Each camera starts from a fresh copy of the defaults. If two settings name the same layer,
    // the later distance wins.
    std::array<float, 32> distances = defaultCullDistances;
    uint32_t mask = originalCullingMasks[i];
    for (const LayerCullingSettings& setting : layerCullingSettings) {
      std::optional<int> layer = layers.Find(setting.layerName);
      // The range check must come before the shift and the array access below, which both rely on
      // a valid layer number.
      if (!layer || *layer < 0 || *layer >= engine::LayerNames::kLayerCount) {
        engine::LogWarning("Invalid layer name: {}", setting.layerName);
        continue;
      }
      // Bits are only added: layer 3 sets the bit of value 8, and layers the camera already drew
      // stay drawn.
      mask |= 1u << *layer;
      distances[static_cast<size_t>(*layer)] = setting.cullingDistance;
    }
    camera->cullingMask = mask;
    camera->layerCullDistances = distances;
    camera->layerCullSpherical = true;
  }
}

}  // namespace Game
