/*
 * Keeps the list of recognised colliders standing in a doorway's trigger volume. Enter and exit
 * events edit the list, and StillInside filters it, so a collider that was destroyed or disabled
 * without an exit event stops counting.
 */
#include "game/player/door_closer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/player/door_occupants.h"

namespace Game {

// --- Occupancy

bool DoorCloser::StillInside(const engine::Ref<engine::Collider>& occupant) {
  const engine::Collider* collider = occupant.get();
  if (!collider || collider->isDestroying() || !collider->isActiveAndEnabled()) return false;
  const engine::GameObject& object = collider->gameObject();
  return object.activeInHierarchy() && !object.isDestroying();
}

// Counts colliders, so someone with two recognised colliders inside counts as two.
int DoorCloser::peopleCount() const {
  return static_cast<int>(std::ranges::count_if(occupants_, StillInside));
}

bool DoorCloser::Contains(const engine::Collider& collider) const {
  return std::ranges::any_of(occupants_, [&](const engine::Ref<engine::Collider>& occupant) {
    // The address is compared without a validity check, so StillInside must confirm that the entry
    // is still live.
    return occupant.getUnchecked() == &collider && StillInside(occupant);
  });
}

void DoorCloser::ForgetGone() { std::erase_if(occupants_, [](const auto& occupant) { return !StillInside(occupant); }); }

// --- Trigger volume

void DoorCloser::OnTriggerEnter(const engine::Collider& other) {
  ForgetGone();
  if (Contains(other)) return;
  if (RecogniseOccupant(other) == DoorOccupant::None) return;
  occupants_.emplace_back(const_cast<engine::Collider*>(&other));
}

void DoorCloser::OnTriggerExit(const engine::Collider& other) {
  // By identity, not by what the collider carries now: its object may be going.
  std::erase_if(occupants_, [&](const auto& occupant) { return occupant.getUnchecked() == &other; });
  ForgetGone();
}

void DoorCloser::OnDisable() {
  // Switching off only this component keeps the list; it is emptied when the object itself goes
  // inactive.
  if (!gameObject().activeInHierarchy()) occupants_.clear();
}

}  // namespace Game
