#pragma once
// The household objects the scene files name.

namespace engine {
class ComponentRegistry;
}

namespace Game {

void RegisterHouseholdComponents(engine::ComponentRegistry& registry);

}  // namespace Game
