#pragma once
// InteractableRingLight: the livestream corner. Used empty-handed once the
// onboarding is done (before that a toast says "Come again later."), it holds
// the family still, takes input and the HUD away, opens UI_Livestream, stands
// the posing character on its spot and flies the camera to the stream pose
// (0.7 s). The panel's end button calls EndLivestream: the HUD comes back,
// the camera flies back (0.7 s) and then the character goes, the use is
// reported (RingLight), input, the hands and the family come back.
//
// A livestream panel that does not open (or lacks its component) is logged and
// the first steps are undone at once: the family, input and the interaction
// UI come back and nothing is reported.

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/minigames/ui_livestream.h"
#include "game/player/base_interactable.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class InteractableRingLight : public BaseInteractable, public ILivestreamHost {
 public:
  HOUSE_COMPONENT(InteractableRingLight)
  static void Describe(engine::FieldSet<InteractableRingLight>& f);
  static constexpr float kCameraSeconds = 0.7f;
  static constexpr float kToastSeconds = 1.5f;
  static constexpr float kPoseFade = 0.05f;

  engine::Ref<engine::GameObject> _cameraPosition;
  engine::Ref<engine::GameObject> _character;
  engine::Ref<engine::GameObject> _characterPosition;
  engine::Ref<UI_Livestream> _livestreamUI;
  engine::Ref<engine::Animator> _characterAnimator;
  engine::Ref<engine::GameObject> _camera;
  engine::Vec3 _prevCameraPosition;
  engine::Vec3 _prevCameraRotation;

  void StartLivestream();
  void EndLivestream() override;
  void SwitchPose(std::string_view animation) override;
  void DisableHUD();
  void EnableHUD();

 protected:
  void IdleInteraction(IPickable* pickable) override;

 private:
  void GiveControlBack();
};

}  // namespace Game
