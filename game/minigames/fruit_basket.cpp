/*
 * Collects plucked fruits under the bucket, counts them, and changes the bucket's item type when
 * the count reaches the required number.
 */
#include "game/minigames/fruit_basket.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace MiniGames::FruitPlucking {

void PluckableFruit::Describe(engine::FieldSet<PluckableFruit>& /*f*/) {}

void FruitBasket::Describe(engine::FieldSet<FruitBasket>& f) {
  f.Include<Game::GenericBaseChangeable>();
  f.Field("requiredFruits", &FruitBasket::requiredFruits);
}

void FruitBasket::AddFruit(PluckableFruit& fruit) {
  fruit.transform().SetParent(&transform(), true);
  if (auto* c = fruit.gameObject().GetComponent<engine::Collider>()) c->SetEnabled(false);
  apples.emplace_back(&fruit);
  // Equality makes the change happen once: with 3 required, a fourth fruit is still stored and
  // counted but triggers nothing.
  if (++pluckCount_ == requiredFruits) ChangeItemType(Game::ItemType::FilledFruitBucket);
}

void FruitBasket::ResetObject() {
  GenericBaseChangeable::ResetObject();
  apples.clear();
  pluckCount_ = 0;
}

}  // namespace MiniGames::FruitPlucking
