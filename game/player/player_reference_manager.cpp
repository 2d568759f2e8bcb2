/*
 * Hands the player's reference holder to the game hub at start and finds the player's object
 * through that hub.
 */
#include "game/player/player_reference_manager.h"

#include "engine/core/game_object.h"
#include "game/core/game_manager.h"

namespace Game {

void PlayerReferenceManager::Start() {
  GameManager* hub = GameManager::Instance.get();
  // A holder already on the hub is kept, so a later one never replaces it.
  if (hub && !hub->PlayerReferenceManager) hub->PlayerReferenceManager = this;
}

engine::Ref<engine::GameObject> ScenePlayerObject() {
  GameManager* manager = GameManager::Instance.get();
  PlayerReferenceManager* refs = manager ? manager->PlayerReferenceManager.get() : nullptr;
  return refs ? engine::Ref<engine::GameObject>(&refs->gameObject()) : engine::Ref<engine::GameObject>{};
}

}  // namespace Game
