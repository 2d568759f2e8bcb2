#pragma once
// A small house for the character tests: a real engine, a 20 x 20 floor with
// a navigation mesh, and family characters that walk on it.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/collider.h"
#include "game/characters/ai_animator.h"
#include "game/characters/base_state_machine.h"
#include "game/characters/character_types.h"
#include "game/characters/fsm.h"
#include "game/characters/interactable_character.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"

namespace Game::testing {

// Writes down every task a character asks to activate.
class ActivationRecorder : public engine::Component {
 public:
  std::vector<const Task*> activated;
  std::vector<std::pair<ItemType, InteractionTarget>> itemUses;

  int Count(const Task& task) const {
    int n = 0;
    for (const Task* t : activated) n += t == &task ? 1 : 0;
    return n;
  }

 protected:
  void OnEnable() override {
    Listen(EventManager::Tasks::AIActivateTask, &ActivationRecorder::OnActivate);
    Listen(EventManager::Interactions::ItemUseEvent, &ActivationRecorder::OnItemUse);
  }

 private:
  void OnActivate(const Task& task) { activated.push_back(&task); }
  void OnItemUse(ItemType item, InteractionTarget target) { itemUses.emplace_back(item, target); }
};

// Writes down every clip the bus is asked to play, by name.
class ClipRecorder : public engine::Component {
 public:
  std::vector<std::string> played;

 protected:
  void OnEnable() override {
    Listen(EventManager::Sounds::PlaySoundOneShotClip,
           [this](const engine::AudioClipPtr& clip, float) { played.push_back(clip ? clip->name() : ""); });
  }
};

// A spot where a character performs a task.
inline AIData Spot(engine::Vec3 position, float yaw = 90.0f) {
  AIData spot;
  spot.taskPosition = position;
  spot.taskRotation = {0, yaw, 0};
  spot.onTaskIdleAnimName = "TaskIdle";
  spot.onItemUseAnimName = "Cheer";
  return spot;
}

// The shipped state graph of the family (data/assets/character_states.json).
inline const engine::AssetDatabase& ShippedStates() {
  static engine::AssetDatabase db;
  static const bool loaded = [] {
    RegisterCharacterAssetTypes(db);
    return db.LoadAssetFiles({HOUSE_SOURCE_DIR "/data/assets/character_states.json"}).ok();
  }();
  EXPECT_TRUE(loaded);
  return db;
}

class CharacterScene : public ::testing::Test {
 protected:
  std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
  engine::Engine& engine = *engine_;
  ActivationRecorder& recorder = engine.CreateObject("Recorder").AddComponent<ActivationRecorder>();

  void SetUp() override {
    engine::GameObject& floor = engine.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
  }
  void TearDown() override {
    engine_.reset();
    EXPECT_EQ(EventManager::SlotsWithHandlers(), std::vector<std::string>{}) << "a component did not detach";
    EXPECT_EQ(BaseStateMachine::DisableMovement.HandlerCount(), 0u);
    EXPECT_EQ(BaseStateMachine::EnableMovement.HandlerCount(), 0u);
  }

  void BuildMesh() { ASSERT_TRUE(engine::NavMeshSystem::Of(engine).Build()); }
  void RunSeconds(double seconds) { engine.RunSeconds(seconds, 1.0f / 60.0f); }

  // A family member standing at `position`; its body parts are added before the
  // character component so it finds them.
  InteractableCharacter& Character(TaskCharacter who, InteractionTarget type, engine::Vec3 position,
                                   bool withAgent = true) {
    engine::GameObject& body = engine.CreateObject(std::string(engine::EnumName(who)));
    body.SetActive(false);  // woken once complete, as a scene file builds it
    body.transform().SetPosition(position);
    if (withAgent) body.AddComponent<engine::NavMeshAgent>();
    auto& machine = body.AddComponent<BaseStateMachine>();
    machine.character = who;
    machine._initialState = ShippedStates().Get<FSM::BaseState>("patrolState");
    auto& animator = body.AddComponent<engine::Animator>();
    animator.SetController(Controller());
    body.AddComponent<AI_Animator>();
    auto& character = body.AddComponent<InteractableCharacter>();
    character.character = who;
    character.interactableType = type;
    body.SetActive(true);
    return character;
  }


 public:
  // The family's animator states the tests play (also for characters built outside this fixture).
  static std::shared_ptr<const engine::AnimatorController> Controller() {
    const char* text = R"({"name": "Family", "layers": [{"name": "Base", "states": [
        {"name": "Movement", "clip": "walk", "length": 1, "loop": true},
        {"name": "TaskIdle", "clip": "wait", "length": 1, "loop": true},
        {"name": "Cheer", "clip": "cheer", "length": 1, "loop": true}]}]})";
    auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(text), "family.json");
    EXPECT_TRUE(controller);
    return std::make_shared<const engine::AnimatorController>(*controller);
  }
};

}  // namespace Game::testing
