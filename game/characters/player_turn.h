#pragma once
// The scene player's parts a character's scripted moment moves (the pet's
// entrance, the daughter's comb scene), read from the hub, and the player's
// look-at turn: the body yaws towards a point over `duration` while the camera
// (the body's first child) pitches towards it over the same time; `onComplete`
// (may be empty) runs when the turn ends, also when there is no player.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
class GameObject;
class IKConstraint;
class RigBuilder;
}  // namespace engine

namespace Game {

struct ScenePlayerParts {
  engine::Ref<engine::GameObject> body;    // the movement controller's object
  engine::Ref<engine::GameObject> camera;  // the body's first child
  engine::Ref<engine::RigBuilder> rig;
  engine::Ref<engine::IKConstraint> ik;
  static ScenePlayerParts Read();          // empty handles without a hub or player
};

void TurnPlayerTowards(engine::Engine& engine, engine::Vec3 target, float duration, std::function<void()> onComplete);

}  // namespace Game
