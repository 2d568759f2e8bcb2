#include "game/core/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/meta/pop_up_manager.h"  // header-only flags
#include "game/ui/ui_manager.h"

namespace Game {

void GameManager::Awake() {
  if (GameManager* live = Instance.get(); live && live != this) {
    engine().Destroy(gameObject());
  } else {
    Instance = this;
  }
  isDayCompleted = false;
  PopUpManager::PopUpDisabled = false;
}

void GameManager::OnEnable() {
  if (Instance.get() != this) return;  // a duplicate on its way out
  Listen(EventManager::Game::PauseTimeScale, &GameManager::PauseTimeScale);
  Listen(EventManager::Game::ResumeTimeScale, &GameManager::ResumeTimeScale);
  Listen(EventManager::Game::ResumeTimeScaleForceFully, &GameManager::ResumeTimeScaleForceFully);
}

void GameManager::Start() {
  if (Instance.get() != this) return;
  EventManager::Sounds::ChangeAndPlayMusic.Raise(musicClip, 0.8f, 0.0f);
}

void GameManager::PauseTimeScale() { engine().SetTimeScale(0.0f); }

void GameManager::ResumeTimeScale() {
  if (!UIManager::IsUIOpen()) engine().SetTimeScale(1.0f);
}

void GameManager::ResumeTimeScaleForceFully() { engine().SetTimeScale(1.0f); }

}  // namespace Game
