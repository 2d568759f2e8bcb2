#include "game/core/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/core/shell_state.h"

namespace Game {

void GameManager::Awake() {
  engine::ClaimSingleInstance(*this);
  engine().State<GameRunState>().isDayCompleted = false;
  engine().State<ShellState>().popUpDisabled = false;
}

void GameManager::OnEnable() {
  if (engine().Instance<GameManager>() != this) return;  // a duplicate on its way out
  EventManager::Game::PauseTimeScale.Attach(this, &GameManager::PauseTimeScale);
  EventManager::Game::ResumeTimeScale.Attach(this, &GameManager::ResumeTimeScale);
  EventManager::Game::ResumeTimeScaleForceFully.Attach(this, &GameManager::ResumeTimeScaleForceFully);
}

void GameManager::OnDisable() {
  EventManager::Game::PauseTimeScale.Detach(this, &GameManager::PauseTimeScale);
  EventManager::Game::ResumeTimeScale.Detach(this, &GameManager::ResumeTimeScale);
  EventManager::Game::ResumeTimeScaleForceFully.Detach(this, &GameManager::ResumeTimeScaleForceFully);
}

void GameManager::Start() {
  if (engine().Instance<GameManager>() != this) return;
  EventManager::Sounds::ChangeAndPlayMusic.Raise(musicClip, 0.8f, 0.0f);
}

void GameManager::PauseTimeScale() { engine().SetTimeScale(0.0f); }

void GameManager::ResumeTimeScale() {
  if (!engine().State<ShellState>().IsUIOpen()) engine().SetTimeScale(1.0f);
}

void GameManager::ResumeTimeScaleForceFully() { engine().SetTimeScale(1.0f); }

}  // namespace Game
