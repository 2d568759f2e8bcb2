#pragma once
// CutsceneManager: plays the cut scenes of the gameplay scene (one component,
// living as long as the scene). A scene is requested through the bus with a
// completion callback (a day's finish scene) or by the power-up of the same
// name (PizzaDelivery), and is an authored CutsceneTimeline (data asset) found
// through the `timelines` table.
//
// A scene in order:
//   request   the start design event "Gameplay:Day{n}:CutScene:Start" (bus
//             requests only); a scene that cannot play (None or an undeclared
//             value, no table entry, a missing or empty timeline), or any
//             request while a scene plays, runs its callback at once (logged),
//             so a caller never waits for a callback that never comes.
//   set-up    isCutSceneActive; fade in (0.7 s) when the timeline fades in;
//             the music muted; the poses of everything the timeline moves
//             saved (the baby detached from its parent); the characters put
//             their props away and Dad, Son and Daughter hold still; the
//             player's full-body model shown.
//   0.2 s     (real time) waypoint indicators, HUD, input and the player's
//             hands away; the main camera off and the cut-scene camera on
//             (when the timeline uses it); the video clip looked up (only
//             logged when missing); the timeline starts.
//   playing   the steps at their times, in game time (a pause holds the
//             scene); the closing fade (3 s) 1.5 s before the end.
//   finish    Dad, Son and Daughter move on; the music back; every saved
//             pose restored and the baby re-attached to its parent; HUD,
//             input, hands, waypoints and the main camera back; the complete
//             design event; idle again, OnCutSceneComplete, then the callback.
// A step naming an object that does not exist is logged and skipped.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "game/core/callback.h"
#include "game/core/shared_enums.h"
#include "game/tasks/cut_scene_cast.h"
#include "game/tasks/cut_scene_playback.h"
#include "game/tasks/cut_scene_timeline.h"

namespace engine {
class Camera;
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game::CutScenes {

// One entry of the manager's scene table: which timeline asset plays a scene.
struct CutsceneEntry {
  CutScene scene = CutScene::None;
  std::string timeline;                      // id of a CutsceneTimeline asset
  static void Describe(engine::FieldSet<CutsceneEntry>& f);
};

// One entry of the cast: the scene object that plays a character.
struct CutsceneCharacter {
  TaskCharacter character = TaskCharacter::Dad;
  std::string object;                        // the object's name (may appear later; found when a scene starts)
  static void Describe(engine::FieldSet<CutsceneCharacter>& f);
};

// The cut scenes' run state (engine/core/run_state.h).
struct CutsceneRunState {
  bool isCutSceneActive = false;
};

class CutsceneManager : public engine::Component {
  HOUSE_COMPONENT(CutsceneManager)

 public:
  static void Describe(engine::FieldSet<CutsceneManager>& f);

  // True from the start of a scene's set-up to its end; characters read it.
  static constexpr engine::RunValue<&CutsceneRunState::isCutSceneActive> isCutSceneActive{};

  // Authored.
  engine::Ref<engine::Camera> mainCamera;     // empty: the player's first-person camera
  engine::Ref<engine::Camera> cutsceneCamera; // posed by Camera steps; off outside scenes
  std::vector<CutsceneCharacter> characters;  // the target "Teacher" is always the player's full-body model
  std::vector<CutsceneEntry> timelines;

  // Requests.
  void OnCutSceneStart(CutScene scene, const Callback& callback);  // EventManager::CutScene::StartCutScene
  void OnPowerUpStart(Powerups::PowerupType type);                 // EventManager::Powerups::OnPowerupStart
  // Plays the scene, or runs the callback at once when it cannot (see above).
  void StartCutScene(CutScene scene, Callback callback);

  // State.
  CutScene currentScene() const { return currentScene_; }
  bool isPlaying() const { return currentScene_ != CutScene::None; }
  const CutscenePlayback* playback() const { return playback_.get(); }  // null while setting up or idle

  static constexpr double kSetupDelay = 0.2;  // real seconds between the request and the takeover

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Scenes.
  const CutsceneTimeline* FindTimeline(CutScene scene) const;  // logs why there is none
  void SetupScene();
  void TakeOver();
  void PlayDue(const CutscenePlayback::Due& due);
  void ApplyStep(const CutsceneStep& step);
  void FinishScene();
  void AbortScene();          // the manager went away mid-scene: restore, no callback
  void RestoreScene();        // what finishing and aborting share

  // Objects.
  engine::GameObject* FindTarget(const std::string& target);  // logs a missing one once per scene
  engine::GameObject* FindByName(std::string_view name) const;
  engine::GameObject* PlayerModel() const;
  engine::Camera* MainCamera() const;
  void SetPlayerHands(bool shown) const;
  void SetCameras(bool cutScene);
  std::string DayText() const;

  CutScene currentScene_ = CutScene::None;
  Callback onCompleteCallback_;
  const CutsceneTimeline* timeline_ = nullptr;
  std::unique_ptr<CutscenePlayback> playback_;
  CutsceneCast cast_;
  std::vector<std::string> missing_;           // targets already reported missing in this scene
  engine::DelayedCallHandle takeOver_;
  bool camerasSwitched_ = false;
  bool musicMuted_ = false;
  std::optional<bool> playerModelWasActive_;
};

}  // namespace Game::CutScenes
