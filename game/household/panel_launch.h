#pragma once
// What the panel launchers (phone, tablet, ring light, 3D piano) and the
// lunchbox station share: opening their panel and checking what came back,
// taking the HUD away for a panel that owns the screen and giving it back,
// the family holding still, and moving the player's camera to a pose and back.

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"
#include "game/core/shared_enums.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace Game::Household {

// The panel opened on the screen-space canvas, or null when nobody opened it.
engine::GameObject* OpenScreenPanel(UIPanels panel);

void LogPanelMissing(UIPanels panel, bool opened, std::string_view who);

// The opened panel's component T; null, with an error naming `who`, when the
// panel did not open or lacks it.
template <typename T>
T* OpenPanelComponent(UIPanels panel, std::string_view who) {
  engine::GameObject* opened = OpenScreenPanel(panel);
  T* component = opened ? opened->GetComponent<T>() : nullptr;
  if (!component) LogPanelMissing(panel, opened != nullptr, who);
  return component;
}

// The player's camera object (the interaction handler's), or null.
engine::GameObject* PlayerCamera();

void HideHudForPanel();         // waypoint indicators, HUD, overlay canvas
void ShowHudAfterPanel();
void FamilyHoldStill(bool hold);  // BaseStateMachine Disable/EnableMovement for Dad, Son, Daughter

// The camera (a world pose) to `position` and `eulerAngles` over `seconds`; the move's handle (the turn is joined).
engine::TweenHandle MoveCamera(engine::Engine& engine, engine::Transform& camera, engine::Vec3 position,
                               engine::Vec3 eulerAngles, float seconds);

}  // namespace Game::Household
