/*
 * Makes the UI shell's component types known to the registry; a new shell component that data
 * files name needs its own line here.
 */
#include "game/ui/game_ui_types.h"

#include "engine/assets/component_registry.h"
#include "game/ui/progress_bar.h"
#include "game/ui/toggle_button.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_process_bar.h"

namespace Game {

void RegisterGameUiComponents(engine::ComponentRegistry& r) {
  r.Register<UIManager>();
  r.Register<UIPanel>();
  r.Register<ProgressBar>();
  r.Register<UIProcessBar>();
  r.Register<ToggleButton>();
}

}  // namespace Game
