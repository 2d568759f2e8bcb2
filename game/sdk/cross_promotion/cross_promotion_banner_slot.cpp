/*
 * Polls for an initialized cross-promotion manager from a routine started on enable, then asks the
 * SDK to place the main menu banner in this object.
 */
#include "game/sdk/cross_promotion/cross_promotion_banner_slot.h"

#include "engine/assets/field_set.h"
#include "game/sdk/cross_promotion/orv_crosspromotions_manager.h"
#include "game/sdk/orv_core_sdk.h"

namespace OrvCore::CrossPromotion::UI {

void CrossPromotionBannerSlot::Describe(engine::FieldSet<CrossPromotionBannerSlot>&) {}

void CrossPromotionBannerSlot::OnEnable() {
  if (!shown) StartRoutine(WaitAndShow());
}

engine::Routine CrossPromotionBannerSlot::WaitAndShow() {
  // 30 seconds in steps of 0.5 make at most 60 checks, the first without a wait.
  for (double waited = 0; waited < kPatienceSeconds; waited += 0.5) {
    const OrvCrosspromotionsManager* manager = OrvCrosspromotionsManager::Instance();
    if (manager && manager->isCPInitialized) {
      OrvCoreSDK::ShowMainMenuCrossPromotionAd(&gameObject(), [this](bool placed) { shown = placed; }, nullptr);
      co_return;
    }
    co_await engine::WaitRealtime(0.5);
  }
}

}  // namespace OrvCore::CrossPromotion::UI
