#pragma once
// Registration of the hud components for scene files and templates.

namespace engine {
class ComponentRegistry;
}

namespace Game {

void RegisterHudComponents(engine::ComponentRegistry& registry);

}  // namespace Game
