/*
 * Binds the data keys of a QuickTask record to its members and registers the type under the name
 * "QuickTask", so renaming a key here means changing the data too.
 */
#include "game/meta/quick_task.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/field_set.h"

namespace Game {

void QuickTask::Describe(engine::FieldSet<QuickTask>& f) {
  f.Field("icon", &QuickTask::icon);
  f.Field("heading", &QuickTask::heading);
  f.Field("brief", &QuickTask::brief);
  f.Field("isRad", &QuickTask::isRad);
  f.Field("cost", &QuickTask::cost);
  f.Field("unlockLevel", &QuickTask::unlockLevel);
  f.Field("type", &QuickTask::type);
}

void RegisterQuickTaskAssetTypes(engine::AssetDatabase& db) { db.RegisterType<QuickTask>("QuickTask"); }

}  // namespace Game
