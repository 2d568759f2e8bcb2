#pragma once
// PetManager: owns the pet's model. In the house (canInstantiateInGameplay) it
// spawns the equipped pet (the first Selected item of petsData) in front of
// the player when the scene starts, swaps it when another pet is chosen
// (Pet.InstantiateGameplayPet), and plays the entrance of a pet won on a pet
// pad (Pet.InstantiateGameplayrAdPet): the player turns to it, it pops out of
// the ground with a spin and confetti, barks, and roams 3 s later. Where only
// previews are shown it puts the chosen pet's model under
// customizationPetParent (Pet.InstantiateCustomizationPet). Models are the
// templates "Customization/<name>" (data/templates/customization/pets.json).
//
// Pet_3D: a pet pad's model. When its power-up starts it asks for the
// entrance of "DogA" or "CatA" and makes the pad's pet the one selected pet of
// the catalogue, so the pet just won is the one spawned after a restart; the
// pads of its type go for good.
//
// InteractablePet: the pet pad, a power-up pad with nothing of its own.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/shared_enums.h"
#include "game/player/interactable_item.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class PetController;
struct CustomizationItemSO;

class PetManager : public engine::Component {
 public:
  HOUSE_COMPONENT(PetManager)
  static void Describe(engine::FieldSet<PetManager>& f);

  static constexpr std::string_view kModelPrefix = "Customization/";
  static constexpr double kRoamDelay = 3.0;      // real seconds from the bark to roaming

  // Authored.
  std::vector<const CustomizationItemSO*> petsData;  // the pet items, in priority order
  engine::Ref<engine::GameObject> customizationPetParent;
  engine::Ref<PetController> petController;
  bool canInstantiateInGameplay = true;

  // Bus handlers.
  void InstantiateGameplayPet(std::string_view petName);
  void InstantiateGameplayrAdPet(std::string_view petName, engine::Transform* at);
  void InstantiateCustomizationPet(std::string_view petName);

  void DeleteGameplayPet();
  void DeleteCustomizationPet();
  void EnablePet();

  // Makes `item` the only Selected pet of petsData (the others Selected become Unlocked) and saves.
  void SelectPet(const CustomizationItemSO& item);
  // The pet item of petsData that is stored Selected first, or null.
  const CustomizationItemSO* SelectedPet() const;
  // The gameplay pet's model now (the pet controller's child not being removed), or null.
  engine::GameObject* GameplayModel() const;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  // A new model from "Customization/<name>" under `parent`; null (nothing touched) without a template.
  engine::GameObject* CreateModel(std::string_view petName, engine::Transform& parent);
  bool HasModel(std::string_view petName) const;
  void HandOver(engine::GameObject& model);   // animator to the controller, model on the root
};

namespace Pets {

class Pet_3D : public engine::Component {
 public:
  HOUSE_COMPONENT(Pet_3D)
  static void Describe(engine::FieldSet<Pet_3D>& f);

  // Authored.
  Powerups::PowerupType powerupType = Powerups::PowerupType::Dog;  // Dog or Cat
  const CustomizationItemSO* customizationItem = nullptr;          // the pet the pad gives

  void StartPowerup(Powerups::PowerupType type);

 protected:
  void OnEnable() override;
};

class InteractablePet : public Powerups::InteractableItem {
 public:
  HOUSE_COMPONENT(InteractablePet)
  static void Describe(engine::FieldSet<InteractablePet>& f);
};

}  // namespace Pets

}  // namespace Game
