#pragma once
// AutoPlayer: plays the shipped game through input only. Each frame it reads
// the active task's open step from the bus (TaskReader), finds the step's item
// or target in the house (SceneLookup), walks there on the navigation mesh
// (RoutePlanner) with the movement keys, turns the view with a look drag until
// the interaction ray highlights the thing, and taps E (InputDriver); panels on
// the way are answered by their own buttons (PanelHandlers). It never moves the
// player or calls game code to finish a task.
//
//   GameRun run(profile);
//   auto& player = run.engine().AddSystem<autoplay::AutoPlayer>(run.engine());
//   run.RunUntil([&] { return dayDone() || player.failed(); }, 600);
//   ASSERT_FALSE(player.failed()) << player.failure();
//
// With no progress on a step (no step, task or hand change) for kStuckSeconds of
// simulated time, it stops and says where: the day, the task, the step, where
// the player stood and what it aimed at. With AUTOPLAYER_TRACE set in the
// environment it logs its walk and aim twice a second.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "tests/support/input_driver.h"
#include "tests/support/panel_handlers.h"
#include "tests/support/route_planner.h"
#include "tests/support/scene_lookup.h"
#include "tests/support/step_actions.h"
#include "tests/support/task_reader.h"

namespace Game {
class PlayerInteractionHandler;
}  // namespace Game

namespace autoplay {

class AutoPlayer : public engine::EngineSystem, public engine::InputFeeder, public engine::LifeAnchor {
 public:
  static constexpr double kStuckSeconds = 60.0;

  explicit AutoPlayer(engine::Engine& engine);

  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

  // An errand off the task list, as a person takes a break between tasks: drop what is held (Q), walk
  // to `thing`, aim at it and tap E once it is highlighted. From then until Resume() it plays no task
  // and lets go of the keys (riding the swing, say). A second Visit taps it again from where it is.
  void Visit(engine::GameObject& thing);
  bool visited() const { return errand_.get() && tappedAt_ >= errandSince_; }
  void Resume() { errand_ = nullptr; }

  void FeedInput(engine::Engine& engine, engine::Input& input) override;

 private:
  void Decide(double now);
  // Walks to the place; `use`: then aims at it and taps, else stands on it (a zone, a move-to step).
  void Approach(const Place& place, bool use, double now);
  void Aim(const Place& place, engine::Vec3 eye, double now);
  void OpenDoorAhead(const Game::PlayerInteractionHandler& hand, double now);
  void Fail(const std::string& why);
  std::string Describe() const;

  engine::Engine& engine_;
  TaskReader tasks_;
  SceneLookup lookup_;
  RoutePlanner route_;
  PanelHandlers panels_;
  StepActions steps_;
  std::unique_ptr<InputDriver> driver_;  // made once the player's look settings are known

  // Progress.
  long lastProgress_ = -1;
  const void* lastHeld_ = nullptr;
  double progressAt_ = 0;
  std::string failure_;

  // The walk under way.
  engine::Ref<engine::GameObject> heading_;  // what the route leads to
  double replanAt_ = 0;
  engine::Vec3 movedFrom_;
  double movedCheckAt_ = 0;
  double sidestepUntil_ = 0;
  float sidestep_ = 1.0f;
  std::optional<engine::Vec3> lastBlock_;    // where the walk last stuck
  std::optional<engine::Vec3> blocked_;      // a spot the route goes round
  double aimingSince_ = -1;
  double nextTapAt_ = 0;
  std::string aimedAt_;                      // for the stuck message
  engine::Vec3 stoodAt_;
  double traceAt_ = 0;                       // AUTOPLAYER_TRACE set: where it walks, twice a second

  // The errand under way (Visit).
  engine::Ref<engine::GameObject> errand_;
  double errandSince_ = 0;
  double tappedAt_ = -1;                     // the last tap of E on an aimed-at thing
};

}  // namespace autoplay
