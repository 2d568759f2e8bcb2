#include "game/player/player_reference_manager.h"

#include "game/core/game_manager.h"

namespace Game {

void PlayerReferenceManager::Start() {
  GameManager* hub = GameManager::Instance.get();
  if (hub && !hub->PlayerReferenceManager) hub->PlayerReferenceManager = this;
}

}  // namespace Game
