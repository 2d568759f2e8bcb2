/*
 * Plays a device haptic for each PlayHaptic event on the bus, provided the player's haptics
 * preference is on. Only the instance that won the claim in Awake listens, so one event does not
 * play twice.
 */
#include "game/core/vibration_manager.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/event_manager.h"
#include "game/core/user_prefs.h"

namespace Game {

namespace {
using engine::HapticPattern;
// Indexed by the GameHaptic number minus one, for the numbers 1 to 8.
constexpr std::array<HapticPattern, 8> kPatterns = {
    HapticPattern::Success,      HapticPattern::Warning,     HapticPattern::Failure,
    HapticPattern::LightImpact,  HapticPattern::MediumImpact, HapticPattern::HeavyImpact,
    HapticPattern::HeavyImpact,  // RigidImpact
    HapticPattern::LightImpact,  // SoftImpact
};
}  // namespace

engine::HapticPattern VibrationManager::PatternOf(GameHaptic type) {
  const int number = static_cast<int>(type);
  // The table starts at index 0: number 1 takes entry 0, Success, and number 8 takes entry 7,
  // LightImpact. Numbers such as 0 or 9 fall through to Selection.
  if (number >= 1 && number <= static_cast<int>(kPatterns.size())) return kPatterns[number - 1];
  return HapticPattern::Selection;
}

void VibrationManager::Awake() {
  if (!engine::ClaimSingleInstance(*this)) return;
  engine().DontDestroyOnLoad(gameObject());
}

void VibrationManager::OnEnable() {
  if (engine().Instance<VibrationManager>() != this) return;  // a duplicate on its way out
  Listen(EventManager::Haptics::PlayHaptic, &VibrationManager::PlayHaptics);
}

void VibrationManager::PlayHaptics(GameHaptic type) {
  // Read on every event, so a changed setting counts from the next one. Without a live UserPrefs
  // the default is on.
  if (!UserPrefs::isHaptics()) return;
  engine::Haptics::Of(engine()).Play(PatternOf(type));
}

}  // namespace Game
