#pragma once
// Set-up of the UI shell for scene and template files: the component types
// UIManager, UIPanel, ProgressBar, UIProcessBar and ToggleButton.
//
//   RegisterGameUiComponents(data.components());   // before the data folder loads

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterGameUiComponents(engine::ComponentRegistry& registry);

}  // namespace Game
