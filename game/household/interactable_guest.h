#pragma once
// InteractableGuest: the spot where the player chats with a visiting character.
// A task with a step that targets the spot (its interactableType) makes it
// usable empty-handed; the talk walks the player there in 1 s (the body ends
// facing world forward while the camera keeps turning to targetLookAt), lets
// the guest react as if given its item, and after talkTime seconds of real
// time, also through a pause, gives control back and reports ItemUseEvent(None,
// interactableType) with no haptic and no experience. The spot is then
// unusable until the next such task.
//
//   {"type": "InteractableGuest", "fields": {"interactableType": "ChatSpot", "isInteractionEndPoint": false,
//     "_chatCharacter": "guest", "targetTransform": "...", "targetLookAt": "...", "talkTime": 3}}

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class InteractableCharacter;
class Task;

class InteractableGuest : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableGuest)
  static void Describe(engine::FieldSet<InteractableGuest>& f);

  static constexpr float kWalkSeconds = 1.0f;   // game time
  static constexpr float kLookSeconds = 0.2f;

  engine::Ref<InteractableCharacter> _chatCharacter;  // may be none: the talk still runs and reports
  engine::Ref<engine::GameObject> targetTransform;    // where the player stands while talking
  engine::Ref<engine::GameObject> targetLookAt;       // where the camera looks on the way
  int talkTime = 3;                                   // real seconds

  void OnTaskActivated(const Task& task);
  void ActionCompleted(IPickable* pickable);

 protected:
  void OnEnable() override;
  void IdleInteraction(IPickable* pickable) override;
};

}  // namespace Game
