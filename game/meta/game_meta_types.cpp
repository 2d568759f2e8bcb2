/*
 * Lists the meta components and data assets that scene, template and asset files can use; a new
 * component type of this module needs its own line here, besides its Describe.
 */
#include "game/meta/game_meta_types.h"

#include "engine/assets/component_registry.h"
#include "game/meta/customization_catalogue.h"
#include "game/meta/customization_manager.h"
#include "game/meta/daily_reward_dates.h"
#include "game/meta/in_app_review_manager.h"
#include "game/meta/pop_up_manager.h"
#include "game/meta/quick_task.h"
#include "game/meta/selfie_mode.h"
#include "game/meta/spin_wheel_manager.h"
#include "game/meta/spin_wheel_reward_manager.h"
#include "game/meta/spin_wheel_segment_labels.h"

namespace Game {

void RegisterGameMetaComponents(engine::ComponentRegistry& r) {
  r.Register<CustomizationManager>();
  r.Register<InAppReviewManager>();
  r.Register<PopUpManager>();
  r.Register<SelfieMode>();
  r.Register<SpinWheelManager>();
  r.Register<SpinWheelRewardManager>();
  r.Register<SpinWheelSegmentLabels>();
}

// Each module registers its own types, so the asset names stay beside their definitions, as
// "DailyRewardsData" does.
void RegisterGameMetaAssetTypes(engine::AssetDatabase& db) {
  RegisterCustomizationAssetTypes(db);
  RegisterDailyRewardAssetTypes(db);
  RegisterQuickTaskAssetTypes(db);
}

}  // namespace Game
