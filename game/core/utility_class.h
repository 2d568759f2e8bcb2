#pragma once
// UtilityClass: helpers shared across the game.
//   - The customization save (LoadData, SaveData, GetItemState, SetItemState):
//     static operations on the save that the live UserPrefs holds (see
//     customization_save.h for its rules; without a UserPrefs they do nothing
//     and GetItemState answers Locked, logged). The customization manager
//     attaches LoadData to EventManager::Save::UpdateSaveSystem and
//     GetItemState to EventManager::Customization::GetItemState.
//   - SaveInPrefs: a preferences write that is flushed at once.
//   - ChangeFPS: the target frame rate (of the engine the caller runs in).
//   - DropOnValidGround: a dropped object placed on walkable ground.
//   - Shuffle: an in-place Fisher-Yates shuffle with a given random range.

#include <cstddef>
#include <ranges>
#include <string_view>
#include <utility>

#include "engine/core/math.h"
#include "game/core/random_range.h"
#include "game/core/shared_enums.h"

namespace engine {
class Engine;
class Transform;
}

namespace Game {

class UtilityClass {
 public:
  UtilityClass() = delete;

  // Customization save.
  static void LoadData();                                          // (re)reads the stored save
  static void SaveData();                                          // writes it and flushes (loads first if needed)
  static ItemState GetItemState(std::string_view itemId);          // Locked when absent (loads first if needed)
  static void SetItemState(std::string_view itemId, ItemState state);  // in memory (loads first if needed)

  // Preferences.
  static void SaveInPrefs(std::string_view key, int value);       // write and flush now

  // Frame rate: sets the engine's target frame rate when it differs from the current one.
  static void ChangeFPS(engine::Engine& engine, int fps);

  // Puts a spawned object on walkable ground in front of the player and
  // returns where it ended up: a ray from the player's position plus its
  // facing times `dropDistanceMultiplier`, straight down at most 10 units; on
  // a hit, the nearest navigation-mesh point within 2 units of it. With no
  // ground or no mesh there the object goes to the player's position, with
  // the warning "No ground detected below hand." or "No NavMesh found near drop point.".
  static engine::Vec3 DropOnValidGround(engine::Transform& target, const engine::Transform& player,
                                        float dropDistanceMultiplier);

  // Shuffle (from the end: with n the length, while n > 1 pick k in [0, n),
  // take one from n and swap the elements at k and n). Arrays of 0 or 1 stay.
  // Any random-access sequence: a std::vector, a std::array, a std::span, a C array.
  template <std::ranges::random_access_range A, IntRandomRange R>
  static void Shuffle(A&& array, R& random) {
    auto first = std::ranges::begin(array);
    for (auto n = std::ranges::distance(array); n > 1;) {
      const auto k = random.Range(0, static_cast<int>(n));
      --n;
      std::ranges::iter_swap(first + k, first + n);
    }
  }
};

}  // namespace Game
