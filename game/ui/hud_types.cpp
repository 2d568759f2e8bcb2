/*
 * Makes the HUD, both connectivity components and the day selection widget known to the registry,
 * so scene files and templates can name them.
 */
#include "game/ui/hud_types.h"

#include "engine/assets/component_registry.h"
#include "game/ui/day_select_tool.h"
#include "game/ui/internet_connectivity_detector.h"
#include "game/ui/ui_hud.h"

namespace Game {

void RegisterHudComponents(engine::ComponentRegistry& registry) {
  registry.Register<UI_HUD>();
  registry.Register<InternetConnectivityDetector>();
  registry.Register<UI_InternetConnectivity>();
  registry.Register<UI_LevelSelect>();
}

}  // namespace Game
