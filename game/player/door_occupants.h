#pragma once
// Who a door makes way for. The family characters, the baby and the pets live
// in a module built on this one, so they are recognised by the registered
// type name of a component they carry, never by their class; the player by
// its tag or its movement parts.

#include <cstdint>
#include <string_view>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Game {

enum class DoorOccupant : uint8_t {
  None,       // not someone a door cares about
  Player,
  Character,  // a task character (InteractableCharacter)
  Baby,       // the baby's walking controller (BabyAIController)
  Pet,        // a pet's walking controller (PetController)
};

namespace door_occupants {
inline constexpr std::string_view kCharacterType = "InteractableCharacter";
inline constexpr std::string_view kBabyType = "BabyAIController";
inline constexpr std::string_view kPetType = "PetController";
inline constexpr std::string_view kPlayerTag = "Player";
}  // namespace door_occupants

// True when the object carries a live component whose type name is `typeName`.
bool CarriesComponentNamed(const engine::GameObject& object, std::string_view typeName);

// What the object is; characters, the baby and pets win over the player's parts.
DoorOccupant RecogniseOccupant(const engine::GameObject& object);
// The collider's object, else the object of the body the collider moves with.
DoorOccupant RecogniseOccupant(const engine::Collider& collider);

}  // namespace Game
