#pragma once
// Set-up of the meta-progression for scene and template files: the component
// types PopUpManager and SelfieMode.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterGameMetaComponents(engine::ComponentRegistry& registry);

}  // namespace Game
