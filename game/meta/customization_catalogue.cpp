/*
 * Describes the customization data as assets that nest: a character lists categories, and a
 * category lists items. The Describe methods bind field names to members, and
 * RegisterCustomizationAssetTypes makes the three types known to the asset database.
 */
#include "game/meta/customization_catalogue.h"

#include <algorithm>

#include "engine/assets/asset_database.h"
#include "engine/assets/field_set.h"

namespace Game {

void CustomizationItemSO::Describe(engine::FieldSet<CustomizationItemSO>& f) {
  f.Field("itemId", &CustomizationItemSO::itemId);
  f.Field("displayName", &CustomizationItemSO::displayName);
  f.Field("itemType", &CustomizationItemSO::itemType);
  f.Field("previewImage", &CustomizationItemSO::previewImage);
  f.Field("unlockType", &CustomizationItemSO::unlockType);
  // Prices are declared within 0 to 1000000 and the ad count within 0 to 100.
  f.Field("price", &CustomizationItemSO::price, engine::FieldRange{0, 1000000});
  f.Field("adsRequired", &CustomizationItemSO::adsRequired, engine::FieldRange{0, 100});
}

void CustomizationCategorySO::Describe(engine::FieldSet<CustomizationCategorySO>& f) {
  f.Field("categoryType", &CustomizationCategorySO::categoryType);
  f.Field("items", &CustomizationCategorySO::items);
}

const CustomizationCategorySO* CustomizationCategorySO::Holding(
    const std::vector<const CustomizationCategorySO*>& categories, const CustomizationItemSO& item) {
  // Items are compared by address, so a different item with the same itemId does not match. Null
  // categories are skipped, and if two categories list the item, the earlier one is returned.
  for (const CustomizationCategorySO* category : categories)
    if (category && std::ranges::find(category->items, &item) != category->items.end()) return category;
  // Also the result for an empty list, so callers must check for null.
  return nullptr;
}

void CharacterCustomizationSO::Describe(engine::FieldSet<CharacterCustomizationSO>& f) {
  f.Field("characterType", &CharacterCustomizationSO::characterType);
  f.Field("categories", &CharacterCustomizationSO::categories);
}

void RegisterCustomizationAssetTypes(engine::AssetDatabase& db) {
  db.RegisterType<CustomizationItemSO>("CustomizationItemSO");
  db.RegisterType<CustomizationCategorySO>("CustomizationCategorySO");
  db.RegisterType<CharacterCustomizationSO>("CharacterCustomizationSO");
}

}  // namespace Game
