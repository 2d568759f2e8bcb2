/*
 * Hands the mini-games' component types, from the fruit and its bucket to the four UI panels, to
 * the caller's registry, so that scene files can name them; a further type needs its own Register
 * line here.
 */
#include "game/minigames/minigame_components.h"

#include "engine/assets/component_registry.h"
#include "game/minigames/fruit_basket.h"
#include "game/minigames/ingredient.h"
#include "game/minigames/ui_livestream.h"
#include "game/minigames/ui_mobile_shop.h"
#include "game/minigames/ui_piano.h"
#include "game/minigames/ui_test_check.h"

namespace MiniGames {

void RegisterMiniGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<FruitPlucking::PluckableFruit>();
  registry.Register<FruitPlucking::FruitBasket>();
  registry.Register<Game::Scripts::Minigames::Lunchbox::Ingredient>();
  registry.Register<Game::UI_MobileShop>();
  registry.Register<Game::UI_TestCheck>();
  registry.Register<Game::UI_Livestream>();
  registry.Register<Game::UI_Piano>();
}

}  // namespace MiniGames
