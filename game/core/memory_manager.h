#pragma once
// Reactions to low memory.
//
// MemoryManager: runs the low-memory set-up on each low-memory notification
// of the platform (while enabled) and, 2 s of game time after its first
// frame, when the device counts as a low-memory device
// (ServiceLinks::IsLowMemory). The set-up logs "Orv >> Setting Low Memory
// Settings"; in the gameplay scene it deactivates objsToDisable and switches
// off the outlines of outlinesToDisable; in every scene it raises
// AdEvents::DestroySquareBanner 1 s later and releases the ad adapter's
// fallback interstitial 1.5 s later (game time). It may run more than once;
// nothing is undone while the scene lives.
//
// Tosquel::QualitySettings: on its first frame, on a low-memory device,
// stores haptics off.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/world/mesh_renderer.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class MemoryManager : public engine::Component {
 public:
  HOUSE_COMPONENT(MemoryManager)
  static void Describe(engine::FieldSet<MemoryManager>& f);

  static constexpr double kFirstCheckDelay = 2.0;       // game seconds after the first frame
  static constexpr double kSquareBannerDelay = 1.0;     // game seconds after the set-up
  static constexpr double kFallbackAdDelay = 1.5;

  // Scene references.
  std::vector<engine::Ref<engine::GameObject>> objsToDisable;
  std::vector<engine::Ref<engine::MeshRenderer>> outlinesToDisable;  // renderers whose outline goes off
  bool isGameplayScene = false;

  void SetLowMemorySettings();

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace Game

namespace Tosquel {

class QualitySettings : public engine::Component {
 public:
  HOUSE_COMPONENT(QualitySettings)

 protected:
  void Start() override;
};

}  // namespace Tosquel
