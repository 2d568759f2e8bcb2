#pragma once
// Two ways of drawing less on slow devices.
//
// CameraDistanceCulling: every frame, each listed mesh renderer is drawn only
// while it is at most cullingDistance from the camera. The list holds every
// mesh renderer under parentObjects (collected when the scene is built if the
// scene file does not list them, and again whenever a parent is added or removed).
//
// LayerCulling: on its first frame, gives each camera per-layer culling
// distances: 40 for every layer, and for each named layer of
// layerCullingSettings its own distance (the layer is also added to the
// camera's culling mask); distances are measured spherically. An unknown
// layer name logs "Invalid layer name: <name>" and is skipped.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CameraDistanceCulling : public engine::Component {
 public:
  HOUSE_COMPONENT(CameraDistanceCulling)
  static void Describe(engine::FieldSet<CameraDistanceCulling>& f);

  // Settings and scene references.
  engine::Ref<engine::Camera> mainCamera;
  float cullingDistance = 50.0f;
  std::vector<engine::Ref<engine::GameObject>> parentObjects;
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;  // every mesh renderer under the parents

  // Parents (a missing object, one already listed, or removing one not listed changes nothing).
  void AddParentObject(engine::GameObject* parent);
  void RemoveParentObject(engine::GameObject* parent);
  void CollectRenderers();

 protected:
  void Awake() override;
  void Update() override;
};

// One layer's culling distance, by layer name.
struct LayerCullingSettings {
  std::string layerName;
  float cullingDistance = 0.0f;
  static void Describe(engine::FieldSet<LayerCullingSettings>& f);
};

class LayerCulling : public engine::Component {
 public:
  HOUSE_COMPONENT(LayerCulling)
  static void Describe(engine::FieldSet<LayerCulling>& f);

  static constexpr float kDefaultDistance = 40.0f;

  // Settings and scene references.
  engine::Ref<engine::Camera> mainCamera;
  std::vector<engine::Ref<engine::Camera>> cameras;
  std::vector<LayerCullingSettings> layerCullingSettings;

  // State (filled on the first frame).
  std::vector<uint32_t> originalCullingMasks;  // one per camera
  std::array<float, 32> defaultCullDistances{};

 protected:
  void Start() override;
};

}  // namespace Game
