#pragma once
// CutsceneManager: plays the cut scenes of the gameplay scene (one component,
// living as long as the scene). A scene is requested through the bus with a
// completion callback (a day's finish scene, the school's lunch and laptop
// scenes) or by the power-up of the same name (PizzaDelivery), and is a list
// of snapshots (CutsceneSnap data assets) in the `sceneData` table.
//
// Initialisation (Start): the player's full-body model joins `characters` as
// Teacher ("CutScene:Initialize:Failed" when it has no animator: nothing can
// play then); each character's animator is looked up ("CutScene:<object>:
// NoAnimatorAttached" when it has none).
//
// A scene in order:
//   request   the start design event "Gameplay:Day{n}:CutScene:Start" (bus
//             requests only). A scene that cannot play (not initialised:
//             "CutScene:NotInitialized"; None or an undeclared value; no
//             snapshots), or any request while a scene plays, runs its
//             callback at once (logged), so a caller never waits for a
//             callback that never comes.
//   set-up    isCutSceneActive; fade in (0.7 s) when the first snapshot fades
//             in; the music muted; the characters' poses saved (the baby
//             detached from its parent); the characters put their props away
//             and Dad, Son and Daughter hold still; the player's full-body
//             model shown.
//   0.2 s     (real time) waypoint indicators, HUD, input and the player's
//             hands away; the main camera off and the cut-scene camera on
//             (when the first snapshot uses it); the snapshots start.
//   playing   each snapshot in game time (a pause holds the scene): the camera
//             and the listed characters posed, the video clip looked up (only
//             logged when missing), a wait of its duration; when the last
//             snapshot fades out, each one asks for the 3 s fade 1.5 s before
//             its end, so every cut is covered.
//   finish    Dad, Son and Daughter move on; the music back; the first
//             snapshot's characters back to their saved poses and the baby
//             re-attached to its parent; HUD, input, hands, waypoints and the
//             main camera back; the complete design event; idle again, the
//             callback, then OnCutSceneComplete.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "game/core/callback.h"
#include "game/core/shared_enums.h"
#include "game/tasks/cut_scene_cast.h"
#include "game/tasks/cut_scene_snap.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {
class PlayerReferenceManager;
}  // namespace Game

namespace Game::CutScenes {

// One entry of `sceneData`: a scene's snapshots in play order.
struct CutsceneSceneData {
  CutScene scene = CutScene::None;
  std::vector<const CutsceneSnap*> snaps;    // ids of CutsceneSnap assets
  static void Describe(engine::FieldSet<CutsceneSceneData>& f);
};

// One entry of `characters`: the scene object that plays a character.
struct CutsceneCharacter {
  TaskCharacter character = TaskCharacter::Dad;
  engine::Ref<engine::GameObject> object;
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
  engine::Ref<engine::Camera> mainCamera;       // empty: the player's first-person camera
  engine::Ref<engine::Camera> cutsceneCamera;   // posed by the snapshots; off outside scenes
  std::vector<CutsceneCharacter> characters;    // Teacher (the player's full-body model) joins at Init
  std::vector<CutsceneSceneData> sceneData;

  // Requests.
  void OnCutSceneStart(CutScene scene, const Callback& callback);  // EventManager::CutScene::StartCutScene
  void OnPowerUpStart(Powerups::PowerupType type);                 // EventManager::Powerups::OnPowerupStart
  // Plays the scene, or runs the callback at once when it cannot (see above).
  void StartCutScene(CutScene scene, Callback callback);
  // Takes the player's full-body model and the characters' animators; Start calls it.
  void Init();

  // State.
  CutScene currentScene() const { return currentScene_; }
  bool isPlaying() const { return currentScene_ != CutScene::None; }
  bool initialized() const { return _initialized; }
  const std::vector<const CutsceneSnap*>* SnapsOf(CutScene scene) const;  // null without snapshots

  static constexpr double kSetupDelay = 0.2;  // real seconds between the request and the takeover

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A character the scene can move, found at Init.
  struct CastMember {
    TaskCharacter character = TaskCharacter::Dad;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Animator> animator;     // empty: none attached
  };

  // Scenes.
  void SetupScene();
  void TakeOver();
  engine::Routine PlayScene();
  void PoseSnap(const CutsceneSnap& snap);
  void FinishScene();
  void AbortScene();          // the manager went away mid-scene: restore, no callback
  void RestoreScene();        // what finishing and aborting share
  void EndScene();            // back to idle

  // Objects.
  const PlayerReferenceManager* PlayerRefs() const;
  const CastMember* FindMember(TaskCharacter character);  // logs a missing one once per scene
  engine::GameObject* PlayerModel() const;
  engine::Camera* MainCamera() const;
  void SetPlayerHands(bool shown) const;
  void SetCameras(bool cutScene);
  std::string DayText() const;

  std::vector<CastMember> _animators;           // the characters with their animators, from Init
  engine::Ref<engine::Animator> _playerAnim;
  engine::Ref<engine::GameObject> playerModel3d;
  bool _initialized = false;
  bool initTried_ = false;

  CutScene currentScene_ = CutScene::None;
  Callback onCompleteCallback_;
  const std::vector<const CutsceneSnap*>* snaps_ = nullptr;  // the playing scene's
  CutsceneCast cast_;
  std::vector<TaskCharacter> missing_;          // characters already reported missing in this scene
  bool cameraMissingLogged_ = false;
  engine::DelayedCallHandle takeOver_;
  engine::RoutineHandle play_;
  bool camerasSwitched_ = false;
  bool musicMuted_ = false;
  std::optional<bool> playerModelWasActive_;
};

}  // namespace Game::CutScenes
