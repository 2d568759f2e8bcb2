/*
 * Describes the build-mode catalogue to the asset loader and keeps each variant's state as an
 * integer in the user preferences. Read and Write share Key, so the enumerator's name is the
 * storage key, and renaming one leaves its stored state unfound. Place uses both to move the
 * placed mark within a category.
 */
#include "game/tasks/build_mode_assets.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/field_set.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/core/user_prefs.h"

namespace Game {

void BuildModeCategoryItemData::Describe(engine::FieldSet<BuildModeCategoryItemData>& f) {
  f.Field("key", &BuildModeCategoryItemData::key);
  f.Field("icon", &BuildModeCategoryItemData::icon);
  f.Field("purchaseType", &BuildModeCategoryItemData::purchaseType);
  f.Field("purchasePrice", &BuildModeCategoryItemData::purchasePrice);
}

void BuildModeCategorySO::Describe(engine::FieldSet<BuildModeCategorySO>& f) {
  f.Field("categoryType", &BuildModeCategorySO::categoryType);
  f.Field("categoryData", &BuildModeCategorySO::categoryData);
  f.Field("iconCategory", &BuildModeCategorySO::iconCategory);
}

std::string BuildItemStates::Key(BuildItemType item) { return std::string(engine::EnumName(item)); }

ItemState BuildItemStates::Read(BuildItemType item) {
  const int value = UserPrefs::GetValue(Key(item), static_cast<int>(ItemState::Locked));
  // A stored integer outside the known range, such as 3 or -1, matches no state and counts as not
  // owned.
  if (value < 0 || value > static_cast<int>(ItemState::Locked)) return ItemState::Locked;
  return static_cast<ItemState>(value);
}

void BuildItemStates::Write(BuildItemType item, ItemState state) {
  if (state == ItemState::Default) {
    engine::LogError("BuildMode: state Default is never stored (variant {})", Key(item));
    return;
  }
  UserPrefs::SetValue(Key(item), static_cast<int>(state));
  if (engine::PrefsStore* store = UserPrefs::Store()) store->Save();
}

void BuildItemStates::Place(const BuildModeCategorySO& category, BuildItemType item) {
  // Other placed variants step down before the new one is written: with Sofa1 at 0, placing Sofa2
  // stores Sofa1 as 1, then Sofa2 as 0. Other locked variants stay untouched.
  for (const BuildModeCategoryItemData& data : category.categoryData)
    if (data.key != item && Read(data.key) == ItemState::Selected) Write(data.key, ItemState::Unlocked);
  Write(item, ItemState::Selected);
}

void RegisterBuildModeAssetTypes(engine::AssetDatabase& db) { db.RegisterType<BuildModeCategorySO>("BuildModeCategorySO"); }

}  // namespace Game
