#include "game/tasks/tutorial_markers.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/player/player_interaction_handler.h"

namespace Game {

void TutorialTriggerMark::OnTriggerEnter(const engine::Collider& other) {
  if (fired_ || !other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
  fired_ = true;
  // Only this mark's own trigger volume goes off; a solid collider on the same object stays.
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>())
    if (collider->isTrigger()) collider->SetEnabled(false);
}

}  // namespace Game
