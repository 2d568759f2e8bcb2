#pragma once
// A small scene for the carried-item tests: a camera at eye height looking
// along +Z with the interaction handler, a floor whose top is y = 0, and items
// built as boxes with a collider, a rigid body and a renderer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/player/base_pickable_object.h"
#include "game/player/player_interaction_handler.h"

namespace Game::test {

constexpr float kDt = 1.0f / 60.0f;

// Records the item events of the bus.
class ItemBus : public engine::Component {
 public:
  std::vector<ItemType> pickUps, drops, registered, unregistered;
  int emptyHands = 0;
  int pickTriggers = 0;
  void OnPickUp(ItemType t) { pickUps.push_back(t); }
  void OnDropped(ItemType t) { drops.push_back(t); }
  void OnRegister(ItemType t, BasePickableObject&) { registered.push_back(t); }
  void OnUnRegister(ItemType t, BasePickableObject&) { unregistered.push_back(t); }
  void OnEmptyHand() { ++emptyHands; }
  void OnPickTrigger() { ++pickTriggers; }

 protected:
  void OnEnable() override {
    Listen(EventManager::Interactions::ItemPickUpEvent, &ItemBus::OnPickUp);
    Listen(EventManager::Interactions::ItemDropEvent, &ItemBus::OnDropped);
    Listen(EventManager::Interactions::PickUpItemRegister, &ItemBus::OnRegister);
    Listen(EventManager::Interactions::PickUpItemUnRegister, &ItemBus::OnUnRegister);
    Listen(EventManager::Interactions::EmptyHand, &ItemBus::OnEmptyHand);
    Listen(EventManager::PlayerAnimations::PickTrigger, &ItemBus::OnPickTrigger);
  }
};

class ItemScene : public ::testing::Test {
 public:
  engine::Engine engine;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink logGuard{log};
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine);
  engine::GameObject& player = engine.CreateObject("Player");
  engine::GameObject& eye = engine.CreateObject("Eye", &player.transform());
  engine::GameObject& holder = engine.CreateObject("HandPropHolder", &eye.transform());
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  PlayerInteractionHandler& handler = player.AddComponent<PlayerInteractionHandler>();
  ItemBus& bus = engine.CreateObject("Bus").AddComponent<ItemBus>();
  std::vector<std::unique_ptr<PickableItemData>> datas;

  ItemScene() {
    player.SetTag("Player");
    eye.transform().SetLocalPosition({0, 1.6f, 0});
    handler.camera = &camera;
    handler.handPropHolder = &holder;
    engine::GameObject& floor = engine.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
  }

  const PickableItemData* Data(ItemType type) {
    datas.push_back(std::make_unique<PickableItemData>());
    datas.back()->itemType = type;
    return datas.back().get();
  }

  // An item of class T; the caller sets its own fields before the first frame.
  template <typename T>
  T& Item(const std::string& name, ItemType type, engine::Vec3 at = {0, 1.6f, 2}) {
    engine::GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    o.AddComponent<engine::MeshRenderer>();
    auto& item = o.AddComponent<T>();
    item.pickableData = Data(type);
    return item;
  }

  engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    return engine.CreateObject(name, &parent.transform());
  }

  // Picks up what the camera aims at (the item straight ahead) and lets it reach the hand.
  void PickAimed() {
    engine.Frame(kDt);
    handler.Interaction(true);
    engine.RunFrames(2, kDt);
  }
};

}  // namespace Game::test
