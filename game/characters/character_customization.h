#pragma once
// CharacterCustomization: shows the worn customization items on a character
// model. The model carries every variant (hair, clothes, hats) as child
// objects; for each category of the character's catalogue the first item
// stored Selected is looked up in the mappings, and its mapping switches the
// other variants off, its own on and, when asked, gives them a material.
// It applies 0.1 s of game time after each enable (so it waits while the game
// is paused) and at once on Customization.ApplyCustomization.
//
//   {"type": "CharacterCustomization", "fields": {"currentCharacter": "cz_dad",
//    "customizationMappings": [{"categoryType": "Clothes", "itemMapping": [
//      {"itemType": "FatherChristmas", "objsToEnable": ["dadOutfitHoliday"], "objsToDisable": ["dadOutfit"]}]}]}}

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/shared_enums.h"

namespace engine {
template <typename T>
class FieldSet;
class GameObject;
class Material;
}  // namespace engine

namespace Game {

struct CharacterCustomizationSO;

struct ItemsMapping {
  CustomizationItems itemType = CustomizationItems::Default;
  std::vector<engine::Ref<engine::GameObject>> objsToEnable;
  std::vector<engine::Ref<engine::GameObject>> objsToDisable;
  bool hasSpecificMaterial = false;
  const engine::Material* specificMaterial = nullptr;

  void DisableObjects() const;
  void EnableObjects() const;
  void SetSpecificMaterial() const;   // each enabled object with a renderer takes the material
  static void Describe(engine::FieldSet<ItemsMapping>& f);
};

struct CustomizationMapping {
  CategoryType categoryType = CategoryType::NONE;
  std::vector<ItemsMapping> itemMapping;
  static void Describe(engine::FieldSet<CustomizationMapping>& f);
};

class CharacterCustomization : public engine::Component {
 public:
  HOUSE_COMPONENT(CharacterCustomization)
  static void Describe(engine::FieldSet<CharacterCustomization>& f);

  static constexpr double kApplyDelay = 0.1;   // game seconds after an enable

  // Authored.
  const CharacterCustomizationSO* currentCharacter = nullptr;
  std::vector<CustomizationMapping> customizationMappings;

  void BuildMappingLookup();
  void ApplyAllCustomizations();

 protected:
  void Awake() override;       // builds the lookup
  void OnEnable() override;    // listens for ApplyCustomization, applies after the delay

 private:
  engine::Routine EnableCostume();
  // A later mapping of the same category and item replaces an earlier one.
  std::map<CategoryType, std::map<CustomizationItems, const ItemsMapping*>> _mappingLookup;
};

}  // namespace Game
