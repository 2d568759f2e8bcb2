#pragma once
// Registration of the player components for scene files and templates.

namespace engine {
class ComponentRegistry;
}

namespace Game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace Game
