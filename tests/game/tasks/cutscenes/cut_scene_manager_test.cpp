// Cut scenes: requests, snapshots played in game time, the fades, and what the end puts back.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/player/player_reference_manager.h"
#include "game/tasks/cut_scene_manager.h"
#include "game/tasks/cut_scene_snap.h"
#include "game/tasks/cut_scene_types.h"
#include "tests/game/core/game_test_support.h"

namespace Game::CutScenes {
namespace {

// The step of each simulated frame. The timing checks below leave 0.05 s, about three frames, on
// either side of an expected moment.
constexpr float kFrame = 1.0f / 60.0f;

// Writes down what a scene raises.
class SceneListener : public engine::Component {
 public:
  // Request's callback writes "callback:active" or "callback:idle" into the same list, so one
  // sequence shows how the callback and the bus events follow each other.
  std::vector<std::string> heard;  // "hideHUD", "showHUD", "disableInput", "enableInput", "complete", "fade:<s>",
                                   // "freeze:<who>", "free:<who>"

 protected:
  void OnEnable() override {
    Listen(EventManager::UI::HideHUD, &SceneListener::OnHideHud);
    Listen(EventManager::UI::ShowHUD, &SceneListener::OnShowHud);
    Listen(EventManager::UI::DoFadeAnim, &SceneListener::OnFade);
    Listen(EventManager::InputEvents::DisableInput, &SceneListener::OnDisableInput);
    Listen(EventManager::InputEvents::EnableInput, &SceneListener::OnEnableInput);
    Listen(EventManager::CutScene::OnCutSceneComplete, &SceneListener::OnComplete);
    Listen(EventManager::Character::DisableMovement, &SceneListener::OnFreeze);
    Listen(EventManager::Character::EnableMovement, &SceneListener::OnFree);
  }

 private:
  void OnHideHud() { heard.push_back("hideHUD"); }
  void OnShowHud() { heard.push_back("showHUD"); }
  // fmt prints a float in its shortest form, so 0.7f becomes "fade:0.7" and 3.0f becomes "fade:3",
  // which is how the expected lists spell them.
  void OnFade(float seconds) { heard.push_back(fmt::format("fade:{}", seconds)); }
  void OnDisableInput() { heard.push_back("disableInput"); }
  void OnEnableInput() { heard.push_back("enableInput"); }
  void OnComplete() { heard.push_back("complete"); }
  void OnFreeze(TaskCharacter who) { heard.push_back(fmt::format("freeze:{}", who)); }
  void OnFree(TaskCharacter who) { heard.push_back(fmt::format("free:{}", who)); }
};

// One snapshot as JSON: `extra` adds fields or replaces the defaults ("duration" 2, "transition" None, "clipPath" "").
std::string Snap(const std::string& id, const std::string& extra = {}) {
  nlohmann::json fields = {{"duration", 2}, {"transition", "None"}, {"clipPath", ""}};
  // `extra` is the inside of a JSON object without its braces; when empty it parses as {}. The
  // update works field by field: "duration": 3 replaces the 2 and leaves the transition and clip
  // path as they were. Malformed text makes the parse throw and fails the test.
  fields.update(nlohmann::json::parse("{" + extra + "}"));
  return nlohmann::json{{"type", "CutsceneSnap"}, {"id", id}, {"fields", fields}}.dump();
}

// The animators of the scene's characters: two looping states.
std::shared_ptr<const engine::AnimatorController> TwoStates() {
  auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"name": "Body", "layers": [{
    "name": "Base", "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Wave", "length": 1, "loop": true}]
  }]})"), "body.json");
  return std::make_shared<const engine::AnimatorController>(*controller);
}

// Sets up a cut scene in steps whose order matters: Prepare makes the asset system and the
// listener, AddPlayer and AddCharacter make the people, AddManager loads the snapshots and hands
// the cast over, and Request starts a scene through the bus. The manager and listener pointers
// belong to the current engine and are valid only until it stops.
class CutSceneTest : public Game::testing::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    Prepare();
  }
  // A new engine, for each case of a table.
  void Restart() {
    // Stopping the engine destroys its objects and leaves the fixture's pointers dangling, so
    // Prepare has to follow before any of them is used.
    StopEngine();
    StartEngine();
    Prepare();
  }
  void Prepare() {
    engine().AddSystem<engine::AssetSystem>(engine());
    // The snapshot type has to be known before AddManager loads text that contains snapshots.
    RegisterCutSceneAssetTypes(data().assets());
    listener_ = &engine().CreateObject("Listener").AddComponent<SceneListener>();
    // The entries point at objects of the previous engine after a Restart, and the next manager
    // would be given them.
    cast_.clear();
    manager_ = nullptr;
  }

  engine::AssetSystem& data() { return *engine().GetSystem<engine::AssetSystem>(); }

  // The player with its hidden full-body model (with an animator unless told otherwise).
  engine::GameObject& AddPlayer(bool withAnimator = true) {
    // Returns the body and not the player, since the body is what a scene shows, poses and hides
    // again.
    engine::GameObject& player = engine().CreateObject("Player");
    player.transform().SetLocalPosition({10, 0, 0});
    engine::GameObject& body = engine().CreateObject("Player3D", &player.transform());
    body.SetActive(false);
    if (withAnimator) body.AddComponent<engine::Animator>().SetController(TwoStates());
    player.AddComponent<PlayerReferenceManager>().player3D = &body;
    return body;
  }
  // A character of the cast standing at `x`, playing Idle (add them before the manager).
  engine::GameObject& AddCharacter(TaskCharacter who, float x, engine::Transform* parent = nullptr) {
    engine::GameObject& object = engine().CreateObject(fmt::format("{}Model", who), parent);
    object.transform().SetLocalPosition({x, 0, 0});
    object.AddComponent<engine::Animator>().SetController(TwoStates());
    // Only noted here; the manager gets the list when AddManager copies it, so a character added
    // later is unknown to it.
    cast_.push_back({who, &object});
    return object;
  }
  // The manager, playing `scenes` (scene to snapshot ids) from the snapshots in `snaps` (a JSON array).
  CutsceneManager& AddManager(const std::string& snaps, const std::vector<std::pair<CutScene, std::vector<std::string>>>& scenes) {
    // Loaded before the scenes are filled in, because the entries below look their snapshots up by
    // id.
    EXPECT_TRUE(data().assets().LoadAssetText("snaps.json", snaps).ok());
    manager_ = &engine().CreateObject("CutsceneManager").AddComponent<CutsceneManager>();
    manager_->characters = cast_;
    for (const auto& [scene, ids] : scenes) {
      // A scene given no ids still gets an entry, only without snapshots. That differs from a
      // scene with no entry at all, and the tests use both.
      CutsceneSceneData entry{scene, {}};
      for (const std::string& id : ids) entry.snaps.push_back(data().assets().Get<CutsceneSnap>(id));
      manager_->sceneData.push_back(entry);
    }
    return *manager_;
  }
  CutsceneManager& manager() { return *manager_; }

  // Requests a scene through the bus; the returned counter counts callback runs.
  std::shared_ptr<int> Request(CutScene scene) {
    // Shared with the callback, which the manager may hold for a while, so the counter stays valid
    // on both sides whichever lets go first.
    auto calls = std::make_shared<int>(0);
    EventManager::CutScene::StartCutScene.Raise(scene, [this, calls] {
      ++*calls;
      // Records the flag as it is at the moment of the call, which is the only time a test can see
      // whether the scene had already ended for its caller.
      listener_->heard.push_back(CutsceneManager::isCutSceneActive ? "callback:active" : "callback:idle");
    });
    return calls;
  }
  void Run(double seconds) { engine().RunSeconds(seconds, kFrame); }
  // Matches the whole entry, so "fade" alone finds nothing; Fades collects those by prefix.
  int Heard(const std::string& what) const {
    return static_cast<int>(std::count(listener_->heard.begin(), listener_->heard.end(), what));
  }
  std::vector<std::string> Fades() const {
    std::vector<std::string> out;
    for (const std::string& what : listener_->heard)
      if (what.starts_with("fade:")) out.push_back(what);
    return out;
  }

  SceneListener* listener_ = nullptr;
  CutsceneManager* manager_ = nullptr;
  std::vector<CutsceneCharacter> cast_;  // the manager's characters, set when it is added
};

TEST_F(CutSceneTest, PlaysInGameTimeThenRunsTheCallbackBeforeOnCutSceneComplete) {
  AddPlayer();
  AddManager("[" + Snap("two") + "]", {{CutScene::Cooking, {"two"}}});
  // No frame has run since the manager was added, yet the request has to take over at once: the
  // flag is checked on the very next line.
  auto calls = Request(CutScene::Cooking);
  EXPECT_TRUE(CutsceneManager::isCutSceneActive);
  // The snapshot lasts 2 s after the setup delay, so 0.2 s of it is left here.
  Run(CutsceneManager::kSetupDelay + 1.8);
  EXPECT_EQ(*calls, 0);
  EXPECT_EQ(Heard("hideHUD"), 1);
  EXPECT_EQ(Heard("disableInput"), 1);

  // With the time scale at 0, five seconds of frames add no game time. A scene timed by real time
  // would have ended here.
  engine().SetTimeScale(0.0f);
  Run(5.0);
  EXPECT_EQ(*calls, 0) << "a paused game holds the scene";

  engine().SetTimeScale(1.0f);
  // Enough for the 0.2 s that was left before the pause, and too short for a scene that had
  // started over.
  Run(0.3);
  EXPECT_EQ(*calls, 1);
  EXPECT_FALSE(manager().isPlaying());
  EXPECT_FALSE(CutsceneManager::isCutSceneActive);
  EXPECT_EQ(Heard("showHUD"), 1);
  EXPECT_EQ(Heard("enableInput"), 1);
  for (const char* who : {"Dad", "Son", "Daughter"}) {
    EXPECT_EQ(Heard(fmt::format("freeze:{}", who)), 1) << who;
    EXPECT_EQ(Heard(fmt::format("free:{}", who)), 1) << who;
  }
  ASSERT_GE(listener_->heard.size(), 2u);
  // The callback and "complete" are the last two entries, so the HUD, the input and the characters
  // were already given back when the caller was told.
  EXPECT_EQ(listener_->heard[listener_->heard.size() - 2], "callback:idle") << "idle before the callback";
  EXPECT_EQ(listener_->heard.back(), "complete");
}

TEST_F(CutSceneTest, RequestWhilePlayingIsRefusedAndItsCallbackRunsAtOnce) {
  AddPlayer();
  AddManager("[" + Snap("two") + "]", {{CutScene::Cooking, {"two"}}, {CutScene::PizzaDelivery, {"two"}}});
  Game::testing::LogCapture log;
  auto first = Request(CutScene::Cooking);
  Run(0.5);
  // Refused on the spot: the callback has run before Raise returns, with no frame in between, and
  // the playing scene is untouched.
  auto second = Request(CutScene::PizzaDelivery);
  EXPECT_EQ(*second, 1);
  EXPECT_EQ(*first, 0);
  EXPECT_EQ(manager().currentScene(), CutScene::Cooking);
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "CutScene:PizzaDelivery:Refused:CookingIsPlaying"));

  // 0.5 s + 2 s = 2.5 s, past the first scene's 0.2 s of setup and 2 s of snapshot.
  Run(2.0);
  EXPECT_EQ(*first, 1) << "the playing scene keeps its own callback";
  EXPECT_EQ(*second, 1);
}

// A caller never waits for a scene that does not come: the day would never finish.
TEST_F(CutSceneTest, SceneThatCannotPlayRunsItsCallbackAtOnce) {
  struct Case {
    bool withPlayerAnimator;
    CutScene scene;
    // Log lines the case must produce. The last one also labels the case in failure messages.
    std::vector<const char*> logged;
  };
  // Without a player animator the manager fails to initialise, and the request then finds it
  // unready. None and 42 are not playable scenes, and 42, which has no name, is logged by its
  // number. Intro has no entry at all and MomTired has one without snapshots; both are reported as
  // having no scene data.
  const Case cases[] = {
      {false, CutScene::Cooking, {"CutScene:Initialize:Failed", "CutScene:NotInitialized"}},
      {true, CutScene::None, {"CutScene:Unknown:None"}},
      {true, static_cast<CutScene>(42), {"CutScene:Unknown:42"}},
      {true, CutScene::Intro, {"CutScene:Intro:NoSceneData"}},
      {true, CutScene::MomTired, {"CutScene:MomTired:NoSceneData"}},
  };
  for (const Case& c : cases) {
    // Each case needs its own engine, since a second manager or player beside the old ones would
    // answer the same request.
    Restart();
    Game::testing::LogCapture log;
    AddPlayer(c.withPlayerAnimator);
    AddManager("[" + Snap("two") + "]", {{CutScene::Cooking, {"two"}}, {CutScene::MomTired, {}}});
    // One frame lets the manager start before the request, so a failed initialisation is met as a
    // state it is already in.
    Run(kFrame);
    auto calls = Request(c.scene);
    EXPECT_EQ(*calls, 1) << c.logged.back();
    for (const char* line : c.logged) EXPECT_TRUE(log.sink->Contains(line)) << line;
    EXPECT_FALSE(manager().isPlaying()) << c.logged.back();
    EXPECT_FALSE(CutsceneManager::isCutSceneActive) << c.logged.back();
    // A refused scene must not hide the HUD, because no end would follow to show it again.
    EXPECT_EQ(Heard("hideHUD"), 0) << c.logged.back();
  }
}

// The first snapshot fades the start in, the last one fades every snapshot's end out; a scene lasts 0.2 s
// plus each snapshot's duration, never less than its 1.5 s fade window.
TEST_F(CutSceneTest, TransitionsOfTheFirstAndLastSnapshotsDecideTheFades) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, float>> snaps;  // transition, duration
    std::vector<std::string> fades;                    // in order
  };
  // Worked through for "LastFadesOutEverySnapshot": the first snapshot is None, so there is no
  // fade-in, and the FadeIn in the middle does not count. The last is FadeOut, so all three
  // snapshots close with a fade. In "OnlyFirstAndLastCount" the first only fades out and the last
  // only fades in, so nothing fades.
  const Case cases[] = {
      {"None", {{"None", 2}}, {}},
      {"FadeIn", {{"FadeIn", 2}}, {"fade:0.7"}},
      {"FadeOut", {{"FadeOut", 2}}, {"fade:3"}},
      {"FadeInOut", {{"FadeInOut", 2}}, {"fade:0.7", "fade:3"}},
      {"LastFadesOutEverySnapshot", {{"None", 2}, {"FadeIn", 0.5f}, {"FadeOut", 3}}, {"fade:3", "fade:3", "fade:3"}},
      {"OnlyFirstAndLastCount", {{"FadeOut", 2}, {"FadeInOut", 2}, {"FadeIn", 2}}, {}},
  };
  for (const Case& c : cases) {
    Restart();
    AddPlayer();
    std::string snaps = "[";
    std::vector<std::string> ids;
    float length = 0.0f;
    std::vector<float> fadeAt;  // seconds after the takeover
    for (size_t i = 0; i < c.snaps.size(); ++i) {
      ids.push_back(fmt::format("s{}", i));
      snaps += (i ? "," : "") + Snap(ids.back(), fmt::format(R"("transition": "{}", "duration": {})",
                                                               c.snaps[i].first, c.snaps[i].second));
      // Durations of 2, 0.5 and 3 count as 2, 1.5 and 3, so the scene runs 6.5 s after the setup
      // and its closing fades fall at 0.5, 2 and 5 s.
      length += std::max(c.snaps[i].second, 1.5f);
      fadeAt.push_back(length - 1.5f);
    }
    AddManager(snaps + "]", {{CutScene::Cooking, ids}});
    // Restart made a new engine and no frame has run, so the engine's clock reads the time since
    // this request. The waits below rely on that.
    auto calls = Request(CutScene::Cooking);
    // The closing fades are the rest of the list. When there are none, the loop below is skipped
    // and only the scene's length is checked.
    const size_t fadeIns = std::count(c.fades.begin(), c.fades.end(), "fade:0.7");
    EXPECT_EQ(Fades().size(), fadeIns) << c.name << ": the fade-in comes with the request";
    // Each closing fade is asked for 1.5 s before its snapshot ends.
    for (size_t i = 0; i < fadeAt.size() && c.fades.size() > fadeIns; ++i) {
      // Runs up to 0.05 s before the fade. Measuring from the engine's clock, and not adding up
      // the earlier waits, keeps frame rounding from piling up over the snapshots.
      Run(CutsceneManager::kSetupDelay + fadeAt[i] - engine().time().time - 0.05);
      EXPECT_EQ(Fades().size(), fadeIns + i) << c.name << " before snapshot " << i << "'s fade";
      // Crosses the expected moment and ends 0.05 s after it, so exactly one more fade must have
      // been asked for.
      Run(0.1);
      EXPECT_EQ(Fades().size(), fadeIns + i + 1) << c.name << " after snapshot " << i << "'s fade";
    }
    Run(CutsceneManager::kSetupDelay + length - engine().time().time - 0.05);
    EXPECT_EQ(*calls, 0) << c.name;
    Run(0.1);
    EXPECT_EQ(*calls, 1) << c.name << " lasts " << length;
    // The counts above do not tell the fades apart; this checks their lengths and order.
    EXPECT_EQ(Fades(), c.fades) << c.name;
  }
}

// Only the first snapshot's characters go back; the baby always goes back to its parent; a character whose
// animator did not run is left alone.
TEST_F(CutSceneTest, TheEndPutsBackOnlyTheFirstSnapshotsCharacters) {
  Game::testing::LogCapture log;
  engine::GameObject& body = AddPlayer();
  engine::GameObject& crib = engine().CreateObject("Crib");
  crib.transform().SetLocalPosition({-1, 0, 0});
  engine::GameObject& dad = AddCharacter(TaskCharacter::Dad, -2);
  engine::GameObject& son = AddCharacter(TaskCharacter::Son, -3);
  engine::GameObject& daughter = AddCharacter(TaskCharacter::Daughter, -4);
  // The crib stands at x = -1, so the baby's 0.5 under it is -0.5 in the world. Local and world
  // positions differ, and a mix-up of the two would show.
  engine::GameObject& baby = AddCharacter(TaskCharacter::Baby, 0.5f, &crib.transform());
  // Switched off before the scene begins, because that is when the characters to put back are
  // saved.
  daughter.GetComponent<engine::Animator>()->SetEnabled(false);
  auto& mainCamera = engine().CreateObject("MainCamera").AddComponent<engine::Camera>();
  auto& cutCamera = engine().CreateObject("CutsceneCamera").AddComponent<engine::Camera>();
  AddManager("[" +
                 Snap("first", R"("camPosition": [0, 2, -4], "camRotation": [10, 0, 0], "fov": 50, "camFar": 30,
                    "characterStates": [
                      {"character": "Dad", "position": [1, 0, 2], "rotation": [0, 90, 0], "animation": "Wave"},
                      {"character": "Teacher", "position": [0, 0, 5], "rotation": [0, 0, 0], "animation": "Wave"},
                      {"character": "Daughter", "position": [7, 0, 7], "rotation": [0, 0, 0]},
                      {"character": "Mom", "position": [5, 5, 5], "rotation": [0, 0, 0]}])") +
                 "," +
                 Snap("second", R"("useCamera": false, "clipPath": "Videos/", "characterStates": [
                      {"character": "Son", "position": [3, 0, 3], "rotation": [0, 0, 0]},
                      {"character": "Baby", "position": [6, 0, 6], "rotation": [0, 0, 0]}])") +
                 "]",
             {{CutScene::PizzaDelivery, {"first", "second"}}});
  // Set after the manager is added but before its first frame, since its start already uses the
  // cut-scene camera.
  manager().mainCamera = &mainCamera;
  manager().cutsceneCamera = &cutCamera;
  Run(kFrame);  // Start switches the cut-scene camera off and initialises
  EXPECT_FALSE(cutCamera.enabled());

  // Through the power-up of the same name: no callback.
  EventManager::Powerups::OnPowerupStart.Raise(Powerups::PowerupType::PizzaDelivery);
  ASSERT_EQ(manager().currentScene(), CutScene::PizzaDelivery);
  EXPECT_EQ(baby.transform().parent(), nullptr) << "detached for the scene";
  EXPECT_TRUE(body.activeSelf()) << "the player's model stands in for the player";

  // The poses and the camera come with the first snapshot, after the setup delay and not with the
  // request.
  Run(CutsceneManager::kSetupDelay + 0.1);
  EXPECT_TRUE(cutCamera.enabled());
  EXPECT_FALSE(mainCamera.enabled());
  EXPECT_NEAR(cutCamera.transform().localPosition().z, -4.0f, 1e-4f);
  EXPECT_FLOAT_EQ(cutCamera.fieldOfView, 50.0f);
  EXPECT_FLOAT_EQ(cutCamera.farClipPlane, 30.0f);
  EXPECT_NEAR(dad.transform().localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(dad.transform().localEulerAngles().y, 90.0f, 1e-2f);
  // 0.1 s in, the animator may still be blending from Idle, with Wave as its next state, or have
  // arrived there already. Either will do.
  EXPECT_TRUE(dad.GetComponent<engine::Animator>()->GetNextStateInfo(0).IsName("Wave") ||
              dad.GetComponent<engine::Animator>()->GetCurrentStateInfo(0).IsName("Wave"));
  // No one in the cast is the Teacher: the entry moves the player's own model.
  EXPECT_NEAR(body.transform().position().z, 5.0f, 1e-4f) << "a world pose, wherever the player stands";
  EXPECT_NEAR(son.transform().localPosition().x, -3.0f, 1e-4f) << "posed by the second snapshot";
  // Mom is not in the cast. The entry is logged once and skipped, and the rest of the snapshot
  // still applies.
  EXPECT_EQ(log.sink->Count("CutScene:PizzaDelivery:Object:Mom:NotFound"), 1u);

  // 0.1 s + 2 s puts the scene 0.1 s into its second snapshot.
  Run(2.0);  // the second snapshot
  EXPECT_NEAR(son.transform().localPosition().x, 3.0f, 1e-4f);
  EXPECT_NEAR(baby.transform().position().x, 6.0f, 1e-4f);
  EXPECT_NEAR(cutCamera.transform().localPosition().z, -4.0f, 1e-4f) << "a snapshot without the camera leaves it";
  // A clip that cannot be found costs a warning only; the snapshot's poses are applied all the
  // same.
  EXPECT_TRUE(log.sink->Contains(engine::LogLevel::Warning, "CutsceneManager:Clip:Videos/:NotFound!"));

  // 4.1 s after the setup delay, just past the two snapshots of 2 s each.
  Run(2.0);
  ASSERT_FALSE(manager().isPlaying());
  EXPECT_NEAR(dad.transform().localPosition().x, -2.0f, 1e-4f) << "listed first: back where it stood";
  // The animation is put back along with the position: the first snapshot had switched Dad to
  // Wave.
  EXPECT_TRUE(dad.GetComponent<engine::Animator>()->GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_NEAR(son.transform().localPosition().x, 3.0f, 1e-4f) << "placed later: left where the scene put it";
  EXPECT_NEAR(daughter.transform().localPosition().x, 7.0f, 1e-4f) << "its animator did not run: not saved";
  EXPECT_EQ(baby.transform().parent(), &crib.transform()) << "the baby always goes back to its parent";
  // Only the parent is restored. At world x = 6 under a crib at -1, the baby's local x is now 7
  // and not the 0.5 it had.
  EXPECT_NEAR(baby.transform().position().x, 6.0f, 1e-4f) << "... keeping the pose the scene left it in";
  // The first snapshot had put the model at z = 5; 0 under the player is where it was created.
  EXPECT_NEAR(body.transform().localPosition().z, 0.0f, 1e-4f) << "the player's model goes back with the player";
  EXPECT_FALSE(body.activeSelf());
  EXPECT_TRUE(mainCamera.enabled());
  EXPECT_FALSE(cutCamera.enabled());
  EXPECT_EQ(Heard("complete"), 1);
}

TEST_F(CutSceneTest, TheBabyListedFirstGoesBackToItsParentAndPose) {
  AddPlayer();
  engine::GameObject& crib = engine().CreateObject("Crib");
  crib.transform().SetLocalPosition({-1, 0, 0});
  // World x is -1 + 0.5 = -0.5, the value the last check expects once the scene is over.
  engine::GameObject& baby = AddCharacter(TaskCharacter::Baby, 0.5f, &crib.transform());
  AddManager("[" + Snap("babyMoved", R"("characterStates": [
               {"character": "Baby", "position": [3, 0, 3], "rotation": [0, 0, 0]}])") + "]",
             {{CutScene::LunchTime, {"babyMoved"}}});
  auto calls = Request(CutScene::LunchTime);
  Run(CutsceneManager::kSetupDelay + 0.2);
  EXPECT_EQ(baby.transform().parent(), nullptr);
  EXPECT_NEAR(baby.transform().position().x, 3.0f, 1e-4f);
  Run(2.0);
  ASSERT_EQ(*calls, 1);
  EXPECT_EQ(baby.transform().parent(), &crib.transform());
  // Here the baby is in the first snapshot, so its pose was saved too. In the test before, where
  // only the second snapshot listed it, it got its parent back but kept the scene's pose.
  EXPECT_NEAR(baby.transform().position().x, -0.5f, 1e-4f);
}

TEST_F(CutSceneTest, ManagerGoneMidScenePutsThingsBack) {
  AddPlayer();
  engine::GameObject& crib = engine().CreateObject("Crib");
  engine::GameObject& baby = AddCharacter(TaskCharacter::Baby, 0, &crib.transform());
  AddManager("[" + Snap("two") + "]", {{CutScene::LunchTime, {"two"}}});
  auto calls = Request(CutScene::LunchTime);
  // Stops inside the snapshot, with the baby detached, the HUD hidden and the characters frozen:
  // the state the manager must not leave behind.
  Run(CutsceneManager::kSetupDelay + 0.1);
  ASSERT_EQ(baby.transform().parent(), nullptr);

  // Takes effect within the call, so the checks that follow see what the manager's own teardown
  // puts back, with no frame run in between. `manager_` dangles from here on and must not be used.
  engine().DestroyImmediate(manager().gameObject());
  EXPECT_EQ(baby.transform().parent(), &crib.transform());
  EXPECT_FALSE(CutsceneManager::isCutSceneActive);
  EXPECT_EQ(Heard("showHUD"), 1);
  EXPECT_EQ(Heard("free:Dad"), 1);
  Run(1.0);
  // Unlike a refused request, a scene cut short this way drops its callback instead of running it.
  EXPECT_EQ(*calls, 0) << "the scene's owner is gone with the manager";
}

}  // namespace
}  // namespace Game::CutScenes
