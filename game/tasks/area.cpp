#include "game/tasks/area.h"

#include <algorithm>

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"
#include "game/meta/selfie_mode.h"
#include "game/player/door.h"
#include "game/player/player_interaction_handler.h"
#include "game/tasks/area_manager.h"

namespace Game {

void Area::Describe(engine::FieldSet<Area>& f) {
  f.Field("areaName", &Area::areaName);
  f.Field("meshRenderers", &Area::meshRenderers);
  f.Field("doors", &Area::doors);
  f.Field("doorObjects", &Area::doorObjects);
  f.Field("lockedItems", &Area::lockedItems);
  f.Field("unlockCamera", &Area::unlockCamera);
  f.Field("unlockDay", &Area::unlockDay);
}

// --- Lifecycle

void Area::Awake() {
  // A scene names a placed door template by its root; the usable leaf is inside it.
  for (const auto& object : doorObjects) {
    const engine::GameObject* root = object.get();
    if (!root) continue;
    for (Interactable_SingleDoor* door : root->GetComponentsInChildren<Interactable_SingleDoor>(true))
      if (std::ranges::none_of(doors, [&](const auto& d) { return d.get() == door; })) doors.emplace_back(door);
  }
}

void Area::OnEnable() {
  Listen(AreaManager::RegisterItem, &Area::RegisterItem);
  Listen(AreaManager::UnRegisterItem, &Area::UnRegisterItem);
}

void Area::OnDisable() {
  sequence_ = {};  // the engine stops the routine with its owner
}

// --- Unlocking

bool Area::IsStoredUnlocked() const { return UserPrefs::IsAreaUnlocked(areaName); }

void Area::Unlock(bool animate) {
  if (isPlayingSequence()) return;  // it unlocks the area itself when it ends
  if (animate && !IsStoredUnlocked() && unlockCamera && isActiveAndEnabled()) {
    sequence_ = StartRoutine(UnlockSequence());
    return;
  }
  UnlockNow();
}

void Area::UnlockNow() {
  for (const auto& door : doors)
    if (Interactable_SingleDoor* d = door.get()) d->isUnlocked = true;
  RemoveBlockers();
  UserPrefs::SetAreaUnlocked(areaName);
}

void Area::RemoveBlockers() {
  bool removed = false;
  for (const auto& item : lockedItems) {
    const engine::GameObject* blocker = item.get();
    removed = removed || (blocker && blocker->activeSelf());
    engine::SetActive(item, false);
  }
  // The walk mesh was built with the blockers standing in the doorway: without a new one nobody walking on it
  // (the family, the pets) gets into the area before the next launch.
  auto* nav = engine().GetSystem<engine::NavMeshSystem>();
  if (removed && nav && nav->isBuilt()) nav->Build();
}

engine::Routine Area::UnlockSequence() {
  PlayerInteractionHandler* player = engine().FindObjectOfType<PlayerInteractionHandler>();
  engine::Ref<PlayerInteractionHandler> playerRef(player);
  engine::Ref<engine::Camera> playerCamera(player ? player->CameraRefrence() : nullptr);

  // 1. The player hands over to the unlock camera.
  if (player) player->DisableHands();
  EventManager::InputEvents::DisableInput.Raise();
  EventManager::UI::HideInteractionUI.Raise();
  EventManager::UI::HideBottomButtons.Raise();
  if (engine::Camera* camera = playerCamera.get()) camera->SetEnabled(false);
  engine::SetActive(unlockCamera, true);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, kUnlockSoundVolume);
  co_await engine::Wait(kSequenceStepSeconds);

  // 2. The way in opens.
  RemoveBlockers();
  for (const auto& door : doors)
    if (Interactable_SingleDoor* d = door.get()) {
      d->isUnlocked = true;
      d->Open();
    }
  co_await engine::Wait(kSequenceStepSeconds);

  // 3. Stored; the player gets the view back unless selfie mode holds it.
  sequence_ = {};
  UnlockNow();
  engine::SetActive(unlockCamera, false);
  EventManager::UI::ShowBottomButtons.Raise();
  EventManager::UI::ShowInteractionUI.Raise();
  if (SelfieMode::isSelfieOpen) co_return;
  if (engine::Camera* camera = playerCamera.get()) camera->SetEnabled(true);
  EventManager::InputEvents::EnableInput.Raise();
  if (PlayerInteractionHandler* p = playerRef.get()) p->EnableHands();
}

// --- Renderer registration

void Area::RegisterItem(AreaName name, std::span<engine::MeshRenderer* const> renderers) {
  if (name != areaName) return;
  for (engine::MeshRenderer* renderer : renderers) {
    if (!renderer) continue;
    const bool listed = std::ranges::any_of(meshRenderers, [&](const auto& r) { return r.get() == renderer; });
    if (!listed) meshRenderers.emplace_back(renderer);
    renderer->SetEnabled(true);
  }
}

void Area::UnRegisterItem(AreaName name, std::span<engine::MeshRenderer* const> renderers) {
  if (name != areaName) return;
  for (engine::MeshRenderer* renderer : renderers)
    std::erase_if(meshRenderers, [&](const auto& r) { return r.getUnchecked() == renderer; });
}

}  // namespace Game
