#pragma once
// A door of the house template (data/templates/house/door.json) standing at
// the origin of a real Engine with physics and tweens, and the people that
// walk through it: the player (a character capsule tagged "Player") and
// stand-ins for the characters, the baby and pets (kinematic boxes carrying a
// component of the type name the door recognises).
//
// Places (door at the origin, leaf along +X, closed in the XY plane):
//   kFront / kBack  in the front (-Z) or back (+Z) side trigger only
//   kDoorway        in the doorway only
//   kAway           in no trigger

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/player/door.h"
#include "game/player/door_closer.h"
#include "game/player/door_side_trigger.h"
#include "game/player/door_types.h"
#include "tests/game/core/bus_recorder.h"

namespace engine {
class AssetSystem;
}

namespace Game::test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::Vec3 kFront{0.45f, 1.0f, -1.0f};
constexpr engine::Vec3 kBack{0.45f, 1.0f, 1.0f};
constexpr engine::Vec3 kDoorway{0.45f, 1.0f, 0.2f};
constexpr engine::Vec3 kAway{10.0f, 1.0f, 10.0f};

// A component that only answers to a type name (what the door reads of the characters' module).
class StandIn : public engine::Component {
 public:
  explicit StandIn(std::string typeName) : typeName_(std::move(typeName)) {}
  std::string_view TypeName() const override { return typeName_; }

 private:
  std::string typeName_;
};

class DoorScene : public ::testing::Test {
 public:  // the case tables act on the scene
  engine::Engine engine;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink logGuard{log};
  engine::PhysicsWorld& physics;
  engine::AssetSystem& data;
  testing::BusRecorder& bus;
  engine::GameObject* root = nullptr;
  Interactable_SingleDoor* door = nullptr;
  DoorCloser* doorway = nullptr;
  AI_DoorInteractionHelper* front = nullptr;
  AI_DoorInteractionHelper* back = nullptr;

  DoorScene();
  void SetUp() override;

  void Run(double seconds) { engine.RunSeconds(seconds, kFrame); }

  // People.
  engine::GameObject& Player(engine::Vec3 at);
  // typeName "" makes a body the door does not care about.
  engine::GameObject& Someone(const std::string& typeName, engine::Vec3 at);
  static void MoveTo(engine::GameObject& body, engine::Vec3 at) { body.transform().SetPosition(at); }

  // The far edge of the leaf: z > 0 when it swung back, < 0 when it swung to the front.
  engine::Vec3 LeafTip() const { return door->transform().TransformPoint({0.9f, 1.0f, 0.0f}); }
  bool LeafCollidable() const { return door->_collider && door->_collider->enabled(); }
};

}  // namespace Game::test
