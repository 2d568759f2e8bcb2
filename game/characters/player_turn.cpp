/*
 * Finds the player through the GameManager hub and turns it with two tweens, splitting the look
 * direction into body yaw and camera pitch. The parts are read afresh for each turn, so nothing is
 * cached between scenes.
 */
#include "game/characters/player_turn.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_runner.h"
#include "game/core/game_manager.h"
#include "game/player/movement_controller.h"
#include "game/player/player_reference_manager.h"

namespace Game {

ScenePlayerParts ScenePlayerParts::Read() {
  ScenePlayerParts parts;
  GameManager* hub = GameManager::Instance.get();
  PlayerReferenceManager* refs = hub ? hub->PlayerReferenceManager.get() : nullptr;
  if (!refs) return parts;
  if (MovementController* movement = refs->playerMovement.get()) {
    parts.body = &movement->gameObject();
    if (engine::Transform* first = movement->transform().GetChild(0)) parts.camera = &first->gameObject();
  }
  // Filled even when there is no movement controller, so each handle must be tested on its own.
  parts.rig = refs->playerRigBuilder;
  parts.ik = refs->twoBoneIKConstraint;
  return parts;
}

void TurnPlayerTowards(engine::Engine& engine, engine::Vec3 target, float duration, std::function<void()> onComplete) {
  const ScenePlayerParts player = ScenePlayerParts::Read();
  engine::GameObject* body = player.body.get();
  engine::GameObject* camera = player.camera.get();
  if (!body || !camera) {
    // Runs at once, inside this call, so a caller waiting to give input back is not left hanging.
    if (onComplete) onComplete();
    return;
  }
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine);
  // Yaw from the flat direction, pitch from the camera's own height.
  const engine::Vec3 flat = target - body->transform().position();
  // Yaw is measured from +z towards +x: a flat direction of (0, 0, 1) gives 0 degrees and (1, 0,
  // 0) gives 90.
  const float yaw = std::atan2(flat.x, flat.z) * 180.0f / 3.14159265f;
  tweens.Rotate(body->transform(), engine::Vec3{0, yaw, 0}, duration);
  const engine::Vec3 eye = camera->transform().position();
  const engine::Vec3 toTarget = target - eye;
  const float across = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
  // Negative pitch looks up: a target 1 above the eye and 1 across gives -45.
  const float pitch = -std::atan2(toTarget.y, across) * 180.0f / 3.14159265f;
  engine::TweenHandle tilt = tweens.Rotate(camera->transform(), engine::Vec3{pitch, 0, 0}, duration,
                                           engine::TweenSpace::Local);
  // Both tweens last equally long, so the tilt alone can report the end.
  if (onComplete) tilt.OnComplete(std::move(onComplete));
}

}  // namespace Game
