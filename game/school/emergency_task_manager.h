#pragma once
// EmergencyTaskManager: the gameplay scene's emergency tasks. For now it owns
// the one switch the rest of the game reads, isEmergencyTaskActive (the popup
// rotation holds back while it is set, the HUD asks it through HudLinks); the
// timed offers and the tasks themselves grow here.

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "game/core/emergency_state.h"

namespace Game {

class EmergencyTaskManager : public engine::Component {
  HOUSE_COMPONENT(EmergencyTaskManager)

 public:
  static constexpr engine::RunValue<&EmergencyRunState::isEmergencyTaskActive> isEmergencyTaskActive{};

  bool IsEmergencyTaskActive() const { return isEmergencyTaskActive; }

 protected:
  void OnEnable() override;
};

}  // namespace Game
