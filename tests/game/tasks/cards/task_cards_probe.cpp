// The probe's connections, apart from the scene's set-up so no one file compiles both
// the asset loading and every bus connection.
#include "tests/game/tasks/cards/task_cards_scene.h"

namespace Game::testing {

void TaskBusProbe::OnEnable() {
  Listen(EventManager::Tasks::GetActiveTaskCount, &TaskBusProbe::ActiveTasks);
  Listen(EventManager::UI::GetCashTransform, &TaskBusProbe::CashCounter);
  Listen(EventManager::Economy::AddCash, &TaskBusProbe::OnAddCash);
  Listen(EventManager::Sounds::PlaySoundOneShotEnum, &TaskBusProbe::OnSound);
  Listen(OrvCore::Analytics::OrvAnalyticsManager::OnLogResourceEvent, &TaskBusProbe::OnResource);
}

}  // namespace Game::testing
