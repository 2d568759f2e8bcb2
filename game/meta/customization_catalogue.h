#pragma once
// The customization catalogue: characters, each with categories, each with
// items, as data assets (data/assets/customization.json):
//
//   {"type": "CustomizationItemSO", "id": "nails_blue", "fields": {
//     "itemId": "Nail_Blue", "displayName": "Blue Nails", "itemType": "Nail_Blue",
//     "previewImage": "icon/nails_blue", "unlockType": "Coin", "price": 60}}
//   {"type": "CustomizationCategorySO", "id": "mom_nails", "fields": {
//     "categoryType": "Nails", "items": ["nails_plain", "nails_blue"]}}
//   {"type": "CharacterCustomizationSO", "id": "mom", "fields": {
//     "characterType": "Teacher", "categories": ["mom_clothes", "mom_nails"]}}
//
// The list orders are the catalogue order: the worn item of a category is its
// first Selected item in that order. An item's itemId keys its state in the
// customization save; a pet's id also names its model resource
// "Customization/<id>".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/enum_table.h"
#include "game/core/shared_enums.h"

namespace engine {
class AssetDatabase;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

// How an item is obtained: free, bought with cash, one rewarded ad, or shown but not obtainable.
#define GAME_UNLOCK_TYPE_LIST(X) X(Free, 0) X(Coin, 1) X(Ad, 2) X(ComingSoon, 3)
HOUSE_ENUM(UnlockType, std::int32_t, GAME_UNLOCK_TYPE_LIST)

// Whose looks a catalogue entry holds (Teacher is the mother).
#define GAME_CHARACTER_TYPE_LIST(X) X(Teacher, 0) X(Baby, 1) X(Dad, 2) X(Pet, 3) X(Son, 4) X(Daughter, 5) \
  X(Husband, 6)
HOUSE_ENUM(CharacterType, std::int32_t, GAME_CHARACTER_TYPE_LIST)

struct CustomizationItemSO {
  std::string itemId;                   // key in the save; a pet's model is "Customization/<itemId>"
  std::string displayName = "Default";
  CustomizationItems itemType = CustomizationItems::Default;
  std::string previewImage;             // sprite name
  UnlockType unlockType = UnlockType::Free;
  int price = 0;                        // cash, for Coin items
  int adsRequired = 1;                  // one rewarded ad always suffices

  static void Describe(engine::FieldSet<CustomizationItemSO>& f);
};

struct CustomizationCategorySO {
  CategoryType categoryType = CategoryType::NONE;
  std::vector<const CustomizationItemSO*> items;

  static void Describe(engine::FieldSet<CustomizationCategorySO>& f);
  // The category of `categories` holding the item, or null.
  static const CustomizationCategorySO* Holding(const std::vector<const CustomizationCategorySO*>& categories,
                                                const CustomizationItemSO& item);
};

struct CharacterCustomizationSO {
  CharacterType characterType = CharacterType::Teacher;
  std::vector<const CustomizationCategorySO*> categories;

  static void Describe(engine::FieldSet<CharacterCustomizationSO>& f);
};

void RegisterCustomizationAssetTypes(engine::AssetDatabase& db);

}  // namespace Game
