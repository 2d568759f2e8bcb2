#include "game/ui/menu_types.h"

#include "engine/assets/component_registry.h"

namespace Game {

void RegisterMenuComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace Game
