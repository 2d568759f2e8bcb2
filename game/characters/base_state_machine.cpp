#include "game/characters/base_state_machine.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"

namespace Game {

void BaseStateMachine::Describe(engine::FieldSet<BaseStateMachine>& f) {
  f.Field("character", &BaseStateMachine::character);
  f.Field("isIdle", &BaseStateMachine::isIdle);
}

void BaseStateMachine::OnEnable() {
  Listen(DisableMovement, &BaseStateMachine::OnDisableMovement);
  Listen(EnableMovement, &BaseStateMachine::OnEnableMovement);
}

void BaseStateMachine::OnDisableMovement(TaskCharacter who) {
  if (who == character) isIdle = true;
}

void BaseStateMachine::OnEnableMovement(TaskCharacter who) {
  if (who == character) isIdle = false;
}

}  // namespace Game
