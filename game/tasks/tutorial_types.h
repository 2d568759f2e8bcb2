#pragma once
// Set-up of the tutorials for scene files:
//
//   Game::RegisterTutorialComponents(data.components());
//
// Components: TutorialOnboarding, TutorialPointer, UI_TutorialCustomization.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Game {

void RegisterTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace Game
