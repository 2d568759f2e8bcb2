#include "game/player/player_types.h"

#include "engine/assets/component_registry.h"

namespace Game {

void RegisterPlayerComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace Game
