/*
 * Ties the SDK's C++ types to the names that stored data uses for them: one function fills the
 * component registry, the other the asset database. Both only add entries to the object they are
 * given, so they have to run before anything looks these names up.
 */
#include "game/sdk/game_sdk_types.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "game/sdk/aggressive_ads_manager.h"
#include "game/sdk/core_scene_loader.h"
#include "game/sdk/orv_core_demo.h"
#include "game/sdk/cross_promotion/cross_promotion_banner_slot.h"
#include "game/sdk/cross_promotion/cross_promotion_panels.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_settings.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/sdk/orv_low_memory_handler.h"
#include "game/sdk/safe_area.h"

namespace OrvCore {

// Each string is the key for its type and does not depend on the C++ class name: a class can be
// renamed freely, while a changed string cuts off the scenes that use it.
void RegisterGameSdkComponents(engine::ComponentRegistry& registry) {
  registry.Register<OrvCoreSDK>("OrvCoreSDK");
  registry.Register<CoreSceneLoader>("CoreSceneLoader");
  registry.Register<OrvCoreWrapper>("OrvCoreWrapper");
  registry.Register<Utilities::OrvCLowMemoryHandler>("OrvCLowMemoryHandler");
  registry.Register<AggressiveAdsManager>("AggressiveAdsManager");
  registry.Register<OrvCoreDemo>("OrvCoreDemo");
  registry.Register<OrvCoreDemoLauncher>("OrvCoreDemoLauncher");
  registry.Register<Utilities::SafeArea>("OrvSafeArea");  // the UI toolkit's SafeArea has the plain name
  registry.Register<CrossPromotion::UI::CPAdTimer>("CPAdTimer");
  registry.Register<CrossPromotion::UI::CrossPromotionPanel>("CrossPromotionPanel");
  registry.Register<CrossPromotion::UI::CrossPromotionPanelSmall>("CrossPromotionPanelSmall");
  registry.Register<CrossPromotion::UI::CrossPromotionBannerSlot>("CrossPromotionBannerSlot");
}

}  // namespace OrvCore

namespace OrvCore {

void RegisterGameSdkAssetTypes(engine::AssetDatabase& database) {
  database.RegisterType<Internal::OrvCoreSettings>("OrvCoreSettings");
}

}  // namespace OrvCore
