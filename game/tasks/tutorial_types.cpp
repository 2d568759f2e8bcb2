/*
 * Makes the component types of the tutorials and of the customization, shop and XP road screens
 * known to the registry, so that scene files can name them.
 */
#include "game/tasks/tutorial_types.h"

#include "engine/assets/component_registry.h"
#include "game/tasks/cash_rewarded.h"
#include "game/tasks/category_tab_ui.h"
#include "game/tasks/customization_item_ui.h"
#include "game/tasks/tutorial_markers.h"
#include "game/tasks/tutorial_onboarding.h"
#include "game/tasks/tutorial_pointer.h"
#include "game/tasks/ui_customization.h"
#include "game/tasks/ui_shop.h"
#include "game/tasks/ui_tutorial_customization.h"
#include "game/tasks/ui_xp_road.h"
#include "game/tasks/xp_reward_item.h"

namespace Game {

// Each type a scene names needs its own line. Tutorial_BabyCollider and Tutorial_BabyDropPoint are
// registered separately, while their shared base TutorialTriggerMark is left out, as it is not
// placed by itself.
void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
  registry.Register<TutorialOnboarding>();
  registry.Register<TutorialPointer>();
  registry.Register<Tutorial_BabyCollider>();
  registry.Register<Tutorial_BabyDropPoint>();
  registry.Register<UI_TutorialCustomization>();
  registry.Register<CustomizationTutorialLauncher>();
  registry.Register<UI_Customization>();
  registry.Register<CategoryTabUI>();
  registry.Register<CustomizationItemUI>();
  registry.Register<UI_XpRoad>();
  registry.Register<UI_Shop>();
  registry.Register<Shop_Container>();
  registry.Register<CashRewarded>();
  registry.Register<XpRewardItem>();
}

}  // namespace Game
