/*
 * Builds a playable test scene before each test body runs: the fixture's member initialisers
 * create the engine and the player's object tree, and its constructor then adds the components and
 * wires their references. A test adds its own objects through Object, Item and Station, starts an
 * action, and advances time in fixed frames with RunFor. Raises on the static event channels reach
 * the recorder, which stamps them against its origin, so a test can check both what happened and
 * when.
 */
#pragma once
// A small scene for the household objects: the player built as the player
// template builds it (body with the camera as its first child, the hands' rig
// and IK constraint, the pour target, the hand holder, the interaction handler
// and the reference holder the hub hands out), a floor, and a bus recorder that
// stamps every raise a use makes with the game time since the use began.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/rig.h"
#include "engine/assets/enum_table.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/player/base_pickable_object.h"
#include "game/player/movement_controller.h"
#include "game/player/player_interaction_handler.h"
#include "game/player/player_reference_manager.h"

namespace Game::test {

constexpr float kDt = 1.0f / 60.0f;

// Only a "use" fills item and target; other entries keep the zero-initialised values, so those two
// fields mean nothing for them.
struct Raise {
  std::string what;  // "use", "input off", "input on", "empty hand", "sound <SoundEffect>", "clip"
  double at;
  ItemType item{};
  InteractionTarget target{};
};

class UseRecorder : public engine::Component {
 public:
  std::vector<Raise> raises;
  // Enum sounds land here with their typed value and also in raises as text, where their order
  // relative to the other events can be read.
  std::vector<std::pair<SoundEffect, double>> sounds;
  // Engine time that counts as zero. It stays 0 until HoldAndUse or a test sets it, and moving it
  // does not restamp entries already recorded.
  double origin = 0.0;
  double now() const { return engine().time().time - origin; }
  void Note(std::string what) { raises.push_back({std::move(what), now()}); }
  void OnUse(ItemType item, InteractionTarget target) { raises.push_back({"use", now(), item, target}); }
  // Matches the whole string, so "sound" alone finds no sound entries. The result holds copies in
  // raise order and is empty when nothing matched.
  std::vector<Raise> Of(std::string_view what) const {
    std::vector<Raise> out;
    for (const Raise& r : raises)
      if (r.what == what) out.push_back(r);
    return out;
  }

 protected:
  void OnEnable() override {
    Listen(EventManager::Interactions::ItemUseEvent, &UseRecorder::OnUse);
    Listen(EventManager::InputEvents::DisableInput, [this] { Note("input off"); });
    Listen(EventManager::InputEvents::EnableInput, [this] { Note("input on"); });
    Listen(EventManager::Interactions::EmptyHand, [this] { Note("empty hand"); });
    Listen(EventManager::Sounds::PlaySoundOneShotEnum, [this](SoundEffect effect, float /*volume*/) {
      sounds.push_back({effect, now()});
      Note("sound " + std::string(engine::EnumName(effect)));
    });
    Listen(EventManager::Sounds::PlaySoundOneShotClip, [this](const engine::AudioClipPtr&, float) { Note("clip"); });
  }
};

class StationScene : public ::testing::Test {
 public:
  // Members initialise in declaration order, and nearly all below are made from the engine, so it
  // must stay first. Likewise each parent object must be declared before its children, and log
  // before the guard that installs it.
  engine::Engine engine;
  std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
  engine::ScopedLogSink logGuard{log};
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine);
  GameManager& hub = engine.CreateObject("GameManager").AddComponent<GameManager>();
  engine::GameObject& body = engine.CreateObject("Player");
  engine::GameObject& eye = engine.CreateObject("FirstPersonCamera", &body.transform());
  engine::GameObject& hands = engine.CreateObject("Hands", &eye.transform());
  engine::GameObject& handRig = engine.CreateObject("HandRig", &hands.transform());
  engine::GameObject& holder = engine.CreateObject("HandPropHolder", &hands.transform());
  engine::GameObject& ikTarget = engine.CreateObject("HandIkTarget", &eye.transform());
  engine::GameObject& milkPour = engine.CreateObject("MilkPourIkTarget", &eye.transform());
  engine::IKConstraint* ik = nullptr;
  engine::RigBuilder* rig = nullptr;
  PlayerInteractionHandler* handler = nullptr;
  UseRecorder& bus = engine.CreateObject("Bus").AddComponent<UseRecorder>();
  // Owns the item data while items keep raw pointers to it. Each entry has its own heap
  // allocation, so those pointers survive the vector growing.
  std::vector<std::unique_ptr<PickableItemData>> datas;

  StationScene() {
    engine::GameObject& floor = engine.CreateObject("Floor");
    // Half the 1 m thickness below zero puts the walking surface at y = 0.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
    body.SetTag("Player");
    body.transform().SetPosition({0, 0.05f, 0});
    auto& capsule = body.AddComponent<engine::CharacterController>();
    // The centre is half the 1.8 height, so the capsule's bottom sits at the body's origin: 0.05
    // above the floor at the start.
    capsule.SetCenter({0, 0.9f, 0});
    capsule.SetRadius(0.35f);
    capsule.SetHeight(1.8f);
    auto& movement = body.AddComponent<MovementController>();
    eye.transform().SetLocalPosition({0, 1.6f, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    hands.transform().SetLocalPosition({0, -0.15f, 0.5f});
    auto& handRigRig = handRig.AddComponent<engine::Rig>();
    // The rig, its constraint and the builder all start switched off, so the arm follows no target
    // until game code turns them on.
    handRigRig.weight = 0;
    ik = &handRig.AddComponent<engine::IKConstraint>();
    ik->root = &hands;
    ik->tip = &holder;
    ik->target = &ikTarget;
    ik->weight = 0;
    rig = &hands.AddComponent<engine::RigBuilder>();
    rig->layers.push_back({&handRigRig, true});
    rig->SetEnabled(false);
    milkPour.transform().SetLocalPosition({0.1f, -0.15f, 0.45f});
    handler = &body.AddComponent<PlayerInteractionHandler>();
    handler->camera = &camera;
    handler->handPropHolder = &holder;
    auto& refs = body.AddComponent<PlayerReferenceManager>();
    refs.mainCamera = &camera;
    refs.playerInteractionHandler = handler;
    refs.playerMovement = &movement;
    refs.playerRigBuilder = rig;
    refs.twoBoneIKConstraint = ik;
    refs.handPropHolder = &holder;
    refs.milkPourIkTarget = &milkPour;
    hub.PlayerReferenceManager = &refs;
  }

  const PickableItemData* Data(ItemType type) {
    datas.push_back(std::make_unique<PickableItemData>());
    datas.back()->itemType = type;
    datas.back()->holdPositionOffset = {0, 0, 0.05f};
    return datas.back().get();
  }
  // Holds only what Object makes, Item and Station included; the player and floor are absent.
  // Reusing a name replaces the earlier pointer here but leaves the earlier object in the scene.
  std::map<std::string, engine::GameObject*> named;  // every object made here, also once hidden
  // The position is local when a parent is given and in world space otherwise.
  engine::GameObject& Object(const std::string& name, engine::Vec3 at, engine::Transform* parent = nullptr) {
    engine::GameObject& o = engine.CreateObject(name, parent);
    named[name] = &o;
    if (parent) {
      o.transform().SetLocalPosition(at);
    } else {
      o.transform().SetPosition(at);
    }
    return o;
  }
  // A carried item of class T, lying on a shelf beside the player.
  template <typename T>
  T& Item(const std::string& name, ItemType type) {
    engine::GameObject& o = Object(name, {-1.5f, 1.0f, 0});
    o.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    // Without gravity the item stays at its place in the air, as no shelf is built under it.
    o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    o.AddComponent<engine::MeshRenderer>();
    auto& item = o.AddComponent<T>();
    item.pickableData = Data(type);
    return item;
  }
  // A household object straight ahead of the camera, 1.2 m away.
  template <typename T>
  T& Station(const std::string& name, InteractionTarget target, std::vector<ItemType> required) {
    // The height is the body's 0.05 plus the eye's 1.6, which puts the centre level with the
    // camera of an unturned player at the origin.
    engine::GameObject& o = Object(name, {0, 1.65f, 1.2f});
    o.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    auto& station = o.AddComponent<T>();
    station.interactableType = target;
    station.requiredItems = std::move(required);
    return station;
  }

  // Takes the item into the hand, then presses interact at the object ahead; the recorder's clock starts.
  void HoldAndUse(BasePickableObject& item) {
    // Lets the new objects run a few frames before the pick-up, which then gets half a second (30
    // frames) to settle.
    engine.RunFrames(3, kDt);
    handler->PickItem(item, item.gameObject());
    engine.RunFrames(30, kDt);
    // Puts the player back at the starting spot, facing straight ahead, so the aim meets the
    // station whatever the earlier frames did. The frame that follows runs with this pose before
    // interact is pressed.
    body.transform().SetPosition({0, 0.05f, 0});
    body.transform().SetRotation(engine::Quat::Identity());
    eye.transform().SetLocalRotation(engine::Quat::Identity());
    engine.Frame(kDt);
    // Resetting after that frame drops the pick-up's own raises. Anything raised directly inside
    // the press is stamped 0; no frame runs after it, so the caller advances time.
    bus.origin = engine.time().time;
    bus.raises.clear();
    bus.sounds.clear();
    handler->Interaction(true);
  }
  // Stops at the first frame that reaches the end time, so it can overshoot by less than one
  // frame; 0.5 s takes about 30 frames.
  void RunFor(double seconds) {
    const double end = engine.time().time + seconds;
    while (engine.time().time < end) engine.Frame(kDt);
  }
};

}  // namespace Game::test
