#pragma once
// TimeManager: two endless one-second ticks on the bus, from its first frame on:
//   EventManager::Timer::OnTickGameTime  every second of game time (none while the time scale is 0)
//   EventManager::Timer::OnTickRealTime  every second of real time (also while paused)
// The first TimeManager created survives scene loads and ticks for the rest of
// the run; a later one destroys its scene object while the first is alive.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/run_state.h"

namespace Game {

class TimeManager : public engine::Component {
 public:
  static constexpr engine::RunInstance<TimeManager> Instance{};  // the live one, or empty

  HOUSE_COMPONENT(TimeManager)

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine TickGameTime();
  engine::Routine TickRealTime();
};

}  // namespace Game
