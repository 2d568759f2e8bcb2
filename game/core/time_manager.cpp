/*
 * Drives two endless coroutines, one waiting in game time and one in real time, each raising its
 * bus event after every one-second wait. Awake claims the single instance, and Start launches the
 * coroutines on the claimant only.
 */
#include "game/core/time_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"

namespace Game {

void TimeManager::Awake() {
  if (!engine::ClaimSingleInstance(*this)) return;
  engine().DontDestroyOnLoad(gameObject());
}

void TimeManager::Start() {
  // Without this test, a second TimeManager that got as far as Start would double both ticks.
  if (engine().Instance<TimeManager>() != this) return;
  StartRoutine(TickGameTime());
  StartRoutine(TickRealTime());
}

engine::Routine TimeManager::TickGameTime() {
  for (;;) {
    co_await engine::Wait(1.0);
    EventManager::Timer::OnTickGameTime.Raise();
  }
}

engine::Routine TimeManager::TickRealTime() {
  for (;;) {
    co_await engine::WaitRealtime(1.0);
    EventManager::Timer::OnTickRealTime.Raise();
  }
}

}  // namespace Game
