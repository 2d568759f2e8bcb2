/*
 * Hands the four door component types to the given registry, one call each; it keeps no state and
 * reads nothing back.
 */
#include "game/player/door_types.h"

#include "engine/assets/component_registry.h"
#include "game/player/door.h"
#include "game/player/door_closer.h"
#include "game/player/door_side_trigger.h"

namespace Game {

void RegisterDoorComponents(engine::ComponentRegistry& registry) {
  registry.Register<Interactable_SingleDoor>();
  registry.Register<Interactable_DoubleDoor>();
  registry.Register<DoorCloser>();
  registry.Register<AI_DoorInteractionHelper>();
}

}  // namespace Game
