/*
 * Turns each tap on the rating popup into one outcome, and every outcome ends in ClosePanel, which
 * destroys the object. Enabling it attaches the taps, hides the waypoint indicators and logs the
 * show; Start pauses time. The destruction then passes through OnDisable, the one place that
 * reports the close and gives the indicators back, so the tap handlers do neither.
 */
#include "game/ui/ui_popup_rate_us.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/world/application.h"
#include "game/core/constants.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/core/toast.h"
#include "game/core/user_prefs.h"
#include "game/meta/panel_offers.h"
#include "game/ui/ui_base_popup.h"

namespace Game {

namespace {

void ClickSound() { EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f); }

}  // namespace

void UI_PopUp_RateUs::Describe(engine::FieldSet<UI_PopUp_RateUs>& f) {
  f.Field("closeBtn", &UI_PopUp_RateUs::closeBtn);
  f.Field("rateBtn", &UI_PopUp_RateUs::rateBtn);
  f.Field("starBtns", &UI_PopUp_RateUs::starBtns);
  f.Field("lowThreshold", &UI_PopUp_RateUs::lowThreshold);
}

void UI_PopUp_RateUs::AddListeners() {
  if (closeBtn) Listen(closeBtn->onClick, [this] { OnClickLater(); });
  if (rateBtn) Listen(rateBtn->onClick, [this] { OnClickRateNow(); });
  for (std::size_t i = 0; i < starBtns.size(); ++i) {
    engine::Button* star = starBtns[i].get();
    if (!star) continue;
    // With lowThreshold 2 and five stars, indices 0 and 1 thank the player and 2 to 4 open the
    // store. An empty reference is skipped but still uses up its index.
    if (static_cast<int>(i) < lowThreshold) {
      Listen(star->onClick, [this] { OnClickLowerStar(); });
    } else {
      Listen(star->onClick, [this] { OnClickRateNow(); });
    }
  }
}

void UI_PopUp_RateUs::OnEnable() {
  AddListeners();
  ServiceLinks::HideWaypointIndicators.Raise();
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:RateUs:Show");
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::PopupOpen, 1.0f);
}

void UI_PopUp_RateUs::Start() { EventManager::Game::PauseTimeScale.Raise(); }

void UI_PopUp_RateUs::OnDisable() {
  if (!gameObject().isDestroying()) return;  // a hidden canvas, not a close
  ReportPopupClosed(*this);
  // The popup hid them when it opened, so it gives them back.
  ServiceLinks::ShowWaypointIndicators.Raise();
}

void UI_PopUp_RateUs::OnClickRateNow() {
  if (closing_) return;
  // The return from the store must not bring an app-open ad.
  PanelServices::SkipAppOpenAdForOneTime.Raise();
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:RateUs:Click");
  ClickSound();
  engine::ApplicationInfo::Of(engine()).OpenURL(CONSTANTS::ANDROID_RATEUS_LINK(engine()));
  // Set on the tap itself: nothing here learns whether the player really left a rating in the
  // store.
  UserPrefs::SetIsRateDone(true);
  ClosePanel();
}

void UI_PopUp_RateUs::OnClickLowerStar() {
  if (closing_) return;
  ClickSound();
  // The same event as "later", so the log does not tell a low star from a plain dismissal.
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:RateUs:Skip");
  Toast::current(engine()).Show("Thank you !", kThanksSeconds);
  ClosePanel();
}

void UI_PopUp_RateUs::OnClickLater() {
  if (closing_) return;
  ClickSound();
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:RateUs:Skip");
  ClosePanel();
}

void UI_PopUp_RateUs::ClosePanel() {
  // Raised before Destroy, so a tap that still arrives finds all three tap handlers shut.
  closing_ = true;
  engine().Destroy(gameObject());
}

}  // namespace Game
