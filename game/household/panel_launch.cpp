/*
 * Small helpers that turn panel, HUD, family and camera changes into event calls and tweens. They
 * keep no state of their own, so a caller that hides the HUD or holds the family has to make the
 * opposite call later.
 */
#include "game/household/panel_launch.h"

#include "engine/assets/enum_table.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/household/household_use.h"
#include "game/player/player_interaction_handler.h"
#include "engine/world/camera.h"

namespace Game::Household {

engine::GameObject* OpenScreenPanel(UIPanels panel) {
  // An ask that brings no answer becomes null, which OpenPanelComponent then reports as a panel
  // that did not open.
  return EventManager::UI::OpenPanel.Ask(panel, CanvasType::ScreenSpace).value_or(nullptr);
}

void LogPanelMissing(UIPanels panel, bool opened, std::string_view who) {
  engine::LogError("{}: panel {} {}", who, engine::EnumToString(panel),
                   opened ? "opened without its component" : "did not open");
}

engine::GameObject* PlayerCamera() {
  const PlayerInteractionHandler* handler = UsePlayer::Read().handler.get();
  // Null is passed along at each step: no handler or no camera gives a null result.
  engine::Camera* camera = handler ? handler->CameraRefrence() : nullptr;
  return camera ? &camera->gameObject() : nullptr;
}

void HideHudForPanel() {
  ServiceLinks::HideWaypointIndicators.Raise();
  EventManager::UI::HideHUD.Raise();
  EventManager::UI::HideCanvas.Raise(CanvasType::Overlay);
}

void ShowHudAfterPanel() {
  ServiceLinks::ShowWaypointIndicators.Raise();
  EventManager::UI::ShowHUD.Raise();
  EventManager::UI::ShowCanvas.Raise(CanvasType::Overlay);
}

// The event takes one character at a time, so it is raised three times.
void FamilyHoldStill(bool hold) {
  for (TaskCharacter who : {TaskCharacter::Dad, TaskCharacter::Son, TaskCharacter::Daughter}) {
    if (hold)
      EventManager::Character::DisableMovement.Raise(who);
    else
      EventManager::Character::EnableMovement.Raise(who);
  }
}

engine::TweenHandle MoveCamera(engine::Engine& engine, engine::Transform& camera, engine::Vec3 position,
                               engine::Vec3 eulerAngles, float seconds) {
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine);
  // Both tweens start together and last equally long, so the returned move handle also tells when
  // the turn is over.
  tweens.Rotate(camera, eulerAngles, seconds);
  return tweens.Move(camera, position, seconds);
}

}  // namespace Game::Household
