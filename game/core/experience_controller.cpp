/*
 * Turns awards from the bus into stored points and, once a level's requirement is met, into a
 * delayed level-up. Awake loads the stored level and points; both cooldown handlers end in
 * AddExperience, which refreshes the bar and schedules LevelUp. Those two share _extraExp, the
 * surplus that must be set before LevelUp runs. Each award and each level-up ends in Store.
 */
#include "game/core/experience_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/event_manager.h"
#include "game/core/experience_ui.h"
#include "game/core/service_links.h"
#include "game/core/user_prefs.h"

namespace Game {

namespace {

// Invoke and CancelInvoke must be given the same name, or a pending level-up could not be
// withdrawn.
constexpr std::string_view kLevelUpCall = "LevelUp";

// Callers add in 64 bits first, so the sum is exact before it is clamped: 2147483647 + 5 stays
// 2147483647 instead of overflowing.
int Saturate(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void ExperienceController::Describe(engine::FieldSet<ExperienceController>& f) {
  f.Field("experienceData", &ExperienceController::experienceData);
  f.Field("experienceUI", &ExperienceController::experienceUI);
  f.Field("cooldownTime", &ExperienceController::cooldownTime);
}

const ExperienceData& ExperienceController::data() const {
  // Static because a reference to it is returned. With its empty table, level 1 needs 25 x 1 + 100
  // = 125 points.
  static const ExperienceData kDefaults;  // a new asset: empty tables, awards of 5
  return experienceData ? *experienceData : kDefaults;
}

int ExperienceController::GetRequiredExpForLevel(int level) const { return data().RequiredExpForLevel(level); }

// --- Lifecycle

void ExperienceController::Awake() {
  currentLevel = UserPrefs::GetValue(LevelKey, 1, 1, UserPrefs::kMaxStoredLevel);
  currentExp = UserPrefs::GetValue(ExperienceKey, 0, 0, std::numeric_limits<int>::max());
}

void ExperienceController::OnEnable() {
  Listen(EventManager::Experience::AddExperience, &ExperienceController::AddExperience);
  Listen(EventManager::Experience::AddPickUpExperience, &ExperienceController::AddPropPickUpExperience);
  // Drops use the pick-up handler and so its table: with a 15 s cooldown, dropping an item 3 s
  // after picking up the same type earns nothing.
  Listen(EventManager::Experience::AddDropUpExperience, &ExperienceController::AddPropPickUpExperience);
  Listen(EventManager::Experience::AddInteractExperience, &ExperienceController::AddInteractionExperience);
  Listen(EventManager::Experience::GetCurrentLvl, &ExperienceController::CurrentLevel);
  Listen(EventManager::Experience::GetCurrentXP, &ExperienceController::CurrentXP);
  Listen(EventManager::Experience::GetTargetXP, &ExperienceController::TargetXP);
  Listen(EventManager::Experience::GetTotalXP, &ExperienceController::TotalXP);
}

void ExperienceController::Start() {
  const int required = TargetXP();
  DelayRealtime(kFirstFillDelay, [this, required] {
    if (auto* ui = experienceUI.get()) ui->UpdateProgress(currentLevel, currentExp, required, false);
  });
}

// --- Awards

void ExperienceController::AddExperience(int amount) {
  DelayRealtime(kAwardSoundDelay,
                [] { EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success1, 1.0f); });
  // The points may exceed the requirement until LevelUp runs: at level 1 (125 needed), 120 points
  // and an award of 10 give 130.
  currentExp = Saturate(std::int64_t{currentExp} + amount);
  const int required = TargetXP();
  if (auto* ui = experienceUI.get()) {
    ui->UpdateProgress(currentLevel, currentExp, required, false);
    ui->PlayCollectionEffect();
  }
  if (currentExp >= required) {
    // Worked out from the whole sum and overwritten, not added up: 130 of 125 leaves 5, and a
    // further award of 5 during the wait makes it 10.
    _extraExp = Saturate(std::int64_t{currentExp} - required);
    // Without the cancel, two awards during the wait would raise two levels, the second starting
    // from a surplus already reset to 0.
    CancelInvoke(kLevelUpCall);
    Invoke(kLevelUpCall, kLevelUpDelay, [this] { LevelUp(); });
  }
  // During the wait this stores the old level with the full sum, so leaving early loses no points;
  // the next award after loading schedules the level-up again.
  Store();
}

void ExperienceController::AddPropPickUpExperience(ItemType type) {
  if (CooledDown(itemPickUpTable, static_cast<int>(type))) AddExperience(data().pickDropExperience);
}

void ExperienceController::AddInteractionExperience(InteractionTarget target) {
  if (CooledDown(itemInteractionTable, static_cast<int>(target))) AddExperience(data().interactionExperience);
}

// A key without an entry passes at once. The limit itself still refuses: after an award at 100 s
// with a 15 s cooldown, 115 s is too early. A refusal leaves the recorded time alone, so repeated
// tries do not lengthen the wait.
bool ExperienceController::CooledDown(std::map<int, double>& table, int key) {
  const double now = time().time;
  auto it = table.find(key);
  if (it != table.end() && now <= it->second + cooldownTime) return false;
  table[key] = now;
  return true;
}

void ExperienceController::LevelUp() {
  engine::LogInfo("Orv >> LevelUp");
  // Must be stored before UpdateProgress below, which reads this key to show the reward badge.
  UserPrefs::SetValue(PendingRewardKey, true);
  ++currentLevel;
  ServiceLinks::LogDesignEvent.Raise(fmt::format("Gameplay:XpSystem:LevelUp:{}", currentLevel));
  // A large surplus is kept whole: 195 points carried into level 2 (150 needed) stay 195.
  currentExp = _extraExp;
  _extraExp = 0;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::XpLevelUp, 1.0f);
  if (auto* ui = experienceUI.get()) ui->UpdateProgress(currentLevel, currentExp, TargetXP(), true);
  Store();
}

// --- Queries

int ExperienceController::TotalXP() const {
  std::int64_t total = 0;
  int highestListed = 0;
  bool walkedPastTheTable = true;
  // The walk stops at the first entry at or above the current level, so lower levels listed after
  // it are not counted.
  for (const LevelExperience& entry : data().levelPerXP) {
    if (entry.level >= currentLevel) {
      walkedPastTheTable = false;
      break;
    }
    total += entry.xp;
    highestListed = std::max(highestListed, entry.level);
  }
  // Levels above the table were earned at the rule's requirement (25 x L + 100); leaving them out made the
  // total drop at every level-up past the table's end.
  if (walkedPastTheTable && currentLevel - 1 > highestListed) {
    // Sums 25 x L + 100 over first..last in closed form. With levels 1 and 2 listed and the player
    // at level 5, it covers 3 and 4: 25 x 7 x 2 / 2 + 200 = 375, which is 175 + 200.
    const std::int64_t first = std::max(highestListed, 0) + 1, last = currentLevel - 1;
    const std::int64_t count = last - first + 1;
    total += 25 * (first + last) * count / 2 + 100 * count;
  }
  return Saturate(total + currentExp);
}

void ExperienceController::Store() const {
  UserPrefs::SetValue(LevelKey, currentLevel);
  UserPrefs::SetValue(ExperienceKey, currentExp);
}

}  // namespace Game
