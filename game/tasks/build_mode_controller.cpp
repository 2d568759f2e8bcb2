/*
 * Moves the player's camera between furniture viewpoints and withholds player control meanwhile.
 * EnableBuildMode saves the camera's local pose, MoveCameraToTarget starts a pair of tweens, and
 * ExitBuildMode flies back and restores control from the completion callback. savedPose_ and
 * returning_ carry the state between these calls: a saved pose means there is somewhere to return
 * to, and returning_ means the way back has begun. Start must run first, since it finds the camera
 * and the hands.
 */
#include "game/tasks/build_mode_controller.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/player/player_interaction_handler.h"
#include "game/tasks/build_mode_assets.h"
#include "game/tasks/ui_build_mode.h"
#include "game/ui/ui_hud_links.h"

namespace Game {

void BuildModeController::Viewpoint::Describe(engine::FieldSet<Viewpoint>& f) {
  f.Field("categoryType", &Viewpoint::categoryType);
  f.Field("target", &Viewpoint::target);
}

void BuildModeController::Describe(engine::FieldSet<BuildModeController>& f) {
  f.Field("buildModeCategoryTypes", &BuildModeController::buildModeCategoryTypes);
  f.Field("buildModeCategoryTransforms", &BuildModeController::buildModeCategoryTransforms);
  // Asset data names this field without the member's leading underscore.
  f.Field("camera", &BuildModeController::_camera);
  f.Field("currentCategoryType", &BuildModeController::currentCategoryType);
}

// --- Lifecycle

void BuildModeController::OnEnable() {
  Listen(GetBuildModeController, &BuildModeController::Self);
  Listen(HudLinks::CurrentBuildCategory, &BuildModeController::CurrentCategory);
  Listen(HudLinks::InitBuildMode, &BuildModeController::InitPanel);
}

void BuildModeController::Start() {
  PlayerInteractionHandler* handler = engine().FindObjectOfType<PlayerInteractionHandler>();
  hands_ = handler;
  if (!_camera && handler)
    if (engine::Camera* camera = handler->CameraRefrence()) _camera = &camera->gameObject();
  if (!_camera) engine::LogWarning("BuildModeController: no player camera; build mode cannot move the view");
}

void BuildModeController::InitPanel(engine::GameObject& panel, BuildModeCategoryType category) {
  if (UI_BuildMode* buildMode = panel.GetComponent<UI_BuildMode>())
    buildMode->Init(category);
  else
    engine::LogError("BuildModeController: panel '{}' has no UI_BuildMode", panel.name());
}

// --- Lookups

engine::GameObject* BuildModeController::GetCameraTargetTransform(BuildModeCategoryType category) const {
  // The first match ends the search, so a viewpoint with an empty target gives null even if a
  // later one has the same category.
  for (const Viewpoint& viewpoint : buildModeCategoryTransforms)
    if (viewpoint.categoryType == category) return viewpoint.target.get();
  return nullptr;
}

const BuildModeCategorySO* BuildModeController::CategoryAsset(BuildModeCategoryType category) const {
  for (const BuildModeCategorySO* asset : buildModeCategoryTypes)
    if (asset && asset->categoryType == category) return asset;
  return nullptr;
}

// --- Build mode

void BuildModeController::EnableBuildMode(BuildModeCategoryType category) {
  if (engine::GameObject* camera = _camera.get()) {
    // Entering again while still in build mode, or while the camera flies back, keeps the first pose:
    // that is where the player stood, not a point of the flight. Kept under the camera's parent (the
    // player's head), so the camera returns onto the player whatever the flight did.
    if (!savedPose_) savedPose_ = Pose{camera->transform().localPosition(), camera->transform().localRotation()};
  }
  // Entering again during the flight back must clear this, or the next ExitBuildMode would be
  // turned away as already returning.
  returning_ = false;
  EventManager::UI::HideHUD.Raise();
  TakeControlAway();
  MoveCameraToTarget(category);
}

// Changes only the camera's flight and leaves savedPose_ and control alone, so it can be called
// repeatedly to go from one category to another.
void BuildModeController::MoveCameraToTarget(BuildModeCategoryType category) {
  engine::GameObject* target = GetCameraTargetTransform(category);
  if (!target) {
    engine::LogWarning("BuildModeController: category {} has no camera viewpoint; the camera stays", category);
    return;
  }
  engine::GameObject* camera = _camera.get();
  if (!camera) return;
  // A new flight replaces the one under way, so the two never pull the camera apart.
  tweenMovement.Kill();
  tweenRotation.Kill();
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  tweenMovement = tweens.Move(camera->transform(), target->transform().position(), kFlightSeconds).SetUpdate(true);
  tweenRotation = tweens.Rotate(camera->transform(), target->transform().eulerAngles(), kFlightSeconds).SetUpdate(true);
}

void BuildModeController::ExitBuildMode() {
  // A second call during the flight back stops here, so the flight is not restarted and its
  // callback stays in place.
  if (!savedPose_ || returning_) {
    engine::LogInfo("BuildModeController: not in build mode; nothing to give back");
    return;
  }
  EventManager::UI::ShowHUD.Raise();
  // Control stays withheld during the flight; GiveControlBack returns it once the camera has
  // arrived.
  TakeControlAway();
  KillCameraTweens();
  engine::GameObject* camera = _camera.get();
  // No camera means no tween to finish, so the state is cleared and control returned here instead
  // of in the callback.
  if (!camera) {
    savedPose_.reset();
    GiveControlBack();
    return;
  }
  returning_ = true;
  engine::Transform& view = camera->transform();
  // The saved pose is local but the tweens get world-space goals, so it is converted through the
  // parent as it stands now. With an unrotated, unscaled parent at (10, 0, 5), a saved position of
  // (0, 1.5, 0) becomes (10, 1.5, 5).
  const engine::Transform* head = view.parent();
  const engine::Vec3 position = head ? head->TransformPoint(savedPose_->position) : savedPose_->position;
  const engine::Quat rotation = head ? head->rotation() * savedPose_->rotation : savedPose_->rotation;
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  tweenMovement = tweens.Move(view, position, kReturnSeconds).SetUpdate(true);
  tweenRotation = tweens.Rotate(view, rotation, kReturnSeconds)
                      .SetUpdate(true)
                      .OnComplete([self = engine::Ref<BuildModeController>(this)] {
                        // The controller may be gone by the time the flight ends.
                        if (!self) return;
                        // The goal was fixed when the flight started, so a parent that has moved
                        // since would leave the camera off its place; writing the local pose puts
                        // it back exactly.
                        if (engine::GameObject* back = self->_camera.get(); back && self->savedPose_) {
                          back->transform().SetLocalPosition(self->savedPose_->position);
                          back->transform().SetLocalRotation(self->savedPose_->rotation);
                        }
                        self->returning_ = false;
                        self->savedPose_.reset();
                        self->GiveControlBack();
                      });
}

// --- Control

void BuildModeController::TakeControlAway() const {
  SetHands(false);
  EventManager::InputEvents::DisableInput.Raise();
  ServiceLinks::HideWaypointIndicators.Raise();
}

void BuildModeController::GiveControlBack() const {
  EventManager::UI::ShowHUD.Raise();
  SetHands(true);
  EventManager::InputEvents::EnableInput.Raise();
  ServiceLinks::ShowWaypointIndicators.Raise();
}

void BuildModeController::SetHands(bool on) const {
  PlayerInteractionHandler* handler = hands_.get();
  if (!handler) return;
  if (on)
    handler->EnableHands();
  else
    handler->DisableHands();
}

// Ends the tweens on the camera's transform whoever started them, not just the two held here, then
// drops the handles.
void BuildModeController::KillCameraTweens() {
  if (engine::GameObject* camera = _camera.get()) engine::TweenRunner::Of(engine()).KillTweensOf(camera->transform());
  tweenMovement = {};
  tweenRotation = {};
}

}  // namespace Game
