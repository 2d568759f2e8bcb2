/*
 * Takes the player into the piano panel and back. SetupPiano starts the fade, mutes the music and
 * opens the panel; after kDarkSeconds, Seat switches HUD, input and cameras and passes the piano
 * to UI_Piano. LeavePiano fades again and, after the same delay, reports the use and calls
 * Restore. Restore is also the way out when the panel is missing, so a state changed on the way in
 * needs its counterpart there.
 */
#include "game/household/interactable_piano3d.h"

#include "engine/anim/animator.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/world/camera.h"
#include "engine/world/particle_effect.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/user_prefs.h"
#include "game/household/household_use.h"
#include "game/household/panel_launch.h"
#include "game/player/player_interaction_handler.h"

namespace Game {

namespace {
PlayerInteractionHandler* Hands() { return Household::UsePlayer::Read().handler.get(); }
}  // namespace

void InteractablePiano3d::Describe(engine::FieldSet<InteractablePiano3d>& f) {
  f.Include<BaseInteractable>();
  f.Field("mainCamera", &InteractablePiano3d::mainCamera);
  f.Field("pianoCamera", &InteractablePiano3d::pianoCamera);
  f.Field("player", &InteractablePiano3d::player);
  f.Field("player3d", &InteractablePiano3d::player3d);
  f.Field("playerAnim", &InteractablePiano3d::playerAnim);
  f.Field("pianoParticle", &InteractablePiano3d::pianoParticle);
}

void InteractablePiano3d::IdleInteraction(IPickable* pickable) {
  // Returns before the base call, so a use after the day is over does nothing here.
  if (GameManager::isDayCompleted) return;
  BaseInteractable::IdleInteraction(pickable);
  SetupPiano();
}

void InteractablePiano3d::SetupPiano() {
  EventManager::UI::DoFadeAnim.Raise(kFadeSeconds);
  musicState = UserPrefs::musicVolume();
  if (SoundManager* sounds = SoundManager::Instance.get()) sounds->MuteBGMusic();
  seated_ = true;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  engine::Ref<engine::GameObject> panel = Household::OpenScreenPanel(UIPanels::UI_Piano);
  engine::GameObject* model = player3d.get();
  // The model takes the pose of player, lowered by kSeatDrop: a player at height 1.0 puts the
  // model at 0.4. Without player the model is shown where it stands.
  if (engine::GameObject* pose = player.get(); model && pose) {
    model->transform().SetPositionAndRotation(pose->transform().position() - engine::Vec3{0, kSeatDrop, 0},
                                              pose->transform().rotation());
  }
  if (model) model->SetActive(true);
  if (engine::Animator* anim = playerAnim.get()) {
    anim->SetEnabled(true);
    anim->CrossFadeInFixedTime("Piano", 0.01f);
  }
  // Seat runs 0.4 s into the 0.7 s fade, so that the camera change is hidden. The panel travels as
  // a Ref because it may be gone by then.
  engine().DelayRealtime(kDarkSeconds, [self = engine::Ref<InteractablePiano3d>(this), panel] {
    if (InteractablePiano3d* piano = self.get()) piano->Seat(panel);
  });
}

void InteractablePiano3d::Seat(engine::Ref<engine::GameObject> panel) {
  DisableHUD();
  // Freezes the model in the Piano animation, which has had 0.4 s to play; Restore sets the speed
  // back to 1.
  if (engine::Animator* anim = playerAnim.get()) anim->speed = 0.0f;
  if (engine::Camera* camera = mainCamera.get()) camera->SetEnabled(false);
  if (engine::Camera* camera = pianoCamera.get()) camera->SetEnabled(true);
  engine::GameObject* opened = panel.get();
  UI_Piano* keys = opened ? opened->GetComponent<UI_Piano>() : nullptr;
  if (!keys) {
    // Nothing could ever call LeavePiano: stand up again now, with no report.
    Household::LogPanelMissing(UIPanels::UI_Piano, opened != nullptr, "InteractablePiano3d");
    // HUD, input and hands are already off and the cameras switched, so returning without this
    // would leave the player stuck.
    Restore();
    return;
  }
  keys->Init(*this);
}

void InteractablePiano3d::LeavePiano() {
  EventManager::UI::DoFadeAnim.Raise(kFadeSeconds);
  engine().DelayRealtime(kDarkSeconds, [self = engine::Ref<InteractablePiano3d>(this)] {
    // The report goes out before Restore and does not depend on the piano still being there.
    Household::RaiseUse(ItemType::Piano, InteractionTarget::Piano);
    if (InteractablePiano3d* piano = self.get()) piano->Restore();
  });
}

void InteractablePiano3d::Restore() {
  // Only a visit begun by SetupPiano gives the music back, and clearing seated_ keeps a second
  // Restore from doing it again.
  if (seated_)
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->RestoreBGMusic();
  seated_ = false;
  EnableHUD();
  if (engine::Animator* anim = playerAnim.get()) anim->speed = 1.0f;
  if (engine::Camera* camera = mainCamera.get()) camera->SetEnabled(true);
  if (engine::Camera* camera = pianoCamera.get()) camera->SetEnabled(false);
  engine::SetActive(player3d, false);
}

void InteractablePiano3d::DisableHUD() {
  Household::HideHudForPanel();
  EventManager::InputEvents::DisableInput.Raise();
  // The handler is looked up at each call; without one, only HUD and input change.
  if (PlayerInteractionHandler* hands = Hands()) hands->DisableHands();
}

// The mirror of DisableHUD: a step added to one needs its opposite in the other, or the player
// does not get it back.
void InteractablePiano3d::EnableHUD() {
  Household::ShowHudAfterPanel();
  EventManager::InputEvents::EnableInput.Raise();
  if (PlayerInteractionHandler* hands = Hands()) hands->EnableHands();
}

}  // namespace Game
