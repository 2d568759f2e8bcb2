/*
 * Matches the selected item of each catalogue category to authored lists of scene objects and
 * switches those objects. Awake indexes the mappings by category and item, before OnEnable
 * subscribes to the event and starts the delayed first pass. Both routes end in
 * ApplyAllCustomizations, which reads the item states anew each time, so it can be run repeatedly.
 */
#include "game/characters/character_customization.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/utility_class.h"
#include "game/meta/customization_catalogue.h"

namespace Game {

void ItemsMapping::Describe(engine::FieldSet<ItemsMapping>& f) {
  f.Field("itemType", &ItemsMapping::itemType);
  f.Field("objsToEnable", &ItemsMapping::objsToEnable);
  f.Field("objsToDisable", &ItemsMapping::objsToDisable);
  f.Field("hasSpecificMaterial", &ItemsMapping::hasSpecificMaterial);
  f.Field("specificMaterial", &ItemsMapping::specificMaterial);
}

void ItemsMapping::DisableObjects() const {
  for (const auto& object : objsToDisable) engine::SetActive(object, false);
}

void ItemsMapping::EnableObjects() const {
  for (const auto& object : objsToEnable) engine::SetActive(object, true);
}

// Without the flag the renderers keep the material they have; nothing here puts an earlier one
// back.
void ItemsMapping::SetSpecificMaterial() const {
  if (!hasSpecificMaterial) return;
  for (const auto& object : objsToEnable)
    if (engine::GameObject* shown = object.get())
      if (auto* renderer = shown->GetComponent<engine::MeshRenderer>()) renderer->materialAsset = specificMaterial;
}

void CustomizationMapping::Describe(engine::FieldSet<CustomizationMapping>& f) {
  f.Field("categoryType", &CustomizationMapping::categoryType);
  f.Field("itemMapping", &CustomizationMapping::itemMapping);
}

// The quoted names are the keys used in authored data, so renaming one means changing that data
// too.
void CharacterCustomization::Describe(engine::FieldSet<CharacterCustomization>& f) {
  f.Field("currentCharacter", &CharacterCustomization::currentCharacter);
  f.Field("customizationMappings", &CharacterCustomization::customizationMappings);
}

void CharacterCustomization::Awake() { BuildMappingLookup(); }

void CharacterCustomization::OnEnable() {
  Listen(EventManager::Customization::ApplyCustomization, &CharacterCustomization::ApplyAllCustomizations);
  StartRoutine(EnableCostume());
}

engine::Routine CharacterCustomization::EnableCostume() {
  co_await engine::Wait(kApplyDelay);
  ApplyAllCustomizations();
}

// The lookup stores pointers into customizationMappings. Adding, removing or moving entries there
// can leave them dangling, so call this again after such a change and before the next apply.
void CharacterCustomization::BuildMappingLookup() {
  _mappingLookup.clear();
  for (const CustomizationMapping& mapping : customizationMappings) {
    auto& items = _mappingLookup[mapping.categoryType];
    for (const ItemsMapping& item : mapping.itemMapping) items[item.itemType] = &item;
  }
}

void CharacterCustomization::ApplyAllCustomizations() {
  if (!currentCharacter) return;
  for (const CustomizationCategorySO* category : currentCharacter->categories) {
    if (!category) continue;
    const CustomizationItemSO* worn = nullptr;
    for (const CustomizationItemSO* item : category->items)
      if (item && UtilityClass::GetItemState(item->itemId) == ItemState::Selected) {
        worn = item;
        break;
      }
    // A category with no selected item, or whose item has no mapping, leaves its objects as they
    // are, and the loop goes on to the next category.
    if (!worn) continue;
    // find is used because operator[] would insert an empty entry for each unmapped category.
    auto byCategory = _mappingLookup.find(category->categoryType);
    if (byCategory == _mappingLookup.end()) continue;
    auto byItem = byCategory->second.find(worn->itemType);
    if (byItem == byCategory->second.end()) continue;
    // Disabling comes first, so an object in both lists ends up shown. Categories apply in
    // catalogue order: if Clothes hides a hat and a later category enables it, the hat stays on.
    byItem->second->DisableObjects();
    byItem->second->EnableObjects();
    byItem->second->SetSpecificMaterial();
  }
}

}  // namespace Game
