#pragma once
// Registration of the task engine's components (TaskManager, DayManager, InteractableMoveToPlace).
//
//   RegisterTaskEngineComponents(registry);  // beside RegisterTaskComponents

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterTaskEngineComponents(engine::ComponentRegistry& registry);

}  // namespace Game
