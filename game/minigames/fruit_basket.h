#pragma once
// The least of the fruit-plucking mini-game that the house needs so far: the
// bucket that collects plucked fruit and the fruit itself. A plucked fruit is
// parented to the bucket with its collider off; the fruit that completes
// requiredFruits turns the bucket into FilledFruitBucket. The shopping shelf
// unpacks the bucket's apples in the order they were plucked.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/player/pickable_generic.h"

namespace MiniGames::FruitPlucking {

class PluckableFruit : public engine::Component {
 public:
  HOUSE_COMPONENT(PluckableFruit)
  static void Describe(engine::FieldSet<PluckableFruit>& f);
};

class FruitBasket : public Game::GenericBaseChangeable {
 public:
  HOUSE_COMPONENT(FruitBasket)
  static void Describe(engine::FieldSet<FruitBasket>& f);

  int requiredFruits = 3;                               // authored
  std::vector<engine::Ref<PluckableFruit>> apples;      // in the order they were plucked

  void AddFruit(PluckableFruit& fruit);
  int pluckCount() const { return pluckCount_; }
  void ResetObject() override;                          // the changeable reset, emptied; the fruits stay where they are

 private:
  int pluckCount_ = 0;
};

}  // namespace MiniGames::FruitPlucking
