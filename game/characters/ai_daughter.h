#pragma once
// AI_Daughter: the daughter, a task character with two additions. While the
// stored "CurrentDay" is 1 or less she starts held idle by her state machine
// (released only by a BaseStateMachine::EnableMovement of her). A comb handed
// to her plays the comb scene: the player's body walks to playerStandPos
// facing north while the camera keeps looking at her head, the player's arm
// combs her hair through the two-bone IK (the hand following handTarget as it
// sways), the player steps back 0.5 units, and the comb then counts as
// delivered like any task item. Input is off for the 3.5 s of the scene.

#include "engine/core/ref.h"
#include "game/characters/interactable_character.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
}  // namespace engine

namespace Game {

class AI_Daughter : public InteractableCharacter {
 public:
  HOUSE_COMPONENT(AI_Daughter)
  static void Describe(engine::FieldSet<AI_Daughter>& f);

  static constexpr int kHeldIdleUntilDay = 1;       // "CurrentDay" at most this: held idle at start
  static constexpr float kWalkSeconds = 0.7f;
  static constexpr float kLookSeconds = 0.2f;
  static constexpr float kCombSeconds = 2.0f;       // the IK weight up, while the hand sways
  static constexpr float kReleaseSeconds = 0.5f;
  static constexpr float kStepBackSeconds = 0.3f;
  static constexpr float kSway = 0.5f;              // units along world Z, each leg 0.5 s

  // Authored.
  engine::Ref<engine::GameObject> playerStandPos;
  engine::Ref<engine::GameObject> playerLookTarget;  // her head
  engine::Ref<engine::GameObject> handTarget;

  void CombInteraction(IPickable& pickable);
  void MoveHandTarget();
  void ActionCompleted(IPickable& pickable);
  void OnTaskAdded(const Task& task);               // her own hook on Tasks::AIAddTask: nothing
  bool isCombing() const { return combing_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void InteractionAction(IPickable& pickable) override;  // the comb: its scene; others as any character

 private:
  bool combing_ = false;
};

}  // namespace Game
