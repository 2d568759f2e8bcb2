#pragma once
// The build-mode catalogue and the stored state of its variants.
//
// Data assets (data/assets/build_mode.json):
//   {"type": "BuildModeCategorySO", "id": "sofa", "fields": {
//     "categoryType": "Sofa", "iconCategory": "icon_sofa",
//     "categoryData": [{"key": "Sofa1", "icon": "sofa1", "purchaseType": "None"},
//                      {"key": "Sofa2", "icon": "sofa2", "purchaseType": "Cash", "purchasePrice": 150}]}}
//
// Stored state: one preferences integer per variant, keyed by the variant's
// BuildItemType name ("Sofa2"): 0 placed (ItemState::Selected), 1 owned
// (Unlocked), 2 not owned (Locked, also every key never written). Every write
// is saved to disk at once.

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

// --- One variant's offer.
struct BuildModeCategoryItemData {
  // How a locked variant is sold.
#define GAME_BUILD_PURCHASE_TYPE_LIST(X) X(None, 0) X(Ad, 1) X(Cash, 4)
  HOUSE_NESTED_ENUM(PurchaseType, std::int32_t, GAME_BUILD_PURCHASE_TYPE_LIST)

  BuildItemType key = BuildItemType::NONE;
  std::string icon;                            // sprite name
  PurchaseType purchaseType = PurchaseType::None;
  int purchasePrice = 0;                       // cash; used when the type is Cash

  static void Describe(engine::FieldSet<BuildModeCategoryItemData>& f);
};

// --- One furniture category: its variants in display order.
struct BuildModeCategorySO {
  BuildModeCategoryType categoryType = BuildModeCategoryType::None;
  std::vector<BuildModeCategoryItemData> categoryData;
  std::string iconCategory;                    // sprite name

  static void Describe(engine::FieldSet<BuildModeCategorySO>& f);
};

// --- The stored variant states.
struct BuildItemStates {
  BuildItemStates() = delete;

  static std::string Key(BuildItemType item);  // "Sofa2"
  static ItemState Read(BuildItemType item);   // Locked when never written (or unreadable)
  static void Write(BuildItemType item, ItemState state);  // Selected, Unlocked or Locked; saved at once
  // Places `item`: writes Selected for it and Unlocked for every other placed variant of `category`.
  static void Place(const BuildModeCategorySO& category, BuildItemType item);
};

void RegisterBuildModeAssetTypes(engine::AssetDatabase& db);  // BuildModeCategorySO

}  // namespace Game
