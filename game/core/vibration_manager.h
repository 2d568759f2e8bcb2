#pragma once
// VibrationManager: plays the game's haptic requests
// (EventManager::Haptics::PlayHaptic) on the device's haptics library while
// the player has haptics switched on (UserPrefs::isHaptics). The patterns the
// game names map onto the library's seven:
//   Selection..HeavyImpact  the library pattern of the same name
//   RigidImpact             heavy impact
//   SoftImpact              light impact
//   any other number        selection
// The first one created survives scene loads; a later one destroys its scene
// object while the first is alive.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "engine/services/haptics.h"
#include "game/core/shared_enums.h"

namespace Game {

class VibrationManager : public engine::Component {
 public:
  static constexpr engine::RunInstance<VibrationManager> Instance{};  // the live one, or empty

  // Bus handler: plays the mapped pattern once, at once, when haptics are on.
  void PlayHaptics(GameHaptic type);

  static engine::HapticPattern PatternOf(GameHaptic type);

  HOUSE_COMPONENT(VibrationManager)

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Game
