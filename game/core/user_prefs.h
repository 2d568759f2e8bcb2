#pragma once
// UserPrefs: typed access to the preferences store, with named properties for
// the keys several parts of the game share. Booleans are stored as the
// integers 1 and 0 and read as true only when the stored number is exactly 1.
// Nothing here flushes the store (the engine flushes it at the end of every
// frame that changed something); the customization save flushes on saving.
//
// Where the values live: the operations are static, so that any code can call
// them, and they reach the preferences store of the engine that holds the live
// UserPrefs component (`Instance`, the first one created; it survives scene
// loads). This binds the static API to one engine without a global store:
// the boot scene (and any test scene) holds a UserPrefs. Without one, reads
// answer their defaults and writes are dropped, with an error logged.
//
// The same instance holds the loaded customization save (UtilityClass), so it
// too belongs to one engine and ends with it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/customization_save.h"
#include "game/core/shared_enums.h"

namespace Game {

// The preferences facade's run state (engine/core/run_state.h).
struct UserPrefsRunState {
  bool canShowFallBackiAd = false;
};

class UserPrefs : public engine::Component {
 public:
  // Keys of the shared properties.
  static constexpr std::string_view kCashKey = "cash";
  static constexpr std::string_view kMusicVolumeKey = "musicVolume";
  static constexpr std::string_view kSoundVolumeKey = "soundVolume";
  static constexpr std::string_view kHapticsKey = "HAPTICS";
  static constexpr std::string_view kRateDoneKey = "isRateDone";

  // The widest ranges stored progress is read with: far beyond any real play,
  // and small enough that the arithmetic on them stays inside an int.
  static constexpr int kMaxStoredDay = 1'000'000;    // "CurrentDay", days finished
  static constexpr int kMaxStoredLevel = 1'000'000;  // "PlayerLevel"

  // The live facade; empty when no scene holds one.
  static constexpr engine::RunInstance<UserPrefs> Instance{};
  // Set and read by the ad adapter (from the remote value "fallbackiAd").
  static constexpr engine::RunValue<&UserPrefsRunState::canShowFallBackiAd> canShowFallBackiAd{};

  // Shared properties.
  static int totalCash();                  // "cash", default 10
  static void SetTotalCash(int cash);
  static float musicVolume();              // "musicVolume", 0..1, default 1
  static void SetMusicVolume(float volume);
  static float soundVolume();              // "soundVolume", 0..1, default 1
  static void SetSoundVolume(float volume);
  static bool isHaptics();                 // "HAPTICS", default on
  static void SetIsHaptics(bool on);
  static bool isRateDone();                // "isRateDone", default false
  static void SetIsRateDone(bool done);
  static bool IsAreaUnlocked(AreaName area);  // "{area}_isUnlocked" is 1
  static void SetAreaUnlocked(AreaName area);
  static std::string AreaKey(AreaName area);   // "Kitchen_Area1_isUnlocked"

  // Typed values by key.
  static bool GetValue(std::string_view key, bool fallback);
  static int GetValue(std::string_view key, int fallback);
  // A stored number the game does arithmetic with: a value outside [min, max]
  // (a hand-edited or damaged store) is read clamped, with a warning.
  static int GetValue(std::string_view key, int fallback, int min, int max);
  static std::string GetValue(std::string_view key, std::string_view fallback);
  static std::string GetValue(std::string_view key, const char* fallback);  // a literal is text, not a bool
  static void SetValue(std::string_view key, bool value);
  static void SetValue(std::string_view key, int value);
  static void SetValue(std::string_view key, std::string_view value);
  static void SetValue(std::string_view key, const char* value);

  // Where the values live: the live instance's store, or null (logged) without one.
  static engine::PrefsStore* Store();
  // The customization save of the live instance, or null (logged) without one.
  static CustomizationSave* Customization();

 protected:
  void Awake() override;

 private:
  static float ReadFloat(std::string_view key, float fallback);
  static void WriteFloat(std::string_view key, float value);

  std::unique_ptr<CustomizationSave> customization_;  // made on first use
};

}  // namespace Game
