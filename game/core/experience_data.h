#pragma once
// ExperienceData: the data asset of the experience levels.
//
//   {"type": "ExperienceData", "id": "experience", "fields": {
//       "levelPerXP": [{"level": 1, "xp": 125}, {"level": 2, "xp": 150}],
//       "taskCompletionExpPerDay": [{"day": 1, "xp": 40}],
//       "interactionExperience": 5, "pickDropExperience": 5}}
//
// Both tables keep the order they are written in (the total of earned points
// walks levelPerXP in that order); the first entry of a level or day counts.

#include <vector>

namespace engine {
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

// Points needed to finish one level.
struct LevelExperience {
  int level = 0;
  int xp = 0;
  static void Describe(engine::FieldSet<LevelExperience>& f);
};

// Points paid for each finished task on one day.
struct DayExperience {
  int day = 0;
  int xp = 0;
  static void Describe(engine::FieldSet<DayExperience>& f);
};

struct ExperienceData {
  static constexpr int kTaskExperienceFallback = 50;  // a day missing from the table

  // Tables.
  std::vector<LevelExperience> levelPerXP;
  std::vector<DayExperience> taskCompletionExpPerDay;
  // Small awards.
  int interactionExperience = 5;  // using an object without an item
  int pickDropExperience = 5;     // picking up or dropping an item

  static void Describe(engine::FieldSet<ExperienceData>& f);

  // Points needed to finish `level`: the table's entry, else 25 x level + 100.
  int RequiredExpForLevel(int level) const;
  // XP per finished task on `day`: the table's entry, else 50.
  int TaskExpForDay(int day) const;
};

}  // namespace Game
