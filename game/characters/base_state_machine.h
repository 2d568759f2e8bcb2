#pragma once
// BaseStateMachine: the state machine of a family character, kept to what the
// rest of the game relies on: which character it drives and whether that
// character is held idle.
//
// DisableMovement / EnableMovement are broadcasts any module may raise by
// including this header only (the slots are header-only):
//   BaseStateMachine::DisableMovement.Raise(TaskCharacter::Dad);   // Dad holds still
//   BaseStateMachine::EnableMovement.Raise(TaskCharacter::Dad);    // Dad moves on
// Every state machine whose character equals the argument sets or clears its
// idle flag; while idle the character holds still and makes no state changes
// (InteractableCharacter reads the flag every frame).

#include <string_view>

#include "engine/core/component.h"
#include "game/core/event_manager.h"
#include "game/core/shared_enums.h"
#include "game/core/slot.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class BaseStateMachine : public engine::Component {
 public:
  HOUSE_COMPONENT(BaseStateMachine)
  static void Describe(engine::FieldSet<BaseStateMachine>& f);

  // Broadcasts to every character state machine (each filters by its character); the slots
  // live on the bus, so cut scenes below this module raise them without including it.
  static constexpr ActionSlot<TaskCharacter>& DisableMovement = EventManager::Character::DisableMovement;
  static constexpr ActionSlot<TaskCharacter>& EnableMovement = EventManager::Character::EnableMovement;

  // Authored.
  TaskCharacter character = TaskCharacter::Dad;   // whose state machine this is
  bool isIdle = false;                            // held still (also settable in the scene)

  // Handlers of the broadcasts.
  void OnDisableMovement(TaskCharacter who);      // sets isIdle for our character
  void OnEnableMovement(TaskCharacter who);       // clears it for our character

 protected:
  void OnEnable() override;
};

}  // namespace Game
