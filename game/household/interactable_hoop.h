#pragma once
// InteractableHoop: the basketball hoop. It can be aimed at only while the ball
// is in the hand (its aim collider follows the ball's pick-ups, drops and
// uses); using the ball on it reports the use, throws the ball in a 0.5 s jump
// into the ring (BallScore as it gets there) and lets it fall through under
// physics. The player keeps control.

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class Collider;
}

namespace Game {

class InteractableHoop : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableHoop)
  static void Describe(engine::FieldSet<InteractableHoop>& f);

  static constexpr float kJumpSeconds = 0.5f;
  static constexpr float kJumpPower = 1.0f;

  engine::Ref<engine::GameObject> hoopPos;  // the point in the ring the ball jumps to
  engine::Ref<engine::Collider> collider;   // the aim collider

  void ScoreBall(IPickable& ball);
  void ResetObject(IPickable& ball);        // into free fall, not the parking reset
  void EnableCollider(ItemType item);
  void TurnOffCollider(ItemType item);
  void TurnOffColliderOnUse(ItemType item, InteractionTarget target);

 protected:
  void OnEnable() override;
  void InteractionAction(IPickable& item) override;

 private:
  void SetAimable(bool on);
};

}  // namespace Game
