/*
 * Answers the emergency-task question of HudLinks from the flag in the run state.
 */
#include "game/school/emergency_task_manager.h"

#include "game/ui/ui_hud_links.h"

namespace Game {

void EmergencyTaskManager::OnEnable() {
  Listen(HudLinks::IsEmergencyTaskActive, &EmergencyTaskManager::IsEmergencyTaskActive);
}

}  // namespace Game
