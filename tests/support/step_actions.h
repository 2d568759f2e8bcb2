#pragma once
// StepActions: what the automatic player does for the steps that a walk, an aim
// and E do not finish, as a person does them: a zone or a move-to place is
// stood on, not used; a character is talked to with an empty hand (what is held
// is dropped first); the selfie and the build-mode steps start at the HUD's own
// buttons. The panels these open are answered by PanelHandlers.

#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace Game {
class BasePickableObject;
class TaskData;
}  // namespace Game

namespace autoplay {

class InputDriver;

class StepActions {
 public:
  // Whether the step's place is stood on (a zone, a move-to) rather than aimed at and used.
  static bool StandsOn(const Game::TaskData& step);

  // Acts for the open step when it needs more than walking up and using; true when it did (or waits for a
  // press to take effect), and the player does nothing else this frame. `now`: unscaled seconds.
  bool Act(engine::Engine& engine, const Game::TaskData& step, const Game::BasePickableObject* held, double now,
           InputDriver& hands);
  // The last thing done (for the stuck message).
  const std::string& lastAction() const { return lastAction_; }

 private:
  double readyAt_ = 0;
  std::string lastAction_;
};

}  // namespace autoplay
