#include "game/ui/panel_types.h"

#include "engine/assets/component_registry.h"

namespace Game {

void RegisterPanelComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace Game
