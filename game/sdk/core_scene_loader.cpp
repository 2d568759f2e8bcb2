/*
 * Holds the boot scene until plugin initialisation reports its end, then runs a routine that
 * starts the scene load and looks at it once a frame until it is done or has failed.
 */
#include "game/sdk/core_scene_loader.h"

#include "game/sdk/orv_core_log.h"
#include "game/sdk/plugins_initializer.h"

using OrvCore::Utilities::PluginsInitializer;
using OrvCore::Utilities::Logger::OrvCoreLog;

void CoreSceneLoader::Start() { PluginsInitializer::SubscribeOnInitFinishedEvent(this, &CoreSceneLoader::LoadScene); }

void CoreSceneLoader::LoadScene() {
  StartRoutine(LoadGame());
}

engine::Routine CoreSceneLoader::LoadGame() {
  OrvCoreLog::Log(TAG, "LoadGame");
  std::shared_ptr<engine::SceneLoad> load = engine().LoadSceneAsync(kSplashScene);
  load->allowSceneActivation = true;
  while (!load->isDone() && !load->failed()) co_await engine::NextFrame();
}
