#pragma once
// Registration of the panel components for scene files and templates.

namespace engine {
class ComponentRegistry;
}

namespace Game {

void RegisterPanelComponents(engine::ComponentRegistry& registry);

}  // namespace Game
