// The task engine scene's stand-ins for the characters, the ads layer and the cut-scene
// player, apart from the recorder so no one file makes every bus connection.
#include "tests/game/tasks/engine/task_engine_scene.h"

namespace Game::testing {

void CharacterStandIn::OnEnable() { Listen(EventManager::Tasks::AIAddTask, &CharacterStandIn::OnAdd); }
void CharacterStandIn::OnAdd(const Task& task) { assigned.push_back(task.id()); }

void AdsStandIn::OnEnable() { Listen(PanelServices::IsAggressiveAdReady, &AdsStandIn::IsReady); }
bool AdsStandIn::IsReady() { return aggressiveReady; }

void CutScenePlayerStandIn::Finish() {
  Callback done = std::move(pending);
  pending = nullptr;
  if (done) done();
}
void CutScenePlayerStandIn::OnEnable() {
  Listen(EventManager::CutScene::StartCutScene, &CutScenePlayerStandIn::OnStart);
}
void CutScenePlayerStandIn::OnStart(CutScenes::CutScene scene, const Callback& callback) {
  asked.push_back(scene);
  pending = callback;
}

}  // namespace Game::testing
