/*
 * Sorts an object or a collider into one of the DoorOccupant kinds. The collider form tries the
 * collider's own object first and then the object of its attached rigidbody; both go through the
 * object form, which does the name, tag and component tests.
 */
#include "game/player/door_occupants.h"

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/player/movement_controller.h"
#include "game/player/player_interaction_handler.h"

namespace Game {

bool CarriesComponentNamed(const engine::GameObject& object, std::string_view typeName) {
  for (const auto& component : object.components())
    if (!component->isDestroying() && component->TypeName() == typeName) return true;
  return false;
}

DoorOccupant RecogniseOccupant(const engine::GameObject& object) {
  // An object on its way out counts as nobody, whatever components it still lists.
  if (object.isDestroying()) return DoorOccupant::None;
  // Order decides here: a character that also carries a CharacterController returns now and never
  // reaches the player test below.
  if (CarriesComponentNamed(object, door_occupants::kCharacterType)) return DoorOccupant::Character;
  if (CarriesComponentNamed(object, door_occupants::kBabyType)) return DoorOccupant::Baby;
  if (CarriesComponentNamed(object, door_occupants::kPetType)) return DoorOccupant::Pet;
  if (object.CompareTag(door_occupants::kPlayerTag) || object.GetComponent<PlayerInteractionHandler>() ||
      object.GetComponent<MovementController>() || object.GetComponent<engine::CharacterController>())
    return DoorOccupant::Player;
  return DoorOccupant::None;
}

DoorOccupant RecogniseOccupant(const engine::Collider& collider) {
  const DoorOccupant own = RecogniseOccupant(collider.gameObject());
  if (own != DoorOccupant::None) return own;
  // A plain limb collider is known through its body's object; the comparison avoids testing one
  // object twice.
  if (const engine::Rigidbody* body = collider.attachedRigidbody())
    if (&body->gameObject() != &collider.gameObject()) return RecogniseOccupant(body->gameObject());
  return DoorOccupant::None;
}

}  // namespace Game
