/*
 * Passes each menu component type to the registry in its own Register call and keeps no state of
 * its own.
 */
#include "game/ui/menu_types.h"

#include "engine/assets/component_registry.h"
#include "game/ui/boot_progress.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_splash.h"

namespace Game {

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  registry.Register<BootProgress>();
  registry.Register<UI_Splash>();
  registry.Register<UI_MainMenu>();
}

}  // namespace Game
