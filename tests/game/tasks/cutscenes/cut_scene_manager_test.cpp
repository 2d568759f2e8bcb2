// Cut scenes: requests, the timeline played in game time, and what the end puts back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/tasks/cut_scene_manager.h"
#include "game/tasks/cut_scene_timeline.h"
#include "game/tasks/cut_scene_types.h"
#include "tests/game/core/game_test_support.h"

namespace Game::CutScenes {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes down what a scene raises.
class SceneListener : public engine::Component {
 public:
  std::vector<std::string> heard;  // "hideHUD", "showHUD", "disableInput", "enableInput", "complete", "fade:<s>",
                                   // "freeze:<who>", "free:<who>", "sound:<name>"

 protected:
  void OnEnable() override {
    Listen(EventManager::UI::HideHUD, &SceneListener::OnHideHud);
    Listen(EventManager::UI::ShowHUD, &SceneListener::OnShowHud);
    Listen(EventManager::UI::DoFadeAnim, &SceneListener::OnFade);
    Listen(EventManager::InputEvents::DisableInput, &SceneListener::OnDisableInput);
    Listen(EventManager::InputEvents::EnableInput, &SceneListener::OnEnableInput);
    Listen(EventManager::CutScene::OnCutSceneComplete, &SceneListener::OnComplete);
    Listen(EventManager::Sounds::PlaySoundOneShotEnum, &SceneListener::OnSound);
    Listen(EventManager::Character::DisableMovement, &SceneListener::OnFreeze);
    Listen(EventManager::Character::EnableMovement, &SceneListener::OnFree);
  }

 private:
  void OnHideHud() { heard.push_back("hideHUD"); }
  void OnShowHud() { heard.push_back("showHUD"); }
  void OnFade(float seconds) { heard.push_back(fmt::format("fade:{}", seconds)); }
  void OnDisableInput() { heard.push_back("disableInput"); }
  void OnEnableInput() { heard.push_back("enableInput"); }
  void OnComplete() { heard.push_back("complete"); }
  void OnSound(SoundEffect effect, float) { heard.push_back(fmt::format("sound:{}", effect)); }
  void OnFreeze(TaskCharacter who) { heard.push_back(fmt::format("freeze:{}", who)); }
  void OnFree(TaskCharacter who) { heard.push_back(fmt::format("free:{}", who)); }
};

// The timelines the tests play, by id.
constexpr const char* kTimelines = R"([
  {"type": "CutsceneTimeline", "id": "twoSeconds", "fields": {"length": 2, "transition": "None"}},
  {"type": "CutsceneTimeline", "id": "empty", "fields": {"transition": "None"}},
  {"type": "CutsceneTimeline", "id": "staged", "fields": {"length": 3, "transition": "FadeInOut", "steps": [
    {"time": 0, "kind": "Camera", "position": [0, 2, -4], "rotation": [10, 0, 0], "fov": 50},
    {"time": 0.5, "kind": "Show", "target": "Pizza"},
    {"time": 1, "kind": "Pose", "target": "Dad", "position": [1, 0, 2], "rotation": [0, 90, 0]},
    {"time": 1, "kind": "Sound", "sound": "Doorbell"},
    {"time": 1.5, "kind": "Pose", "target": "Nobody", "position": [5, 5, 5]}]}},
  {"type": "CutsceneTimeline", "id": "babyMoved", "fields": {"length": 1, "transition": "None", "steps": [
    {"time": 0, "kind": "Pose", "target": "Baby", "position": [3, 0, 3]}]}},
  {"type": "CutsceneTimeline", "id": "babyKept", "fields": {"length": 1, "transition": "None",
    "keepPoses": ["Baby"], "steps": [{"time": 0, "kind": "Pose", "target": "Baby", "position": [3, 0, 3]}]}}
])";

class CutSceneTest : public Game::testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    auto& data = engine().AddSystem<engine::AssetSystem>(engine());
    RegisterCutSceneAssetTypes(data.assets());
    ASSERT_TRUE(data.assets().LoadAssetText("timelines.json", kTimelines).ok());
    listener_ = &engine().CreateObject("Listener").AddComponent<SceneListener>();
    manager_ = &engine().CreateObject("CutsceneManager").AddComponent<CutsceneManager>();
    manager_->timelines = {{CutScene::Cooking, "twoSeconds"},
                           {CutScene::FamilyYoga, "empty"},
                           {CutScene::MomTired, "noSuchTimeline"},
                           {CutScene::PizzaDelivery, "staged"},
                           {CutScene::LunchTime, "babyMoved"},
                           {CutScene::MomRelax, "babyKept"}};
    manager_->characters = {{TaskCharacter::Dad, "DadModel"}};
  }

  // Requests a scene through the bus; the returned counter counts callback runs.
  std::shared_ptr<int> Request(CutScene scene) {
    auto calls = std::make_shared<int>(0);
    EventManager::CutScene::StartCutScene.Raise(scene, [calls] { ++*calls; });
    return calls;
  }
  void Run(double seconds) { engine().RunSeconds(seconds, kFrame); }
  int Heard(const std::string& what) const {
    return static_cast<int>(std::count(listener_->heard.begin(), listener_->heard.end(), what));
  }

  SceneListener* listener_ = nullptr;
  CutsceneManager* manager_ = nullptr;
};

TEST_F(CutSceneTest, CallbackRunsAfterTheLengthInGameTimeAndNotWhilePaused) {
  auto calls = Request(CutScene::Cooking);
  EXPECT_TRUE(CutsceneManager::isCutSceneActive);
  Run(CutsceneManager::kSetupDelay + 1.8);
  EXPECT_EQ(*calls, 0);
  EXPECT_EQ(Heard("hideHUD"), 1);
  EXPECT_EQ(Heard("disableInput"), 1);

  engine().SetTimeScale(0.0f);
  Run(5.0);
  EXPECT_EQ(*calls, 0) << "a paused game holds the scene";

  engine().SetTimeScale(1.0f);
  Run(0.3);
  EXPECT_EQ(*calls, 1);
  EXPECT_FALSE(manager_->isPlaying());
  EXPECT_FALSE(CutsceneManager::isCutSceneActive);
  EXPECT_EQ(Heard("showHUD"), 1);
  EXPECT_EQ(Heard("enableInput"), 1);
  EXPECT_EQ(Heard("complete"), 1);
  for (const char* who : {"Dad", "Son", "Daughter"}) {
    EXPECT_EQ(Heard(fmt::format("freeze:{}", who)), 1) << who;
    EXPECT_EQ(Heard(fmt::format("free:{}", who)), 1) << who;
  }
  EXPECT_TRUE(listener_->heard.empty() || listener_->heard.back() == "complete");
}

TEST_F(CutSceneTest, RequestWhilePlayingIsRefusedAndItsCallbackRunsAtOnce) {
  Game::testing::LogCapture log;
  auto first = Request(CutScene::Cooking);
  Run(0.5);
  auto second = Request(CutScene::PizzaDelivery);
  EXPECT_EQ(*second, 1);
  EXPECT_EQ(*first, 0);
  EXPECT_EQ(manager_->currentScene(), CutScene::Cooking);
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "CutScene:PizzaDelivery:Refused:CookingIsPlaying"));

  Run(2.0);
  EXPECT_EQ(*first, 1) << "the playing scene keeps its own callback";
  EXPECT_EQ(*second, 1);
}

TEST_F(CutSceneTest, SceneThatCannotPlayRunsItsCallbackAtOnce) {
  struct Case {
    CutScene scene;
    const char* logged;
  };
  const Case cases[] = {
      {CutScene::None, "CutScene:Unknown:None"},
      {static_cast<CutScene>(42), "CutScene:Unknown:42"},
      {CutScene::Intro, "CutScene:Intro:NoTimeline"},
      {CutScene::MomTired, "CutScene:MomTired:MissingTimeline:noSuchTimeline"},
      {CutScene::FamilyYoga, "CutScene:FamilyYoga:EmptyTimeline:empty"},
  };
  for (const Case& c : cases) {
    Game::testing::LogCapture log;
    auto calls = Request(c.scene);
    EXPECT_EQ(*calls, 1) << c.logged;
    EXPECT_TRUE(log.sink->Contains(c.logged)) << c.logged;
    EXPECT_FALSE(manager_->isPlaying()) << c.logged;
    EXPECT_FALSE(CutsceneManager::isCutSceneActive) << c.logged;
  }
  EXPECT_EQ(Heard("hideHUD"), 0);
}

TEST_F(CutSceneTest, StepsTakeEffectAtTheirTimesAndTheEndPutsThingsBack) {
  Game::testing::LogCapture log;
  engine::GameObject& dad = engine().CreateObject("DadModel");
  dad.transform().SetLocalPosition({-2, 0, 0});
  engine::GameObject& pizza = engine().CreateObject("Pizza");
  pizza.SetActive(false);
  engine::GameObject& mainCameraObject = engine().CreateObject("MainCamera");
  auto& mainCamera = mainCameraObject.AddComponent<engine::Camera>();
  auto& cutCamera = engine().CreateObject("CutsceneCamera").AddComponent<engine::Camera>();
  manager_->mainCamera = &mainCamera;
  manager_->cutsceneCamera = &cutCamera;
  Run(kFrame);  // Start switches the cut-scene camera off
  EXPECT_FALSE(cutCamera.enabled());

  // Through the power-up of the same name: no callback.
  EventManager::Powerups::OnPowerupStart.Raise(Powerups::PowerupType::PizzaDelivery);
  ASSERT_EQ(manager_->currentScene(), CutScene::PizzaDelivery);
  EXPECT_EQ(Heard("fade:0.7"), 1);

  Run(CutsceneManager::kSetupDelay + 0.1);
  EXPECT_TRUE(cutCamera.enabled());
  EXPECT_FALSE(mainCamera.enabled());
  EXPECT_NEAR(cutCamera.transform().localPosition().z, -4.0f, 1e-4f);
  EXPECT_FLOAT_EQ(cutCamera.fieldOfView, 50.0f);
  EXPECT_FALSE(pizza.activeSelf());

  Run(0.5);  // 0.6 s into the timeline
  EXPECT_TRUE(pizza.activeSelf());
  EXPECT_NEAR(dad.transform().localPosition().x, -2.0f, 1e-4f) << "the pose is due at 1 s";
  EXPECT_EQ(Heard("sound:Doorbell"), 0);

  Run(0.5);  // 1.1 s
  EXPECT_NEAR(dad.transform().localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(dad.transform().localPosition().z, 2.0f, 1e-4f);
  EXPECT_NEAR(dad.transform().localEulerAngles().y, 90.0f, 1e-2f);
  EXPECT_EQ(Heard("sound:Doorbell"), 1);

  Run(0.5);  // 1.6 s: past the closing fade's start (1.5 s) and the step on a missing object
  EXPECT_EQ(Heard("fade:3"), 1);
  EXPECT_EQ(log.sink->Count("CutScene:PizzaDelivery:Object:Nobody:NotFound"), 1u);

  Run(1.6);
  EXPECT_FALSE(manager_->isPlaying());
  EXPECT_NEAR(dad.transform().localPosition().x, -2.0f, 1e-4f) << "back to where it stood";
  EXPECT_FALSE(pizza.activeSelf()) << "hidden again";
  EXPECT_TRUE(mainCamera.enabled());
  EXPECT_FALSE(cutCamera.enabled());
  EXPECT_EQ(Heard("complete"), 1);
}

TEST_F(CutSceneTest, TheBabyIsReattachedToItsParent) {
  struct Case {
    CutScene scene;
    bool kept;
  };
  for (const Case c : {Case{CutScene::LunchTime, false}, Case{CutScene::MomRelax, true}}) {
    engine::GameObject& crib = engine().CreateObject("Crib");
    crib.transform().SetLocalPosition({-1, 0, 0});
    engine::GameObject& baby = engine().CreateObject("Baby", &crib.transform());
    baby.transform().SetLocalPosition({0, 0.5f, 0});

    auto calls = Request(c.scene);
    Run(CutsceneManager::kSetupDelay + 0.2);
    EXPECT_EQ(baby.transform().parent(), nullptr) << "detached for the scene";
    EXPECT_NEAR(baby.transform().position().x, 3.0f, 1e-4f);

    Run(1.0);
    ASSERT_EQ(*calls, 1);
    EXPECT_EQ(baby.transform().parent(), &crib.transform()) << engine::EnumName(c.scene);
    const engine::Vec3 expected = c.kept ? engine::Vec3{3, 0, 3} : engine::Vec3{-1, 0.5f, 0};
    EXPECT_NEAR(baby.transform().position().x, expected.x, 1e-4f) << engine::EnumName(c.scene);
    EXPECT_NEAR(baby.transform().position().y, expected.y, 1e-4f) << engine::EnumName(c.scene);
    engine().DestroyImmediate(crib);
  }
}

TEST_F(CutSceneTest, ManagerGoneMidScenePutsThingsBack) {
  engine::GameObject& crib = engine().CreateObject("Crib");
  engine::GameObject& baby = engine().CreateObject("Baby", &crib.transform());
  auto calls = Request(CutScene::LunchTime);
  Run(CutsceneManager::kSetupDelay + 0.1);
  ASSERT_EQ(baby.transform().parent(), nullptr);

  engine().DestroyImmediate(manager_->gameObject());
  EXPECT_EQ(baby.transform().parent(), &crib.transform());
  EXPECT_FALSE(CutsceneManager::isCutSceneActive);
  EXPECT_EQ(Heard("showHUD"), 1);
  EXPECT_EQ(Heard("free:Dad"), 1);
  Run(1.0);
  EXPECT_EQ(*calls, 0) << "the scene's owner is gone with the manager";
}

TEST(CutSceneTimelineFiles, ShippedTimelinesLoad) {
  engine::AssetDatabase db;
  RegisterCutSceneAssetTypes(db);
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(HOUSE_SOURCE_DIR) / "data/assets/cutscenes"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  ASSERT_FALSE(files.empty());
  ASSERT_TRUE(db.LoadAssetFiles(files).ok());
  for (const CutsceneTimeline* timeline : db.All<CutsceneTimeline>())
    EXPECT_GT(timeline->Length(), 0.0f) << db.IdOf(timeline);
}

}  // namespace
}  // namespace Game::CutScenes
