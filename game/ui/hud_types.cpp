#include "game/ui/hud_types.h"

#include "engine/assets/component_registry.h"

namespace Game {

void RegisterHudComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace Game
