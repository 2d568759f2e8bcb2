#pragma once
// BuildModeController: the camera side of build mode (one per gameplay scene).
// It holds the catalogue the panel shows (its categories in display order) and
// a viewpoint per category, flies the player's camera between them, and takes
// the HUD, the hands, the input and the waypoint markers away while the panel
// is open:
//
//   EnableBuildMode(category)   saves the camera pose, hides the HUD, hands off,
//                               DisableInput, markers off, flies to the category
//   MoveCameraToTarget(category) 1 s flight (position and rotation), unscaled time
//   ExitBuildMode()             flies back to the saved pose in 0.25 s, then gives
//                               everything back; without a saved pose (build mode
//                               was never entered) it leaves the camera and the
//                               HUD as they are
//
// A category without a viewpoint is logged and the camera stays put. The
// camera is the player interaction handler's, found when the scene starts,
// unless `_camera` names one. While enabled it answers GetBuildModeController,
// the HUD's CurrentBuildCategory (currentCategoryType) and opens the panel
// the HUD builds (HudLinks::InitBuildMode: UI_BuildMode::Init on it).

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/core/shared_enums.h"
#include "game/core/slot.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

struct BuildModeCategorySO;
class PlayerInteractionHandler;

class BuildModeController : public engine::Component {
  HOUSE_COMPONENT(BuildModeController)

 public:
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kReturnSeconds = 0.25f;

  // One category's camera viewpoint.
  struct Viewpoint {
    BuildModeCategoryType categoryType = BuildModeCategoryType::None;
    engine::Ref<engine::GameObject> target;
    static void Describe(engine::FieldSet<Viewpoint>& f);
  };

  // The enabled controller. No answer: none is enabled.
  static constinit inline QuerySlot<BuildModeController*()> GetBuildModeController{"BuildModeController",
                                                                                   "GetBuildModeController"};

  // Authored.
  std::vector<const BuildModeCategorySO*> buildModeCategoryTypes;  // the panel's categories, in order
  std::vector<Viewpoint> buildModeCategoryTransforms;
  engine::Ref<engine::GameObject> _camera;                         // empty: the player's, at Start
  // The category the HUD's plain build-mode button opens on (None: the panel's first).
  BuildModeCategoryType currentCategoryType = BuildModeCategoryType::None;

  static void Describe(engine::FieldSet<BuildModeController>& f);

  // Build mode (called by the panel).
  void EnableBuildMode(BuildModeCategoryType category);
  void MoveCameraToTarget(BuildModeCategoryType category);
  void ExitBuildMode();
  engine::GameObject* GetCameraTargetTransform(BuildModeCategoryType category) const;  // null: no viewpoint
  const BuildModeCategorySO* CategoryAsset(BuildModeCategoryType category) const;      // the first of that type

  // State.
  bool hasSavedPose() const { return savedPose_.has_value(); }
  bool isReturning() const { return returning_; }
  engine::GameObject* cameraObject() const { return _camera.get(); }

  // Bus answers.
  BuildModeController* Self() { return this; }
  BuildModeCategoryType CurrentCategory() const { return currentCategoryType; }
  void InitPanel(engine::GameObject& panel, BuildModeCategoryType category);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  struct Pose {  // under the camera's parent
    engine::Vec3 position;
    engine::Quat rotation;
  };
  void TakeControlAway() const;   // HUD shown or hidden by the caller; hands, input and markers off
  void GiveControlBack() const;   // HUD, hands, input, markers
  void KillCameraTweens();
  void SetHands(bool on) const;

  std::optional<Pose> savedPose_;  // set by EnableBuildMode, cleared once the camera is back
  engine::Ref<PlayerInteractionHandler> hands_;
  engine::TweenHandle tweenMovement, tweenRotation;
  bool returning_ = false;
};

}  // namespace Game
