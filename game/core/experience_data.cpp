/*
 * Answers what a level requires and what a day's task pays by searching the asset's tables in
 * order, with a rule or a constant for entries that are missing.
 */
#include "game/core/experience_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/assets/field_codec.h"

namespace Game {

void LevelExperience::Describe(engine::FieldSet<LevelExperience>& f) {
  f.Field("level", &LevelExperience::level);
  f.Field("xp", &LevelExperience::xp);
}

void DayExperience::Describe(engine::FieldSet<DayExperience>& f) {
  f.Field("day", &DayExperience::day);
  f.Field("xp", &DayExperience::xp);
}

void ExperienceData::Describe(engine::FieldSet<ExperienceData>& f) {
  // The quoted names are the keys used in the asset's JSON, so renaming one means changing the
  // data as well.
  f.Field("levelPerXP", &ExperienceData::levelPerXP);
  f.Field("taskCompletionExpPerDay", &ExperienceData::taskCompletionExpPerDay);
  f.Field("interactionExperience", &ExperienceData::interactionExperience);
  f.Field("pickDropExperience", &ExperienceData::pickDropExperience);
}

// A listed value is returned as it stands, even 0, which the XP bar shows as full. Without an
// entry, level 3 needs 25 x 3 + 100 = 175.
int ExperienceData::RequiredExpForLevel(int level) const {
  for (const LevelExperience& entry : levelPerXP)
    if (entry.level == level) return entry.xp;
  // Wide arithmetic: a level from anywhere (a damaged store, a bus call) never overflows.
  const std::int64_t required = std::int64_t{25} * level + 100;
  return static_cast<int>(std::clamp<std::int64_t>(required, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int ExperienceData::TaskExpForDay(int day) const {
  for (const DayExperience& entry : taskCompletionExpPerDay)
    if (entry.day == day) return entry.xp;
  return kTaskExperienceFallback;
}

}  // namespace Game
