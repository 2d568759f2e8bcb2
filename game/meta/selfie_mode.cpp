/*
 * Runs selfie mode as a pair of moves: SetupSelfie takes the HUD, input, hands and main camera
 * away, and CloseSelfie gives them back. CanTakeSelfie decides first, before anything has been
 * changed, so a refusal has nothing to undo. The open flag is shared run state, which other code
 * can read without holding the component.
 */
#include "game/meta/selfie_mode.h"

#include "engine/anim/animator.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/physics/physics_world.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/toast.h"

namespace Game {

void SelfieMode::Describe(engine::FieldSet<SelfieMode>& f) {
  f.Field("mainCamera", &SelfieMode::mainCamera);
  f.Field("selfieCamera", &SelfieMode::selfieCamera);
  f.Field("player3d", &SelfieMode::player3d);
  f.Field("playerAnim", &SelfieMode::playerAnim);
  f.Field("player", &SelfieMode::player);
  f.Field("hands", &SelfieMode::hands);
}

// The flag lives in the run state and not in the component, so it is cleared here for a new scene.
void SelfieMode::Awake() {
  engine().ClaimInstance(*this);
  isSelfieOpen = false;
  if (engine::Camera* camera = selfieCamera.get()) camera->SetEnabled(false);
}

bool SelfieMode::CanTakeSelfie() const {
  const engine::GameObject* body = player.get();
  if (body == nullptr) return false;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(const_cast<engine::Engine&>(engine()));
  const engine::LayerMask ignored = physics.layers().GetMask({"Player", "Ignore Raycast"});
  const engine::Transform& t = body->transform();
  // Flattening the direction keeps a tilted body from aiming the cast at the floor or ceiling;
  // Normalized restores the unit length that this shortens.
  engine::Vec3 ahead = t.forward();
  ahead.y = 0;
  const engine::Vec3 origin = t.position() + engine::Vec3{0, kCastHeight, 0};
  // The cast reads the physics world, so transforms moved since its last step have to be pushed
  // into it first.
  physics.SyncTransforms();
  return !physics.SphereCast(origin, kCastRadius, ahead.Normalized(), kCastDistance, ~ignored,
                             engine::QueryTriggerInteraction::Ignore);
}

void SelfieMode::SetupSelfie() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  if (!CanTakeSelfie()) {
    Toast::current(engine()).Show(kNotHereToast, kToastSeconds, false);
    return;
  }
  DisableHUD();
  // The model stands where the player stands (the player's root is at the feet) and faces the same way.
  if (engine::GameObject* model = player3d.get()) {
    if (const engine::GameObject* body = player.get()) model->transform().SetRotation(body->transform().rotation());
    model->SetActive(true);
  }
  if (engine::Animator* animator = playerAnim.get()) animator->SetEnabled(true);
  if (engine::Camera* camera = mainCamera.get()) camera->SetEnabled(false);
  if (engine::Camera* camera = selfieCamera.get()) {
    if (const engine::GameObject* body = player.get()) {
      const engine::Transform& t = body->transform();
      engine::Vec3 ahead = t.forward();
      ahead.y = 0;
      ahead = ahead.Normalized();
      // For a player at (0, 0, 0) facing +z the camera stands at (0, 1.55, 1.4) and looks back at
      // (0, 1.3, 0), slightly downwards.
      camera->transform().SetPosition(t.position() + ahead * kCameraDistance + engine::Vec3{0, kCameraHeight, 0});
      camera->transform().LookAt(t.position() + engine::Vec3{0, kLookHeight, 0});
    }
    camera->SetEnabled(true);
  }
  isSelfieOpen = true;
  // No answer and a null panel both count as failure here.
  if (!EventManager::UI::OpenPanel.Ask(UIPanels::UI_SelfieMode, CanvasType::ScreenSpace).value_or(nullptr)) {
    CloseSelfie();  // no panel to leave through: give everything back now
  }
}

void SelfieMode::DisableHUD() {
  ServiceLinks::HideWaypointIndicators.Raise();
  EventManager::UI::HideHUD.Raise();
  EventManager::InputEvents::DisableInput.Raise();
  engine::SetActive(hands, false);
}

void SelfieMode::EnableHUD() {
  ServiceLinks::ShowWaypointIndicators.Raise();
  EventManager::UI::ShowHUD.Raise();
  EventManager::InputEvents::EnableInput.Raise();
  engine::SetActive(hands, true);
}

// Does not check the flag, so SetupSelfie can also use it to back out. The animator's speed
// returns to 1 so that a changed speed does not carry over to the next selfie.
void SelfieMode::CloseSelfie() {
  EnableHUD();
  if (engine::Animator* animator = playerAnim.get()) animator->speed = 1.0f;
  if (engine::Camera* camera = mainCamera.get()) camera->SetEnabled(true);
  if (engine::Camera* camera = selfieCamera.get()) camera->SetEnabled(false);
  engine::SetActive(player3d, false);
  isSelfieOpen = false;
}

}  // namespace Game
