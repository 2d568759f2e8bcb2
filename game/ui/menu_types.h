#pragma once
// Registration of the menu components for scene files and templates.

namespace engine {
class ComponentRegistry;
}

namespace Game {

void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace Game
