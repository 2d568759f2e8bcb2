/*
 * Binds the player module's classes to authored data. The Describe functions pair each data key
 * with a member, and the two Register functions at the end make the component and asset types
 * known to the registry and the database. Walking and look settings live in separate assets that
 * the controllers refer to, while the remaining values sit on the components themselves. A new
 * authored member needs a line in its type's Describe, and a new type needs a registration as
 * well.
 */
#include "game/player/player_types.h"

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "game/player/camera_look.h"
#include "game/player/joystick.h"
#include "game/player/mobile_button.h"
#include "game/player/movement_controller.h"
#include "game/player/player_body.h"
#include "game/player/player_interaction_handler.h"
#include "game/player/player_data.h"
#include "game/player/player_reference_manager.h"
#include "game/player/settings_components.h"

namespace Game {

// --- Data assets

void PlayerMovementData::Describe(engine::FieldSet<PlayerMovementData>& f) {
  // The quoted string is the key used by data and is independent of the member's name: renaming
  // the member is harmless to data, changing the string is not.
  f.Field("walkSpeed", &PlayerMovementData::walkSpeed);
  f.Field("acceleration", &PlayerMovementData::acceleration);
}

void CameraData::Describe(engine::FieldSet<CameraData>& f) {
  f.Field("m_Sensitivity", &CameraData::m_Sensitivity);
  f.Field("m_TouchDetectMode", &CameraData::m_TouchDetectMode);
  // Both clamps are authored as positive degrees: the defaults of 75 let the pitch run from -75 to
  // 75.
  f.Field("m_BottomClamp", &CameraData::m_BottomClamp);
  f.Field("m_TopClamp", &CameraData::m_TopClamp);
  f.Field("m_InvertX", &CameraData::m_InvertX);
  f.Field("m_InvertY", &CameraData::m_InvertY);
  f.Field("m_TouchLimit", &CameraData::m_TouchLimit);
}

// --- Touch controls

void Joystick::Describe(engine::FieldSet<Joystick>& f) {
  f.Field("m_JoystickMode", &Joystick::m_JoystickMode);
  f.Field("m_HandleRectTransform", &Joystick::m_HandleRectTransform);
  f.Field("m_HandleBaseRectTransform", &Joystick::m_HandleBaseRectTransform);
  f.Field("m_JoystickTouchArea", &Joystick::m_JoystickTouchArea);
}

void MobileButton::Describe(engine::FieldSet<MobileButton>& f) {
  f.Field("m_Image", &MobileButton::m_Image);
  f.Field("m_OnPressedTransition", &MobileButton::m_OnPressedTransition);
  f.Field("m_OnReleasedTransition", &MobileButton::m_OnReleasedTransition);
  f.Field("m_TransitionDuration", &MobileButton::m_TransitionDuration);
  f.Field("m_ButtonMode", &MobileButton::m_ButtonMode);
}

// --- Movement and look

void MovementController::Describe(engine::FieldSet<MovementController>& f) {
  f.Field("m_Joystick", &MovementController::m_Joystick);
  // Walking speed and acceleration come from this asset; the run, crouch, jump and fall values
  // below belong to the component.
  f.Field("playerMovementData", &MovementController::playerMovementData);
  f.Field("m_RunSpeed", &MovementController::m_RunSpeed);
  f.Field("m_CrouchSpeed", &MovementController::m_CrouchSpeed);
  f.Field("m_JumpForce", &MovementController::m_JumpForce);
  f.Field("m_Gravity", &MovementController::m_Gravity);
  f.Field("m_LandMomentum", &MovementController::m_LandMomentum);
  f.Field("m_MinFallLand", &MovementController::m_MinFallLand);
}

// Declares no fields, so there is nothing to author on this component.
void NonMobileInput::Describe(engine::FieldSet<NonMobileInput>& /*f*/) {}

void CameraLook::Describe(engine::FieldSet<CameraLook>& f) {
  f.Field("camera", &CameraLook::camera);
  f.Field("cameraData", &CameraLook::cameraData);
}

// Reuses the base description, so a field added to CameraLook::Describe becomes available here
// without another line.
void SelfieLook::Describe(engine::FieldSet<SelfieLook>& f) { f.Include<CameraLook>(); }

// --- Body

void PlayerAnimator::Describe(engine::FieldSet<PlayerAnimator>& f) {
  f.Field("animatorRightHand", &PlayerAnimator::animatorRightHand);
  f.Field("animatorLeftHand", &PlayerAnimator::animatorLeftHand);
  f.Field("animatorUpDown", &PlayerAnimator::animatorUpDown);
}

void PlayerFootstep::Describe(engine::FieldSet<PlayerFootstep>& f) {
  f.Field("stepDistance", &PlayerFootstep::stepDistance);
  // Key and member differ on purpose: data supplies clip names, which go into footstepClipNames.
  // The footstepClips vector holds loaded clips and is filled from those names at start, so it
  // must not be bound here.
  f.Field("footstepClips", &PlayerFootstep::footstepClipNames);
  f.Field("audioSource", &PlayerFootstep::audioSource);
}

void PlayerPosition::Describe(engine::FieldSet<PlayerPosition>& f) {
  f.Field("playerStartingPos", &PlayerPosition::playerStartingPos);
}

void PlayerReferenceManager::Describe(engine::FieldSet<PlayerReferenceManager>& f) {
  f.Field("mainCamera", &PlayerReferenceManager::mainCamera);
  // The manager's header only forward-declares this type; the include at the top of this file
  // supplies the full definition.
  f.Field("playerInteractionHandler", &PlayerReferenceManager::playerInteractionHandler);
  f.Field("playerMovement", &PlayerReferenceManager::playerMovement);
  f.Field("cameraLook", &PlayerReferenceManager::cameraLook);
  f.Field("anim", &PlayerReferenceManager::anim);
  f.Field("playerRigBuilder", &PlayerReferenceManager::playerRigBuilder);
  f.Field("twoBoneIKConstraint", &PlayerReferenceManager::twoBoneIKConstraint);
  // PlayerInteractionHandler has its own bothHands, hand and handPropHolder fields. The two sets
  // are authored separately, so repointing one leaves the other as it was.
  f.Field("bothHands", &PlayerReferenceManager::bothHands);
  f.Field("hand", &PlayerReferenceManager::hand);
  f.Field("handPropHolder", &PlayerReferenceManager::handPropHolder);
  f.Field("wateringIkTarget", &PlayerReferenceManager::wateringIkTarget);
  f.Field("basketBallIkTarget", &PlayerReferenceManager::basketBallIkTarget);
  f.Field("milkPourIkTarget", &PlayerReferenceManager::milkPourIkTarget);
  f.Field("gun", &PlayerReferenceManager::gun);
  f.Field("player3D", &PlayerReferenceManager::player3D);
}

// --- Registration

void RegisterPlayerComponents(engine::ComponentRegistry& r) {
  // Touch controls.
  r.Register<Joystick>();
  r.Register<MobileButton>();
  // This and the next two are settings-screen helpers whose Describe functions are defined beside
  // their code, not above.
  r.Register<Setting>();
  r.Register<DropDownManager>();
  r.Register<DisplaySliderValue>();
  // Movement and look.
  r.Register<MovementController>();
  r.Register<NonMobileInput>();
  r.Register<CameraLook>();
  // Registered as a type of its own: sharing CameraLook's fields does not register it.
  r.Register<SelfieLook>();
  // Body and references.
  r.Register<PlayerAnimator>();
  r.Register<PlayerFootstep>();
  r.Register<PlayerPosition>();
  r.Register<PlayerReferenceManager>();
}

void RegisterPlayerAssetTypes(engine::AssetDatabase& database) {
  // Asset types are given their name explicitly, whereas the components above are registered by
  // type alone. Data refers to this string, so it has to stay the same if the struct is renamed.
  database.RegisterType<PlayerMovementData>("PlayerMovementData");
  database.RegisterType<CameraData>("CameraData");
}

}  // namespace Game
