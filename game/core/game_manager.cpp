/*
 * Claims the role of scene hub, clears the run flags, starts the music and obeys the bus commands
 * that stop or restart game time. Awake claims first, and OnEnable and Start then check the claim,
 * so a duplicate neither listens nor restarts the music.
 */
#include "game/core/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/core/shell_state.h"

namespace Game {

void GameManager::Awake() {
  engine::ClaimSingleInstance(*this);
  // Run state is held by the engine, not by this component, so a new scene must reset it.
  engine().State<GameRunState>().isDayCompleted = false;
  engine().State<ShellState>().popUpDisabled = false;
}

void GameManager::OnEnable() {
  if (engine().Instance<GameManager>() != this) return;  // a duplicate on its way out
  Listen(EventManager::Game::PauseTimeScale, &GameManager::PauseTimeScale);
  Listen(EventManager::Game::ResumeTimeScale, &GameManager::ResumeTimeScale);
  Listen(EventManager::Game::ResumeTimeScaleForceFully, &GameManager::ResumeTimeScaleForceFully);
}

void GameManager::Start() {
  if (engine().Instance<GameManager>() != this) return;
  EventManager::Sounds::ChangeAndPlayMusic.Raise(musicClip, 0.8f, 0.0f);
}

void GameManager::PauseTimeScale() { engine().SetTimeScale(0.0f); }

void GameManager::ResumeTimeScale() {
  // Closing one panel must not restart time while another is still open.
  if (!engine().State<ShellState>().IsUIOpen()) engine().SetTimeScale(1.0f);
}

void GameManager::ResumeTimeScaleForceFully() { engine().SetTimeScale(1.0f); }

}  // namespace Game
