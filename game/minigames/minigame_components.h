#pragma once
// The mini-game parts the scene files name.

namespace engine {
class ComponentRegistry;
}

namespace MiniGames {

void RegisterMiniGameComponents(engine::ComponentRegistry& registry);

}  // namespace MiniGames
