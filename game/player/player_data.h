#pragma once
// Data assets of the player's controls: walking and looking. Scenes and
// templates name them by id; every component that uses one works on its own
// copy taken when it wakes, so a run of the gameplay scene never changes the
// authored values (a power-up cut short by a scene change leaves nothing behind).

#include <cstdint>

#include "engine/assets/enum_table.h"
#include "engine/core/math.h"

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

// Walking speed and how fast the velocity eases toward it.
struct PlayerMovementData {
  float walkSpeed = 5.0f;      // units per second at full joystick deflection
  float acceleration = 10.0f;  // units per second per second

  static void Describe(engine::FieldSet<PlayerMovementData>& f);
};

// Which tracked finger drives the look.
#define GAME_TOUCH_DETECT_MODE_LIST(X) X(FirstTouch, 0) X(LastTouch, 1) X(All, 2)
HOUSE_ENUM(TouchDetectMode, int, GAME_TOUCH_DETECT_MODE_LIST)

// Settings of the first-person look.
struct CameraData {
  engine::Vec2 m_Sensitivity{1, 1};                     // per axis, at the reference resolution
  TouchDetectMode m_TouchDetectMode = TouchDetectMode::FirstTouch;
  float m_BottomClamp = 75.0f;                          // pitch never below minus this (view up), degrees
  float m_TopClamp = 75.0f;                             // pitch never above this (view down), degrees
  bool m_InvertX = false;
  bool m_InvertY = true;
  int m_TouchLimit = 5;                                 // ids already tracked when a new one is admitted

  static void Describe(engine::FieldSet<CameraData>& f);
};

}  // namespace Game
