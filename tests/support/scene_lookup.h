#pragma once
// SceneLookup: where things are, found the way a person finds them in the
// house: the items of the item registry, the objects of the interactable
// registry, and characters (and any other usable object) by their interactable
// type. Each answer is the nearest active one and the point to aim at.

#include <optional>

#include "engine/core/math.h"
#include "game/core/shared_enums.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Game {
class BasePickableObject;
}  // namespace Game

namespace autoplay {

struct Place {
  engine::GameObject* object = nullptr;
  engine::Vec3 aim;  // the middle of its colliders (its position without any)
};

class SceneLookup {
 public:
  explicit SceneLookup(engine::Engine& engine) : engine_(engine) {}

  // The nearest item of the type lying about (not the one in hand).
  std::optional<Place> Item(Game::ItemType type, engine::Vec3 near, const Game::BasePickableObject* held) const;
  // The nearest usable object or character of the type.
  std::optional<Place> Target(Game::InteractionTarget target, engine::Vec3 near) const;

  static engine::Vec3 AimPoint(const engine::GameObject& object);

 private:
  engine::Engine& engine_;
};

// Whether `inner` is `outer` or one of its children.
bool IsWithin(const engine::GameObject& inner, const engine::GameObject& outer);

}  // namespace autoplay
