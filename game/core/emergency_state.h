#pragma once
// EmergencyRunState: whether an emergency task runs, kept in the running
// engine's run state. The school layer writes it (EmergencyTaskManager::
// isEmergencyTaskActive, game_school); the popup rotation below it reads it,
// so a timed popup never opens over an emergency.

namespace Game {

struct EmergencyRunState {
  bool isEmergencyTaskActive = false;
};

}  // namespace Game
