/*
 * Plays a cut scene as a chain of timed snapshots and puts the world back afterwards.
 * StartCutScene checks the request, SetupScene saves poses and freezes characters, TakeOver hides
 * the HUD and hands after a real-time delay, and PlayScene walks the snapshots. FinishScene and
 * AbortScene both run RestoreScene and then EndScene, in that order, because restoring still reads
 * snaps_. The saved poses wait in cast_ from set-up to restore, while _animators, filled by Init,
 * tells which object and animator stand for each character.
 */
#include "game/tasks/cut_scene_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/service_links.h"
#include "game/core/sound_manager.h"
#include "game/player/player_interaction_handler.h"
#include "game/player/player_reference_manager.h"

namespace Game::CutScenes {

namespace {

// The characters whose state machines hold still during a scene.
constexpr TaskCharacter kFrozenCharacters[] = {TaskCharacter::Dad, TaskCharacter::Son, TaskCharacter::Daughter};

// Glides a transform to a pose at constant speed. Older tweens on it are stopped first, so that a
// snapshot does not fight the one before it over the same transform.
void TweenPose(engine::Engine& engine, engine::Transform& transform, const engine::Vec3& position,
               const engine::Vec3& rotation, engine::TweenSpace space) {
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine);
  tweens.KillTweensOf(transform);
  tweens.Move(transform, position, CutsceneSnap::kPoseTime, space).SetEase(engine::Ease::Linear);
  tweens.Rotate(transform, engine::Quat::Euler(rotation), CutsceneSnap::kPoseTime, space)
      .SetEase(engine::Ease::Linear);
}

// True for an animator that exists, is enabled and sits on an active object.
bool Running(const engine::Animator* animator) { return animator != nullptr && animator->isActiveAndEnabled(); }

}  // namespace

// --- Fields

void CutsceneSceneData::Describe(engine::FieldSet<CutsceneSceneData>& f) {
  f.Field("scene", &CutsceneSceneData::scene);
  f.Field("snaps", &CutsceneSceneData::snaps);
}

void CutsceneCharacter::Describe(engine::FieldSet<CutsceneCharacter>& f) {
  f.Field("character", &CutsceneCharacter::character);
  f.Field("object", &CutsceneCharacter::object);
}

void CutsceneManager::Describe(engine::FieldSet<CutsceneManager>& f) {
  f.Field("mainCamera", &CutsceneManager::mainCamera);
  f.Field("cutsceneCamera", &CutsceneManager::cutsceneCamera);
  f.Field("characters", &CutsceneManager::characters);
  f.Field("sceneData", &CutsceneManager::sceneData);
}

// --- Lifecycle

void CutsceneManager::Start() {
  // A scene requested before Start may already be playing; its camera must then stay as it is.
  if (!isPlaying())
    if (engine::Camera* camera = cutsceneCamera.get()) camera->SetEnabled(false);
  if (!initTried_) Init();
}

void CutsceneManager::OnEnable() {
  Listen(EventManager::CutScene::StartCutScene, &CutsceneManager::OnCutSceneStart);
  Listen(EventManager::Powerups::OnPowerupStart, &CutsceneManager::OnPowerUpStart);
}

void CutsceneManager::OnDisable() {
  // The setup delay and the play routine must not outlive the component's active time, and the
  // player must get input and HUD back.
  if (isPlaying()) AbortScene();
}

void CutsceneManager::Init() {
  // Set before the work, so a failed attempt is not repeated: later requests see _initialized
  // still false and are refused.
  initTried_ = true;
  _initialized = false;
  _animators.clear();
  engine::GameObject* model = PlayerModel();
  // The search includes inactive children, since the player's model is normally hidden outside
  // scenes.
  engine::Animator* playerAnim = model != nullptr ? model->GetComponentInChildren<engine::Animator>(true) : nullptr;
  if (playerAnim == nullptr) {
    engine::LogWarning("CutScene:Initialize:Failed");
    return;
  }
  _playerAnim = playerAnim;
  playerModel3d = model;
  for (const CutsceneCharacter& entry : characters) {
    engine::GameObject* object = entry.object.get();
    if (entry.character == TaskCharacter::Teacher || object == nullptr) {
      // Teacher is always the player's model; an entry without an object moves nothing.
      engine::LogWarning("CutScene:{}:CharacterIgnored", entry.character);
      continue;
    }
    engine::Animator* animator = object->GetComponentInChildren<engine::Animator>(true);
    if (animator == nullptr) engine::LogWarning("CutScene:{}:NoAnimatorAttached", object->name());
    // An entry without an animator is still added: it can be moved by snapshots, but plays no
    // animation.
    _animators.push_back({entry.character, object, animator});
  }
  // The player's model joins the list as Teacher, so snapshots can pose it like any other
  // character.
  _animators.push_back({TaskCharacter::Teacher, model, playerAnim});
  _initialized = true;
}

// --- Requests

void CutsceneManager::OnCutSceneStart(CutScene scene, const Callback& callback) {
  // Logged before the request is checked, so refused requests are counted as well.
  ServiceLinks::LogDesignEvent.Raise(fmt::format("Gameplay:Day{}:CutScene:Start", DayText()));
  StartCutScene(scene, callback);
}

void CutsceneManager::OnPowerUpStart(Powerups::PowerupType type) {
  // The power-up is matched to a scene by enumerator name; a type with no scene of the same name
  // plays nothing. Scenes started this way have no callback.
  std::optional<CutScene> scene = engine::EnumFromName<CutScene>(engine::EnumName(type));
  if (!scene || *scene == CutScene::None) return;
  StartCutScene(*scene, {});
}

void CutsceneManager::StartCutScene(CutScene scene, Callback callback) {
  // A request in the frame the scene loads comes before Start.
  if (!initTried_) Init();
  // Stays null through each refusal below; only a known scene with usable snapshots, requested
  // while idle, sets it.
  const std::vector<const CutsceneSnap*>* snaps = nullptr;
  if (isPlaying()) {
    engine::LogWarning("CutScene:{}:Refused:{}IsPlaying", engine::EnumToString(scene), currentScene_);
  } else if (!_initialized) {
    engine::LogError("CutScene:NotInitialized");
  } else if (scene == CutScene::None || !engine::IsDeclared(scene)) {
    engine::LogWarning("CutScene:Unknown:{}", engine::EnumToString(scene));
  } else if (snaps = SnapsOf(scene); snaps == nullptr) {
    engine::LogWarning("CutScene:{}:NoSceneData", scene);
  }
  if (snaps == nullptr) {
    // A refused scene still runs its callback at once, so a caller waiting for the end can go on.
    if (callback) callback();
    return;
  }
  // From here on the manager counts as busy, and these fields must be set before SetupScene, which
  // reads snaps_ and currentScene_.
  currentScene_ = scene;
  onCompleteCallback_ = std::move(callback);
  snaps_ = snaps;
  isCutSceneActive = true;
  SetupScene();
}

const std::vector<const CutsceneSnap*>* CutsceneManager::SnapsOf(CutScene scene) const {
  auto entry = std::find_if(sceneData.begin(), sceneData.end(),
                            [scene](const CutsceneSceneData& e) { return e.scene == scene; });
  if (entry == sceneData.end() || entry->snaps.empty()) return nullptr;
  // One null snapshot rejects the whole scene, so the playing code can use each pointer without a
  // check.
  if (std::find(entry->snaps.begin(), entry->snaps.end(), nullptr) != entry->snaps.end()) return nullptr;
  return &entry->snaps;
}

// --- Playing

void CutsceneManager::SetupScene() {
  missing_.clear();
  cameraMissingLogged_ = false;
  engine::LogInfo("CutScene:{}:Setup", currentScene_);
  if (snaps_->front()->FadesIn()) EventManager::UI::DoFadeAnim.Raise(CutsceneSnap::kFadeInTime);
  // A temporary mute: the player's stored music level stays as it is.
  if (SoundManager* sounds = SoundManager::Instance.get()) {
    sounds->MuteBGMusic();
    // Remembered so that RestoreScene undoes only a mute made here.
    musicMuted_ = true;
  }

  // A character with an animator is saved while that runs; one without, while its object is active. The
  // player's model is hidden until the scene shows it, and always goes back.
  for (const CastMember& member : _animators) {
    engine::GameObject* object = member.object.get();
    if (object == nullptr) continue;
    engine::Animator* animator = member.animator.get();
    const bool saved = member.character == TaskCharacter::Teacher ||
                       (animator != nullptr ? Running(animator) : object->activeInHierarchy());
    if (saved)
      cast_.SavePose(member.character, *object, Running(animator) ? animator : nullptr,
                     member.character == TaskCharacter::Baby);
  }

  EventManager::Character::DisableNPCItems.Raise();
  for (TaskCharacter character : kFrozenCharacters) EventManager::Character::DisableMovement.Raise(character);
  if (engine::GameObject* model = playerModel3d.get()) {
    // Must follow the saving loop: a hidden model's animator is not running there, so no animation
    // state is recorded for it. The old active flag is kept for RestoreScene.
    playerModelWasActive_ = model->activeSelf();
    model->SetActive(true);
  }
  // The model is active but its animator rests until TakeOver switches it on again.
  if (engine::Animator* animator = _playerAnim.get()) animator->SetEnabled(false);
  // The handle is kept so that an interruption during the delay can cancel the take-over.
  takeOver_ = DelayRealtime(kSetupDelay, [this] { TakeOver(); });
}

void CutsceneManager::TakeOver() {
  // The delay has fired, so its handle is dropped and RestoreScene will not try to kill it.
  takeOver_ = {};
  ServiceLinks::HideWaypointIndicators.Raise();
  EventManager::UI::HideHUD.Raise();
  EventManager::InputEvents::DisableInput.Raise();
  SetPlayerHands(false);
  SetCameras(true);
  // The model's animator runs before the first snapshot cross-fades it.
  if (engine::Animator* animator = _playerAnim.get()) animator->SetEnabled(true);
  play_ = StartRoutine(PlayScene());
}

engine::Routine CutsceneManager::PlayScene() {
  // A copy of the pointers, so the loop across waits does not depend on snaps_.
  const std::vector<const CutsceneSnap*> snaps = *snaps_;
  const bool fadesOut = snaps.back()->FadesOut();
  for (const CutsceneSnap* snap : snaps) {
    PoseSnap(*snap);
    // The two waits together last PlayTime: a snapshot of 5 seconds holds for 5 seconds less
    // kFadeWindow, and then for kFadeWindow.
    co_await engine::Wait(snap->PlayTime() - CutsceneSnap::kFadeWindow);
    if (fadesOut) EventManager::UI::DoFadeAnim.Raise(CutsceneSnap::kFadeOutTime);
    co_await engine::Wait(CutsceneSnap::kFadeWindow);
  }
  // Cleared first, because FinishScene reaches RestoreScene from inside this routine, which would
  // otherwise stop the routine it is running in.
  play_ = {};
  FinishScene();
}

// Starts the moves for one snapshot and returns at once; the waits in PlayScene give them time to
// run. Camera poses are local to the camera's parent.
void CutsceneManager::PoseSnap(const CutsceneSnap& snap) {
  if (snap.useCamera) {
    if (engine::Camera* camera = cutsceneCamera.get()) {
      camera->farClipPlane = snap.camFar;
      camera->fieldOfView = snap.fov;
      TweenPose(engine(), camera->transform(), snap.camPosition, snap.camRotation, engine::TweenSpace::Local);
    } else if (!cameraMissingLogged_) {
      engine::LogWarning("CutScene:{}:NoCutsceneCamera", currentScene_);
      cameraMissingLogged_ = true;
    }
  }
  // Characters are posed in world space: the player's model sits under the player, wherever it walked.
  for (const CharacterStateEntry& state : snap.characterStates) {
    const CastMember* member = FindMember(state.character);
    engine::GameObject* object = member != nullptr ? member->object.get() : nullptr;
    // A character without a live object is skipped and the rest of the snapshot still plays;
    // FindMember has logged it.
    if (object == nullptr) continue;
    TweenPose(engine(), object->transform(), state.position, state.rotation, engine::TweenSpace::World);
    engine::Animator* animator = member->animator.get();
    // An empty animation name leaves the current animation running while the character moves.
    if (!state.animation.empty() && Running(animator)) animator->CrossFade(state.animation, 0.01f);
  }
  if (!snap.clipPath.empty()) {
    const engine::AssetSystem* data = engine().GetSystem<engine::AssetSystem>();
    if (data == nullptr || !data->assets().ResourceFile(snap.clipPath))
      engine::LogWarning("CutsceneManager:Clip:{}:NotFound!", snap.clipPath);
  }
}

// Undoes set-up and take-over from whatever point the scene has reached, so it also works during
// the setup delay, before the HUD was hidden or the cameras switched.
void CutsceneManager::RestoreScene() {
  if (takeOver_) engine().Kill(takeOver_);
  takeOver_ = {};
  if (play_) StopRoutine(play_);
  play_ = {};
  for (TaskCharacter character : kFrozenCharacters) EventManager::Character::EnableMovement.Raise(character);
  if (musicMuted_)
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->RestoreBGMusic();
  musicMuted_ = false;
  engine::TweenRunner* tweens = engine().GetSystem<engine::TweenRunner>();
  // The first snapshot decides which characters go back, so snaps_ must still be set here.
  if (snaps_ != nullptr) cast_.Restore(*snaps_->front(), tweens);
  cast_.Clear();
  // The camera is not part of cast_, so its tweens are stopped separately.
  if (engine::Camera* camera = cutsceneCamera.get(); camera != nullptr && tweens != nullptr)
    tweens->KillTweensOf(camera->transform());
  ServiceLinks::ShowWaypointIndicators.Raise();
  EventManager::UI::ShowHUD.Raise();
  EventManager::InputEvents::EnableInput.Raise();
  SetPlayerHands(true);
  SetCameras(false);
  // Needed when the scene is interrupted during the setup delay, while the animator is still off.
  if (engine::Animator* animator = _playerAnim.get()) animator->SetEnabled(true);
  // The flag is empty unless set-up found a model, and then the model's active state is left
  // alone.
  if (playerModelWasActive_) engine::SetActive(playerModel3d, *playerModelWasActive_);
  playerModelWasActive_.reset();
}

void CutsceneManager::FinishScene() {
  RestoreScene();
  ServiceLinks::LogDesignEvent.Raise(fmt::format("Gameplay:Day{}:CutScene:Complete", DayText()));
  engine::LogInfo("CutScene:{}:Complete", currentScene_);
  // Idle before the callback, so that it may start the next scene; the characters hear of the end last.
  Callback callback = std::move(onCompleteCallback_);
  // Takes place after the log line above, which still needs currentScene_.
  EndScene();
  if (callback) callback();
  EventManager::CutScene::OnCutSceneComplete.Raise();
}

// Unlike FinishScene, this drops the callback without running it and raises no completion event.
void CutsceneManager::AbortScene() {
  engine::LogWarning("CutScene:{}:Interrupted", currentScene_);
  RestoreScene();
  EndScene();
}

void CutsceneManager::EndScene() {
  onCompleteCallback_ = nullptr;
  currentScene_ = CutScene::None;
  snaps_ = nullptr;
  isCutSceneActive = false;
}

// --- Objects

const CutsceneManager::CastMember* CutsceneManager::FindMember(TaskCharacter character) {
  // The first entry whose object is alive wins when a character is listed twice.
  auto member = std::find_if(_animators.begin(), _animators.end(), [character](const CastMember& m) {
    return m.character == character && m.object.get() != nullptr;
  });
  if (member != _animators.end()) return &*member;
  // Each missing character is logged once per scene, however many snapshots name it; SetupScene
  // empties the list.
  if (std::find(missing_.begin(), missing_.end(), character) == missing_.end()) {
    engine::LogWarning("CutScene:{}:Object:{}:NotFound", currentScene_, character);
    missing_.push_back(character);
  }
  return nullptr;
}

const PlayerReferenceManager* CutsceneManager::PlayerRefs() const {
  const PlayerReferenceManager* player = nullptr;
  // The game manager's reference comes first; the search through the scene is the fallback when
  // there is no manager or it holds no player.
  if (GameManager* hub = GameManager::Instance.get()) player = hub->PlayerReferenceManager.get();
  if (player == nullptr) player = engine().FindObjectOfType<PlayerReferenceManager>();
  return player;
}

engine::GameObject* CutsceneManager::PlayerModel() const {
  const PlayerReferenceManager* player = PlayerRefs();
  return player != nullptr ? player->player3D.get() : nullptr;
}

engine::Camera* CutsceneManager::MainCamera() const {
  // The authored camera wins over the one the player's references hold.
  if (engine::Camera* camera = mainCamera.get()) return camera;
  const PlayerReferenceManager* player = PlayerRefs();
  return player != nullptr ? player->mainCamera.get() : nullptr;
}

void CutsceneManager::SetPlayerHands(bool shown) const {
  PlayerInteractionHandler* hands = engine().FindObjectOfType<PlayerInteractionHandler>();
  if (hands == nullptr) return;
  if (shown)
    hands->EnableHands();
  else
    hands->DisableHands();
}

void CutsceneManager::SetCameras(bool cutScene) {
  engine::Camera* main = MainCamera();
  engine::Camera* cut = cutsceneCamera.get();
  if (cutScene) {
    // Without a cut-scene camera the main camera stays, so the screen is never left without a view.
    if (!snaps_->front()->useCamera || cut == nullptr) return;
    // Reached only when the first snapshot uses the camera; that snapshot alone decides the switch
    // for the whole scene.
    if (main != nullptr) main->SetEnabled(false);
    cut->SetEnabled(true);
    camerasSwitched_ = true;
    return;
  }
  // Cameras this scene never switched are left untouched.
  if (!camerasSwitched_) return;
  if (main != nullptr) main->SetEnabled(true);
  if (cut != nullptr) cut->SetEnabled(false);
  camerasSwitched_ = false;
}

// Day 3 gives "Gameplay:Day3:CutScene:Start" in the event name; when nobody answers, the number is
// simply left out.
std::string CutsceneManager::DayText() const {
  std::optional<int> day = EventManager::Day::GetDayNum.Ask();
  return day ? std::to_string(*day) : std::string();
}

}  // namespace Game::CutScenes
