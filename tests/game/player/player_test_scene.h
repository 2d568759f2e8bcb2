/*
 * Provides the fixture that player tests derive from, with helpers to build a body and to play
 * touch input into it. The log capture is installed after the engine but before input, UI and
 * physics are made, so their messages are caught too. A test usually calls MakePlayer, queues
 * input and then steps frames, reading the outcome through the returned Player, whose position and
 * angles come live from the transforms.
 */
#pragma once
// Small scenes for the player tests: a real Engine with input, the UI event
// system and physics, a floor whose top is y = 0, and a player body built the
// way data/templates/player.json builds it (feet at the root, camera at 1.6).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_event_system.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/player/camera_look.h"
#include "game/player/movement_controller.h"

namespace Game::test {

constexpr float kFrame = 1.0f / 60.0f;

// Counts PlayerAnimations::IsMoving raises.
class MovingRecorder : public engine::Component {
 public:
  // Counts repeats of the same value too, so a test can tell one change from a raise in every
  // frame.
  int raises = 0;
  bool last = false;
  void OnMoving(bool moving) {
    ++raises;
    last = moving;
  }

 protected:
  void OnEnable() override { Listen(EventManager::PlayerAnimations::IsMoving, &MovingRecorder::OnMoving); }
};

class PlayerScene : public ::testing::Test {
 protected:
  engine::Engine engine;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink logGuard{log};
  engine::Input& input = engine::Input::Of(engine);
  engine::UIEventSystem& ui = engine::UIEventSystem::Of(engine);
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine);
  // Centred at -0.5 with a height of 1, which puts the top at 0.
  engine::BoxCollider& floor = Box("floor", {0, -0.5f, 0}, {100, 1, 100});

  engine::BoxCollider& Box(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
    engine::GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(centre);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }

  // Plain pointers into objects the engine owns, so a copy refers to the same player. Heading is
  // read from the body and pitch from the camera's local angles, because the two turns are on
  // different objects.
  struct Player {
    engine::GameObject* body = nullptr;
    engine::GameObject* camera = nullptr;
    engine::CharacterController* capsule = nullptr;
    MovementController* movement = nullptr;
    CameraLook* look = nullptr;
    engine::Vec3 position() const { return body->transform().position(); }
    float heading() const { return CameraLook::NormalizeAngle(body->transform().eulerAngles().y); }
    float pitch() const { return CameraLook::NormalizeAngle(camera->transform().localEulerAngles().x); }
  };

  // The capsule is 1.8 high around a centre at 0.9, so its bottom is at the root and feet is where
  // the player stands. The movement data is kept by pointer and must outlive the player; null is
  // passed on as it is.
  Player MakePlayer(engine::Vec3 feet = {0, 0.05f, 0}, const PlayerMovementData* data = nullptr) {
    Player p;
    p.body = &engine.CreateObject("Player");
    p.body->transform().SetPosition(feet);
    p.capsule = &p.body->AddComponent<engine::CharacterController>();
    p.capsule->SetCenter({0, 0.9f, 0});
    p.capsule->SetRadius(0.35f);
    p.capsule->SetHeight(1.8f);
    p.movement = &p.body->AddComponent<MovementController>();
    p.movement->playerMovementData = data;
    p.body->AddComponent<NonMobileInput>();
    p.look = &p.body->AddComponent<CameraLook>();
    p.camera = &engine.CreateObject("FirstPersonCamera", &p.body->transform());
    p.camera->SetTag("MainCamera");
    p.camera->transform().SetLocalPosition({0, 1.6f, 0});
    p.look->camera = &p.camera->AddComponent<engine::Camera>();
    return p;
  }

  // Screen pixels from fractions of the screen (origin bottom left).
  engine::Vec2 At(float fx, float fy) const {
    // Screen::Of wants a mutable engine, hence the cast; only the size is read. On a 1920 by 1080
    // screen, At(0.25, 0.5) gives (480, 540).
    const engine::Vec2 size = engine::Screen::Of(const_cast<engine::Engine&>(engine)).size();
    return {fx * size.x, fy * size.y};
  }
  // A finger drag over `frames` frames, released in the frame after.
  void Drag(int finger, engine::Vec2 from, engine::Vec2 to, int frames) {
    input.QueueTouch(finger, engine::TouchPhase::Began, from);
    engine.Frame(kFrame);
    for (int i = 1; i <= frames; ++i) {
      // With four frames the finger is a quarter of the way after the first and exactly at the end
      // after the fourth. The casts keep the division from rounding down to zero. With zero frames
      // there is no move, only a press and a release at the end point.
      input.QueueTouch(finger, engine::TouchPhase::Moved, from + (to - from) * (float(i) / float(frames)));
      engine.Frame(kFrame);
    }
    input.QueueTouch(finger, engine::TouchPhase::Ended, to);
    engine.Frame(kFrame);
  }
};

}  // namespace Game::test
