/*
 * Hands the registry the pause, settings, level-complete, selfie and relax panels, the offer
 * popups, the daily rewards and the item types, one Register call for each. It keeps no state of
 * its own.
 */
#include "game/ui/panel_types.h"

#include "engine/assets/component_registry.h"
#include "game/ui/objective_special_deals.h"
#include "game/meta/panel_offers.h"
#include "game/ui/ui_base_popup.h"
#include "game/ui/ui_daily_rewards.h"
#include "game/ui/ui_offer_popup.h"
#include "game/ui/ui_popup_quick_task.h"
#include "game/ui/ui_popup_rate_us.h"
#include "game/ui/ui_popup_special_deal.h"
#include "game/ui/ui_popup_special_outfits.h"
#include "game/ui/ui_level_complete.h"
#include "game/ui/ui_pause_panel.h"
#include "game/ui/ui_relax_panel.h"
#include "game/ui/ui_selfie_mode.h"
#include "game/ui/ui_settings_panel.h"

namespace Game {

void RegisterPanelComponents(engine::ComponentRegistry& registry) {
  registry.Register<UI_PausePanel>();
  registry.Register<UI_SettingsPanel>();
  registry.Register<UI_LevelComplete>();
  registry.Register<OfferItem>();
  registry.Register<UI_BasePopup>();
  registry.Register<UI_PopupWhack>();
  registry.Register<UI_PopupSpinWheel>();
  registry.Register<UI_PopUp_RateUs>();
  registry.Register<UI_PopUp_SpecialDeal>();
  // Register takes one type per call, so a derived popup is listed in addition to its base.
  registry.Register<Objective_SpecialDeals>();
  registry.Register<UI_PopUp_SpecialOutfits>();
  registry.Register<UI_PopUp_QuickTask>();
  // The tile of UI_DailyRewards is a component of its own, which the panel reaches through
  // references, so it is registered as well.
  registry.Register<RewardItem>();
  registry.Register<UI_DailyRewards>();
  registry.Register<UI_SelfieMode>();
  registry.Register<UI_RelaxPanel>();
}

}  // namespace Game
