/*
 * Turns a trigger entry into a new target rotation for the door or an actual opening, depending on
 * what RecogniseOccupant makes of the collider.
 */
#include "game/player/door_side_trigger.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/physics/collider.h"
#include "game/player/door.h"
#include "game/player/door_occupants.h"

namespace Game {

void AI_DoorInteractionHelper::Describe(engine::FieldSet<AI_DoorInteractionHelper>& f) {
  f.Field("_door", &AI_DoorInteractionHelper::_door);
  f.Field("_openToVector", &AI_DoorInteractionHelper::_openToVector);
  f.Field("aiCanInteract", &AI_DoorInteractionHelper::aiCanInteract);
}

void AI_DoorInteractionHelper::OnTriggerEnter(const engine::Collider& other) {
  Interactable_SingleDoor* door = _door.get();
  if (!door) return;
  const DoorOccupant who = RecogniseOccupant(other);
  if (who == DoorOccupant::Player) {
    door->targetVectorOpen = _openToVector;
    return;
  }
  // The player has already returned, so aiCanInteract has no say over the player's entry; Baby and
  // None stop here.
  if (!aiCanInteract || (who != DoorOccupant::Character && who != DoorOccupant::Pet)) return;
  if (!door->isOpen && door->isUnlocked) door->Open(_openToVector);
}

}  // namespace Game
