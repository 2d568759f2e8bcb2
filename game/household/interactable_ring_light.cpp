/*
 * Runs a session with two halves that share saved state: StartLivestream stores the camera, its
 * position and angles, and the character's animator; EndLivestream and SwitchPose use them later
 * when called through ILivestreamHost. The end is itself split, because GiveControlBack must wait
 * for the camera's return flight. Whatever the start takes away (family movement, input, HUD,
 * hands) has to be given back on every path out, including the early return and the path without a
 * camera.
 */
#include "game/household/interactable_ring_light.h"

#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/assets/enum_table.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/world/camera.h"
#include "game/core/event_manager.h"
#include "game/core/toast.h"
#include "game/household/household_use.h"
#include "game/household/panel_launch.h"
#include "game/player/player_interaction_handler.h"
#include "game/core/service_links.h"

namespace Game {

void InteractableRingLight::Describe(engine::FieldSet<InteractableRingLight>& f) {
  f.Include<BaseInteractable>();
  f.Field("_cameraPosition", &InteractableRingLight::_cameraPosition);
  f.Field("_character", &InteractableRingLight::_character);
  f.Field("_characterPosition", &InteractableRingLight::_characterPosition);
}

void InteractableRingLight::IdleInteraction(IPickable* /*pickable*/) {
  // Only an explicit false blocks the use; an empty answer compares unequal to it and lets the
  // livestream start.
  if (EventManager::TutorialOnboarding::IsTutorialCompleted.Ask() == std::optional<bool>(false)) {
    Toast::current(engine()).Show("Come again later.", kToastSeconds);
    return;
  }
  StartLivestream();
}

void InteractableRingLight::StartLivestream() {
  Household::FamilyHoldStill(true);
  Household::HideAndDisable();
  ServiceLinks::LogDesignEvent.Raise(fmt::format("Gameplay:{}:Start", engine::EnumToString(interactableType)));
  const Household::UsePlayer player = Household::UsePlayer::Read();
  _camera = Household::PlayerCamera();
  UI_Livestream* stream = Household::OpenPanelComponent<UI_Livestream>(UIPanels::UI_Livestream, "InteractableRingLight");
  _livestreamUI = stream;
  // This exit comes before the character, HUD, hands and camera are touched, so only the input and
  // family steps need undoing. A new step placed above it needs its own undo here.
  if (!stream) {
    // Nothing would ever end the stream: give everything back now.
    Household::EnableAndShow();
    Household::FamilyHoldStill(false);
    return;
  }
  if (engine::GameObject* character = _character.get()) {
    if (engine::GameObject* spot = _characterPosition.get()) {
      // Zeroing the local position and rotation after parenting puts the character exactly on the
      // spot, whatever pose it had before.
      character->transform().SetParent(&spot->transform(), false);
      character->transform().SetLocalPosition({0, 0, 0});
      character->transform().SetLocalRotation(engine::Quat{});
      character->transform().SetLocalScale({1, 1, 1});
    }
    character->SetActive(true);
    _characterAnimator = character->GetComponent<engine::Animator>();
    if (engine::Animator* anim = _characterAnimator.get()) anim->SetEnabled(true);
  }
  // The pose must be saved before MoveCamera starts below, since EndLivestream flies back to these
  // values.
  if (engine::GameObject* cam = _camera.get()) {
    _prevCameraPosition = cam->transform().position();
    _prevCameraRotation = cam->transform().eulerAngles();
  }
  DisableHUD();
  stream->Init(*this);
  if (PlayerInteractionHandler* hands = player.handler.get()) hands->DisableHands();
  engine::GameObject* cam = _camera.get();
  engine::GameObject* pose = _cameraPosition.get();
  if (cam && pose)
    Household::MoveCamera(engine(), cam->transform(), pose->transform().position(), pose->transform().eulerAngles(),
                          kCameraSeconds);
}

void InteractableRingLight::EndLivestream() {
  EnableHUD();
  engine::GameObject* cam = _camera.get();
  // With no camera there is no flight whose completion could hand control back, so it happens at
  // once.
  if (!cam) {
    GiveControlBack();
    return;
  }
  // The callback runs after the flight, when the light may already be destroyed, so it holds a Ref
  // and checks it.
  Household::MoveCamera(engine(), cam->transform(), _prevCameraPosition, _prevCameraRotation, kCameraSeconds)
      .OnComplete([self = engine::Ref<InteractableRingLight>(this)] {
        if (InteractableRingLight* light = self.get()) light->GiveControlBack();
      });
}

void InteractableRingLight::GiveControlBack() {
  if (engine::GameObject* character = _character.get()) {
    character->transform().SetParent(nullptr, false);
    character->SetActive(false);
  }
  ServiceLinks::LogDesignEvent.Raise(fmt::format("Gameplay:{}:Complete", engine::EnumToString(interactableType)));
  Household::RaiseUse(ItemType::RingLight, interactableType);
  Household::EnableAndShow();
  // The player is read afresh because StartLivestream keeps its copy only in a local.
  const Household::UsePlayer player = Household::UsePlayer::Read();
  if (PlayerInteractionHandler* hands = player.handler.get()) hands->EnableHands();
  Household::FamilyHoldStill(false);
}

void InteractableRingLight::SwitchPose(std::string_view animation) {
  if (engine::Animator* anim = _characterAnimator.get()) anim->CrossFade(animation, kPoseFade);
}

void InteractableRingLight::DisableHUD() { Household::HideHudForPanel(); }
void InteractableRingLight::EnableHUD() { Household::ShowHudAfterPanel(); }

}  // namespace Game
