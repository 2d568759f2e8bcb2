#pragma once
// GameManager: the hub of the gameplay scene. Other components reach the
// player's references through its static Instance; it marks the end of a day
// (isDayCompleted), starts the scene's music, and carries out the bus commands
// that stop and restart game time:
//   EventManager::Game::PauseTimeScale            time scale 0
//   EventManager::Game::ResumeTimeScale           time scale 1, unless a panel is open (UIManager::IsUIOpen)
//   EventManager::Game::ResumeTimeScaleForceFully time scale 1 whatever is open
// The first GameManager created is the hub; a later one destroys its scene
// object while the first is alive. A destroyed hub counts as absent, so the
// next gameplay scene's hub takes its place.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"

namespace Game {

class PlayerReferenceManager;  // the player's body, camera, interaction handler, hands and rigs

// The game hub's run state (engine/core/run_state.h).
struct GameRunState {
  bool isDayCompleted = false;
};

class GameManager : public engine::Component {
 public:
  // The live hub (the first created), or empty.
  static constexpr engine::RunInstance<GameManager> Instance{};
  // True from the moment every task of the day is done until the level-complete
  // panel closes; false again whenever a GameManager is created.
  static constexpr engine::RunValue<&GameRunState::isDayCompleted> isDayCompleted{};

  // Scene references.
  engine::Ref<::Game::PlayerReferenceManager> PlayerReferenceManager;  // the player's references
  engine::AudioClipPtr musicClip;                                      // the scene's music

  // Bus handlers.
  void PauseTimeScale();
  void ResumeTimeScale();
  void ResumeTimeScaleForceFully();

  HOUSE_COMPONENT(GameManager)

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
};

}  // namespace Game
