#pragma once
// QuickTask: one candidate of the quick-task popup, a power-up or mini-game
// offered for cash or a rewarded video, as a data asset
// (data/assets/quick_tasks.json):
//
//   {"type": "QuickTask", "id": "qt_sprint", "fields": {"icon": "quick/star_energy_drink",
//     "heading": "Energy Rush", "brief": "Walk faster for a while", "isRad": false,
//     "cost": 40, "unlockLevel": 1, "type": "Sprint"}}
//
// DrawQuickTask picks the offer among the tasks a day may offer.

#include <optional>
#include <string>
#include <vector>

#include "game/core/random_range.h"
#include "game/core/shared_enums.h"

namespace engine {
class AssetDatabase;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

struct QuickTask {
  std::string icon;     // sprite name
  std::string heading;
  std::string brief;
  bool isRad = false;   // offered for a rewarded video only
  int cost = 0;         // cash
  int unlockLevel = 1;  // first day (1-based) it may be offered
  Powerups::PowerupType type = Powerups::PowerupType::None;

  static void Describe(engine::FieldSet<QuickTask>& f);

  // "CurrentDay" is 0 on the first day.
  bool OfferedOn(int currentDay) const { return unlockLevel <= currentDay + 1; }
};

// The index of a task uniformly among those offered on `currentDay` (the
// distribution of drawing from the whole list until one fits, without the
// endless loop when none does): empty when none is.
template <IntRandomRange R>
std::optional<int> DrawQuickTask(const std::vector<const QuickTask*>& tasks, int currentDay, R& random) {
  std::vector<int> eligible;
  for (int i = 0; i < static_cast<int>(tasks.size()); ++i) {
    if (tasks[static_cast<std::size_t>(i)] && tasks[static_cast<std::size_t>(i)]->OfferedOn(currentDay)) {
      eligible.push_back(i);
    }
  }
  if (eligible.empty()) return std::nullopt;
  return eligible[static_cast<std::size_t>(random.Range(0, static_cast<int>(eligible.size())))];
}

void RegisterQuickTaskAssetTypes(engine::AssetDatabase& db);

}  // namespace Game
