#pragma once
// Registration of the HUD's task panel, task cards and step bars
// (UITaskManager, UITask, UITaskBar) for scene files and templates.

namespace engine {
class ComponentRegistry;
}

namespace Game {

void RegisterTaskCardComponents(engine::ComponentRegistry& registry);

}  // namespace Game
