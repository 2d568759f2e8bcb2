/*
 * Gives static, typed reads and writes of the preferences store belonging to the engine of the
 * live UserPrefs. The named properties go through GetValue and SetValue, or through ReadFloat and
 * WriteFloat for volumes, and these all get the store from Store(). When Store() answers null,
 * reads return the caller's fallback and writes are dropped. The customization save takes the same
 * route through the live instance, which creates and owns it.
 */
#include "game/core/user_prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_system.h"

namespace Game {

namespace {

void ReportNoStore() {
  engine::LogError("Orv >> UserPrefs: no UserPrefs in the scene; preferences are not read or written");
}

// Stored integers are 64 bits wide and are held to the int range instead of wrapped. A stored
// 3,000,000,000 reads as 2,147,483,647, where a bare cast would typically give -1,294,967,296.
int ClampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

void UserPrefs::Awake() {
  // A component that loses the claim leaves here, so it is not also kept across scene loads.
  if (!engine::ClaimSingleInstance(*this)) return;
  engine().DontDestroyOnLoad(gameObject());
}

// Looks the instance up on each call, so callers should fetch the store afresh and not keep the
// pointer beyond the life of that engine.
engine::PrefsStore* UserPrefs::Store() {
  UserPrefs* live = Instance.get();
  if (!live) {
    ReportNoStore();
    return nullptr;
  }
  return &engine::PrefsSystem::Of(live->engine());
}

CustomizationSave* UserPrefs::Customization() {
  UserPrefs* live = Instance.get();
  if (!live) {
    ReportNoStore();
    return nullptr;
  }
  // Created once per instance and bound to that engine's preferences. The caller gets a borrowed
  // pointer that dies with the component. Creating the object does not call Load here.
  if (!live->customization_)
    live->customization_ = std::make_unique<CustomizationSave>(engine::PrefsSystem::Of(live->engine()));
  return live->customization_.get();
}

// --- Shared properties

int UserPrefs::totalCash() { return GetValue(kCashKey, 10); }
void UserPrefs::SetTotalCash(int cash) { SetValue(kCashKey, cash); }
float UserPrefs::musicVolume() { return ReadFloat(kMusicVolumeKey, 1.0f); }
void UserPrefs::SetMusicVolume(float volume) { WriteFloat(kMusicVolumeKey, volume); }
float UserPrefs::soundVolume() { return ReadFloat(kSoundVolumeKey, 1.0f); }
void UserPrefs::SetSoundVolume(float volume) { WriteFloat(kSoundVolumeKey, volume); }
bool UserPrefs::isHaptics() { return GetValue(kHapticsKey, true); }
void UserPrefs::SetIsHaptics(bool on) { SetValue(kHapticsKey, on); }
bool UserPrefs::isRateDone() { return GetValue(kRateDoneKey, false); }
void UserPrefs::SetIsRateDone(bool done) { SetValue(kRateDoneKey, done); }

// The key is built from the enumerator's name, so renaming an area in the enum would orphan the
// unlocks already stored under the old name.
std::string UserPrefs::AreaKey(AreaName area) { return engine::EnumToString(area) + "_isUnlocked"; }
bool UserPrefs::IsAreaUnlocked(AreaName area) { return GetValue(AreaKey(area), 0) == 1; }
void UserPrefs::SetAreaUnlocked(AreaName area) { SetValue(AreaKey(area), 1); }

// --- Typed values

bool UserPrefs::GetValue(std::string_view key, bool fallback) {
  // The fallback travels as 1 or 0 and counts only when the key is absent. A stored 2 reads as
  // false even if the fallback is true.
  return GetValue(key, fallback ? 1 : 0) == 1;
}

int UserPrefs::GetValue(std::string_view key, int fallback) {
  engine::PrefsStore* store = Store();
  return store ? ClampToInt(store->GetInt(key, fallback)) : fallback;
}

// Needs min <= max, which std::clamp requires. The fallback should lie in the range too: for an
// absent key it is clamped like a stored value, but without a store it is returned as it is.
int UserPrefs::GetValue(std::string_view key, int fallback, int min, int max) {
  engine::PrefsStore* store = Store();
  if (!store) return fallback;
  const std::int64_t stored = store->GetInt(key, fallback);
  // Clamps in 64 bits before narrowing, so the cast below cannot overflow. With a range of 0 to
  // 1,000,000, a stored 5,000,000,000 reads as 1,000,000 and a stored -3 as 0.
  const std::int64_t clamped = std::clamp<std::int64_t>(stored, min, max);
  if (clamped != stored)
    engine::LogWarning("UserPrefs: stored \"{}\" is {}, outside {}..{}; read as {}", key, stored, min, max, clamped);
  return static_cast<int>(clamped);
}

std::string UserPrefs::GetValue(std::string_view key, std::string_view fallback) {
  engine::PrefsStore* store = Store();
  return store ? store->GetString(key, fallback) : std::string(fallback);
}

// Without this overload a string literal would pick the bool version, since pointer to bool is a
// standard conversion and beats the one to string_view. Null counts as empty text, because a
// string_view must not be built from a null pointer.
std::string UserPrefs::GetValue(std::string_view key, const char* fallback) {
  return GetValue(key, std::string_view(fallback ? fallback : ""));
}

void UserPrefs::SetValue(std::string_view key, bool value) { SetValue(key, value ? 1 : 0); }

void UserPrefs::SetValue(std::string_view key, int value) {
  if (engine::PrefsStore* store = Store()) store->SetInt(key, value);
}

void UserPrefs::SetValue(std::string_view key, std::string_view value) {
  if (engine::PrefsStore* store = Store()) store->SetString(key, value);
}

// Keeps literals away from the bool overload, which would store 1 in place of the text.
void UserPrefs::SetValue(std::string_view key, const char* value) {
  SetValue(key, std::string_view(value ? value : ""));
}

float UserPrefs::ReadFloat(std::string_view key, float fallback) {
  engine::PrefsStore* store = Store();
  return store ? static_cast<float>(store->GetFloat(key, fallback)) : fallback;
}

void UserPrefs::WriteFloat(std::string_view key, float value) {
  if (engine::PrefsStore* store = Store()) store->SetFloat(key, value);
}

}  // namespace Game
