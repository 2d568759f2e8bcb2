#include "game/tasks/cut_scene_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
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

constexpr std::string_view kPlayerModelTarget = "Teacher";
constexpr std::string_view kBabyTarget = "Baby";

engine::GameObject* FindIn(engine::Transform& transform, std::string_view name) {
  if (transform.gameObject().name() == name && !transform.gameObject().isDestroying()) return &transform.gameObject();
  for (engine::Transform* child : transform.children())
    if (engine::GameObject* found = FindIn(*child, name)) return found;
  return nullptr;
}

// Poses are world poses: characters, the player's model and the camera may each sit under another object.
void PoseTransform(engine::Engine& engine, engine::Transform& transform, const CutsceneStep& step) {
  const engine::Quat rotation = engine::Quat::Euler(step.rotation);
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine);
  tweens.KillTweensOf(transform);
  if (step.duration <= 0.0f) {
    transform.SetPositionAndRotation(step.position, rotation);
    return;
  }
  tweens.Move(transform, step.position, step.duration, engine::TweenSpace::World).SetEase(engine::Ease::Linear);
  tweens.Rotate(transform, rotation, step.duration, engine::TweenSpace::World).SetEase(engine::Ease::Linear);
}

}  // namespace

// --- Fields

void CutsceneEntry::Describe(engine::FieldSet<CutsceneEntry>& f) {
  f.Field("scene", &CutsceneEntry::scene);
  f.Field("timeline", &CutsceneEntry::timeline);
}

void CutsceneCharacter::Describe(engine::FieldSet<CutsceneCharacter>& f) {
  f.Field("character", &CutsceneCharacter::character);
  f.Field("object", &CutsceneCharacter::object);
}

void CutsceneManager::Describe(engine::FieldSet<CutsceneManager>& f) {
  f.Field("mainCamera", &CutsceneManager::mainCamera);
  f.Field("cutsceneCamera", &CutsceneManager::cutsceneCamera);
  f.Field("characters", &CutsceneManager::characters);
  f.Field("timelines", &CutsceneManager::timelines);
}

// --- Lifecycle

void CutsceneManager::Start() {
  if (!isPlaying())
    if (engine::Camera* camera = cutsceneCamera.get()) camera->SetEnabled(false);
}

void CutsceneManager::OnEnable() {
  Listen(EventManager::CutScene::StartCutScene, &CutsceneManager::OnCutSceneStart);
  Listen(EventManager::Powerups::OnPowerupStart, &CutsceneManager::OnPowerUpStart);
}

void CutsceneManager::OnDisable() {
  if (isPlaying()) AbortScene();
}

void CutsceneManager::Update() {
  if (!playback_) return;
  PlayDue(playback_->Advance(time().deltaTime));
  if (playback_ && playback_->finished()) FinishScene();
}

void CutsceneManager::PlayDue(const CutscenePlayback::Due& due) {
  for (const CutsceneStep* step : due.steps) {
    if (!playback_) return;  // a step's listener ended the scene
    ApplyStep(*step);
  }
  if (due.fadeOut && playback_) EventManager::UI::DoFadeAnim.Raise(CutsceneTimeline::kFadeOutTime);
}

// --- Requests

void CutsceneManager::OnCutSceneStart(CutScene scene, const Callback& callback) {
  ServiceLinks::LogDesignEvent.Raise(fmt::format("Gameplay:Day{}:CutScene:Start", DayText()));
  StartCutScene(scene, callback);
}

void CutsceneManager::OnPowerUpStart(Powerups::PowerupType type) {
  std::optional<CutScene> scene = engine::EnumFromName<CutScene>(engine::EnumName(type));
  if (!scene || *scene == CutScene::None) return;
  StartCutScene(*scene, {});
}

void CutsceneManager::StartCutScene(CutScene scene, Callback callback) {
  if (isPlaying()) {
    engine::LogWarning("CutScene:{}:Refused:{}IsPlaying", engine::EnumToString(scene), currentScene_);
    if (callback) callback();
    return;
  }
  const CutsceneTimeline* timeline = FindTimeline(scene);
  if (timeline == nullptr) {
    if (callback) callback();
    return;
  }
  currentScene_ = scene;
  onCompleteCallback_ = std::move(callback);
  timeline_ = timeline;
  isCutSceneActive = true;
  SetupScene();
}

const CutsceneTimeline* CutsceneManager::FindTimeline(CutScene scene) const {
  if (scene == CutScene::None || !engine::IsDeclared(scene)) {
    engine::LogWarning("CutScene:Unknown:{}", engine::EnumToString(scene));
    return nullptr;
  }
  auto entry = std::find_if(timelines.begin(), timelines.end(),
                            [scene](const CutsceneEntry& e) { return e.scene == scene; });
  if (entry == timelines.end()) {
    engine::LogWarning("CutScene:{}:NoTimeline", scene);
    return nullptr;
  }
  const engine::AssetSystem* data = engine().GetSystem<engine::AssetSystem>();
  const CutsceneTimeline* timeline = data != nullptr ? data->Get<CutsceneTimeline>(entry->timeline) : nullptr;
  if (timeline == nullptr) {
    engine::LogError("CutScene:{}:MissingTimeline:{}", scene, entry->timeline);
    return nullptr;
  }
  if (timeline->Length() <= 0.0f) {
    engine::LogWarning("CutScene:{}:EmptyTimeline:{}", scene, entry->timeline);
    return nullptr;
  }
  return timeline;
}

// --- Playing

void CutsceneManager::SetupScene() {
  missing_.clear();
  engine::LogInfo("CutScene:{}:Setup", currentScene_);
  if (timeline_->FadesIn()) EventManager::UI::DoFadeAnim.Raise(CutsceneTimeline::kFadeInTime);
  // A temporary mute: the player's stored music level stays as it is.
  if (SoundManager* sounds = SoundManager::Instance.get()) {
    sounds->MuteBGMusic();
    musicMuted_ = true;
  }

  // Poses first, so that the baby is detached even when an animation step names it earlier.
  for (const CutsceneStep& step : timeline_->steps)
    if (step.kind == CutsceneStepKind::Pose)
      if (engine::GameObject* object = FindTarget(step.target))
        cast_.SavePose(step.target, *object, step.target == kBabyTarget);
  for (const CutsceneStep& step : timeline_->steps) {
    if (step.kind == CutsceneStepKind::Animate) {
      if (engine::GameObject* object = FindTarget(step.target)) cast_.SavePose(step.target, *object, false);
    } else if (step.kind == CutsceneStepKind::Show || step.kind == CutsceneStepKind::Hide) {
      if (engine::GameObject* object = FindTarget(step.target)) cast_.SaveActive(*object);
    }
  }

  EventManager::Character::DisableNPCItems.Raise();
  for (TaskCharacter character : kFrozenCharacters) EventManager::Character::DisableMovement.Raise(character);
  if (engine::GameObject* model = PlayerModel()) {
    playerModelWasActive_ = model->activeSelf();
    model->SetActive(true);
  }
  takeOver_ = DelayRealtime(kSetupDelay, [this] { TakeOver(); });
}

void CutsceneManager::TakeOver() {
  takeOver_ = {};
  ServiceLinks::HideWaypointIndicators.Raise();
  EventManager::UI::HideHUD.Raise();
  EventManager::InputEvents::DisableInput.Raise();
  SetPlayerHands(false);
  SetCameras(true);
  if (!timeline_->clip.empty()) {
    const engine::AssetSystem* data = engine().GetSystem<engine::AssetSystem>();
    if (data == nullptr || !data->assets().ResourceFile(timeline_->clip))
      engine::LogWarning("CutsceneManager:Clip:{}:NotFound!", timeline_->clip);
  }
  playback_ = std::make_unique<CutscenePlayback>(*timeline_);
  // Steps at time 0 take effect in the frame the scene takes over.
  PlayDue(playback_->Advance(0.0f));
}

void CutsceneManager::ApplyStep(const CutsceneStep& step) {
  switch (step.kind) {
    case CutsceneStepKind::Pose:
      if (engine::GameObject* object = FindTarget(step.target)) PoseTransform(engine(), object->transform(), step);
      break;
    case CutsceneStepKind::Camera: {
      engine::Camera* camera = cutsceneCamera.get();
      if (camera == nullptr) {
        if (std::find(missing_.begin(), missing_.end(), "camera") == missing_.end()) {
          engine::LogWarning("CutScene:{}:NoCutsceneCamera", currentScene_);
          missing_.push_back("camera");
        }
        break;
      }
      camera->fieldOfView = step.fov;
      camera->farClipPlane = step.farClip;
      PoseTransform(engine(), camera->transform(), step);
      break;
    }
    case CutsceneStepKind::Animate: {
      engine::GameObject* object = FindTarget(step.target);
      if (object == nullptr) break;
      engine::Animator* animator = object->GetComponentInChildren<engine::Animator>();
      if (animator == nullptr) {
        engine::LogWarning("CutScene:{}:NoAnimatorAttached", step.target);
        break;
      }
      if (animator->isActiveAndEnabled()) animator->CrossFade(step.state, step.fade);
      break;
    }
    case CutsceneStepKind::Sound:
      EventManager::Sounds::PlaySoundOneShotEnum.Raise(step.sound, step.volume);
      break;
    case CutsceneStepKind::Show:
    case CutsceneStepKind::Hide:
      if (engine::GameObject* object = FindTarget(step.target)) {
        cast_.SaveActive(*object);
        object->SetActive(step.kind == CutsceneStepKind::Show);
      }
      break;
    case CutsceneStepKind::Fade:
      EventManager::UI::DoFadeAnim.Raise(step.duration);
      break;
  }
}

void CutsceneManager::RestoreScene() {
  if (takeOver_) engine().Kill(takeOver_);
  takeOver_ = {};
  playback_.reset();
  for (TaskCharacter character : kFrozenCharacters) EventManager::Character::EnableMovement.Raise(character);
  if (musicMuted_)
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->RestoreBGMusic();
  musicMuted_ = false;
  if (timeline_ != nullptr) cast_.Restore(*timeline_, engine().GetSystem<engine::TweenRunner>());
  cast_.Clear();
  ServiceLinks::ShowWaypointIndicators.Raise();
  EventManager::UI::ShowHUD.Raise();
  EventManager::InputEvents::EnableInput.Raise();
  SetPlayerHands(true);
  SetCameras(false);
  if (playerModelWasActive_)
    engine::SetActive(PlayerModel(), *playerModelWasActive_);
  playerModelWasActive_.reset();
}

void CutsceneManager::FinishScene() {
  RestoreScene();
  ServiceLinks::LogDesignEvent.Raise(fmt::format("Gameplay:Day{}:CutScene:Complete", DayText()));
  engine::LogInfo("CutScene:{}:Complete", currentScene_);
  // Idle before anyone hears of the end, so a callback may start the next scene.
  Callback callback = std::move(onCompleteCallback_);
  onCompleteCallback_ = nullptr;
  currentScene_ = CutScene::None;
  timeline_ = nullptr;
  isCutSceneActive = false;
  EventManager::CutScene::OnCutSceneComplete.Raise();
  if (callback) callback();
}

void CutsceneManager::AbortScene() {
  engine::LogWarning("CutScene:{}:Interrupted", currentScene_);
  RestoreScene();
  onCompleteCallback_ = nullptr;
  currentScene_ = CutScene::None;
  timeline_ = nullptr;
  isCutSceneActive = false;
}

// --- Objects

engine::GameObject* CutsceneManager::FindTarget(const std::string& target) {
  engine::GameObject* found = nullptr;
  if (target == kPlayerModelTarget) found = PlayerModel();
  if (found == nullptr) {
    std::string_view name = target;
    if (std::optional<TaskCharacter> character = engine::EnumFromName<TaskCharacter>(target)) {
      auto entry = std::find_if(characters.begin(), characters.end(),
                                [&](const CutsceneCharacter& c) { return c.character == *character; });
      if (entry != characters.end()) name = entry->object;
    }
    found = FindByName(name);
  }
  if (found == nullptr && std::find(missing_.begin(), missing_.end(), target) == missing_.end()) {
    engine::LogWarning("CutScene:{}:Object:{}:NotFound", currentScene_, target);
    missing_.push_back(target);
  }
  return found;
}

engine::GameObject* CutsceneManager::FindByName(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (engine::Scene* scene : {&engine().activeScene(), &engine().persistentScene()})
    for (engine::GameObject* root : scene->roots())
      if (engine::GameObject* found = FindIn(root->transform(), name)) return found;
  return nullptr;
}

engine::GameObject* CutsceneManager::PlayerModel() const {
  const PlayerReferenceManager* player = nullptr;
  if (GameManager* hub = GameManager::Instance.get()) player = hub->PlayerReferenceManager.get();
  if (player == nullptr) player = engine().FindObjectOfType<PlayerReferenceManager>();
  return player != nullptr ? player->player3D.get() : nullptr;
}

engine::Camera* CutsceneManager::MainCamera() const {
  if (engine::Camera* camera = mainCamera.get()) return camera;
  const PlayerReferenceManager* player = nullptr;
  if (GameManager* hub = GameManager::Instance.get()) player = hub->PlayerReferenceManager.get();
  if (player == nullptr) player = engine().FindObjectOfType<PlayerReferenceManager>();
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
    if (!timeline_->useCamera || cut == nullptr) return;
    if (main != nullptr) main->SetEnabled(false);
    cut->SetEnabled(true);
    camerasSwitched_ = true;
    return;
  }
  if (!camerasSwitched_) return;
  if (main != nullptr) main->SetEnabled(true);
  if (cut != nullptr) cut->SetEnabled(false);
  camerasSwitched_ = false;
}

std::string CutsceneManager::DayText() const {
  std::optional<int> day = EventManager::Day::GetDayNum.Ask();
  return day ? std::to_string(*day) : std::string();
}

}  // namespace Game::CutScenes
