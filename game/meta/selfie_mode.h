#pragma once
// SelfieMode: the selfie mode of the gameplay scene, reached through its
// static Instance. What the rest of the game reads of it:
//   isSelfieOpen      true while selfie mode is open (the area unlock does not
//                     give the camera and input back meanwhile);
//   SelfieTutorial    the preferences key of the selfie-mode tutorial (stored
//                     as 0 or 1; 0: the selfie panel plays its tutorial steps);
//   kRemainingSelfiesKey  the selfies left before a rewarded video refills
//                     them (int, default kSelfiesPerRefill); each capture
//                     takes one, the HUD shows and refills them.
// SetupSelfie() is the HUD's selfie button: with room in front of the player
// (a sphere of radius 0.5 cast 1 m ahead from 0.5 m up, through everything but
// the "Player" and "Ignore Raycast" layers) it hides the HUD, takes the input
// and the hands, shows the mother's model where the player stands, switches to
// the selfie camera and opens UI_SelfieMode; with no room it shows "Cannot
// Take Selfie Here". The panel calls CloseSelfie when it closes.
//
//   {"type": "SelfieMode", "fields": {"mainCamera": "player/FirstPersonCamera", "selfieCamera": "selfieCamera",
//     "player3d": "player/Player3D", "playerAnim": "player/Player3D", "player": "player",
//     "hands": "player/FirstPersonCamera/Hands"}}
//
// The house's selfie spot (a ring light before a free wall of the living room)
// is where the selfie task sends the player; selfie mode itself works wherever
// there is room.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

// Selfie mode's run state (engine/core/run_state.h).
struct SelfieRunState {
  bool isSelfieOpen = false;
};

class SelfieMode : public engine::Component {
  HOUSE_COMPONENT(SelfieMode)

 public:
  static void Describe(engine::FieldSet<SelfieMode>& f);

  // The live selfie mode (the first created), or empty.
  static constexpr engine::RunInstance<SelfieMode> Instance{};

  // Shared state and keys.
  static constexpr engine::RunValue<&SelfieRunState::isSelfieOpen> isSelfieOpen{};
  static constexpr std::string_view SelfieTutorial = "SelfieTuturialDone";
  static constexpr std::string_view kRemainingSelfiesKey = "RemainingSelfies";
  static constexpr int kSelfiesPerRefill = 3;
  static constexpr std::string_view kNotHereToast = "Cannot Take Selfie Here";
  static constexpr float kToastSeconds = 1.5f;

  // The room test.
  static constexpr float kCastRadius = 0.5f, kCastHeight = 0.5f, kCastDistance = 1.0f;
  // Where the selfie camera stands: ahead of the player, at eye height, looking back at the model's face.
  static constexpr float kCameraDistance = 1.4f, kCameraHeight = 1.55f, kLookHeight = 1.3f;

  // Authored.
  engine::Ref<engine::Camera> mainCamera, selfieCamera;
  engine::Ref<engine::GameObject> player3d;  // the mother's full-body model
  engine::Ref<engine::Animator> playerAnim;  // its animator (the pose states "Victory", "Heart", "Wave")
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> hands;     // the first-person hands

  // The HUD's selfie button (after its own guards and the refill ad).
  void SetupSelfie();
  bool CanTakeSelfie() const;
  void DisableHUD();
  void EnableHUD();
  void CloseSelfie();  // the panel's leaving: everything SetupSelfie took comes back

 protected:
  void Awake() override;
};

}  // namespace Game
