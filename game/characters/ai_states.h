#pragma once
// AIStates: a task character's logical state, read by its state machine.

#include <cstdint>

#include "engine/assets/enum_table.h"

namespace Game::FSM {

#define GAME_AI_STATES_LIST(X) X(None, 0) X(RemainInState, 1) X(Patrol, 2) X(MoveToTask, 3) X(Task, 4) \
  X(PerformTask, 5) X(Idle, 6)
HOUSE_ENUM(AIStates, std::int32_t, GAME_AI_STATES_LIST)

}  // namespace Game::FSM
