#include "game/minigames/minigame_components.h"

#include "engine/assets/component_registry.h"
#include "game/minigames/fruit_basket.h"

namespace MiniGames {

void RegisterMiniGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<FruitPlucking::PluckableFruit>();
  registry.Register<FruitPlucking::FruitBasket>();
}

}  // namespace MiniGames
