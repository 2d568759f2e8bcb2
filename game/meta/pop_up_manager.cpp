/*
 * Decides when a timed popup opens and which one. Each game-time tick moves the interval clock and
 * the hold-back, asks CanShowPanel, and then walks the slots from panelToShow until one is opened.
 * Day starts are a second way in that does not pass this gate. The clock and firstLoad belong to
 * the component, while the slot, the hold-back and the flags are shared run values that outlast
 * it, so a new scene goes on with the rotation where the last one left it.
 */
#include "game/meta/pop_up_manager.h"

#include <algorithm>
#include <limits>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/remote_number.h"
#include "game/core/emergency_state.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/service_links.h"
#include "game/core/task_assets.h"
#include "game/core/user_prefs.h"
#include "game/meta/base_popup.h"
#include "game/meta/daily_reward_dates.h"
#include "game/meta/offer_popups.h"
#include "game/meta/remote_values.h"

namespace Game {

namespace {

// No answer counts as "not completed": nothing is counted before the onboarding is known to be done.
bool OnboardingDone() { return EventManager::TutorialOnboarding::IsTutorialCompleted.Ask().value_or(false); }

// Longer than a day of play is no interval; 0 or less would open a popup as soon as each delay runs out.
constexpr int kMaxInterval = 1'000'000;

// Outfits and deals alike: offered only while one of their catalogue items is still locked.
template <typename Offer>
bool AnyLocked(const std::vector<Offer>& items) {
  // An empty list gives false, so a scene without candidates passes the slot over.
  return std::any_of(items.begin(), items.end(), [](const Offer& item) { return item.IsLocked(); });
}

}  // namespace

void PopupOutfitItem::Describe(engine::FieldSet<PopupOutfitItem>& f) {
  f.Field("data", &PopupOutfitItem::data);
  f.Field("uiSprite", &PopupOutfitItem::uiSprite);
  f.Field("rewardPreview", &PopupOutfitItem::rewardPreview);
}

bool PopupOutfitItem::IsLocked() const {
  return data && EventManager::Customization::GetItemState.Ask(data->itemId) == ItemState::Locked;
}

void DayStartDeals::Describe(engine::FieldSet<DayStartDeals>& f) {
  f.Field("panel", &DayStartDeals::panel);
  f.Field("fromDay", &DayStartDeals::fromDay, engine::FieldRange{0, 100000});
  // The lower bound of 1 matters because ShowsOn takes a remainder by everyDays. With fromDay 3
  // and everyDays 2 the deals come on days 3, 5 and 7.
  f.Field("everyDays", &DayStartDeals::everyDays, engine::FieldRange{1, 100000});
}

void PopUpManager::Describe(engine::FieldSet<PopUpManager>& f) {
  f.Field("outfits", &PopUpManager::outfits);
  f.Field("deals", &PopUpManager::deals);
  f.Field("displayInterval", &PopUpManager::displayInterval);
  f.Field("reviewFormLevel", &PopUpManager::reviewFormLevel);
  f.Field("offerQuickTask", &PopUpManager::offerQuickTask);
  f.Field("dayStartDeals", &PopUpManager::dayStartDeals);
}

// Replaces the delay instead of adding to it: a call with 4 while 9 s remain shortens the wait to
// 4. The lower bound keeps the countdown in OnTickGameTime from going below 0.
void PopUpManager::AddPopUpDelay(int val) { popupDelayTimer = std::clamp(val, 0, kMaxPopUpDelay); }

void PopUpManager::EnablePopUps() { PopUpDisabled = false; }

// A plain flag, not a count: one EnablePopUps lifts the block however many times this was called.
void PopUpManager::DisablePopUps() { PopUpDisabled = true; }

void PopUpManager::ResetTimer() { _currentTime = 0.0f; }

bool PopUpManager::DealsAvailable() const { return AnyLocked(deals); }

bool PopUpManager::OutfitsAvailable() const { return AnyLocked(outfits); }

bool PopUpManager::CanShowReview(int currDay) const {
  return reviewFormLevel > 0 && currDay % reviewFormLevel == 0 && !UserPrefs::isRateDone();
}

// Not a pure query: a true answer sets the hold-back, so a second call straight after it returns
// false.
bool PopUpManager::CanShowPanel() {
  // The hold-back counts towards the interval here, so blockers are looked at up to 10 s early.
  // With an interval of 90, a clock at 80 and 10 s held back get past this line; an open panel
  // then puts the clock at 45, and with nothing blocking, the hold-back test below still waits.
  if (_currentTime + static_cast<float>(popupDelayTimer) < displayInterval) return false;
  const bool blocked = engine().State<ShellState>().IsUIOpen() || GameManager::isDayCompleted || PopUpDisabled ||
                       engine().State<EmergencyRunState>().isEmergencyTaskActive;
  if (blocked) {
    _currentTime = displayInterval / 2.0f;  // try again half an interval later
    return false;
  }
  if (popupDelayTimer > 0) return false;
  // Also holds the emergency offers back for 10 s after this popup.
  popupDelayTimer = kMaxPopUpDelay;
  return true;
}

engine::GameObject* PopUpManager::ShowPanel(UIPanels panel, CanvasType canvasType) {
  // Set before the panel is asked for, so that a popup closing at once can still clear it; set
  // afterwards, the flag would stay true.
  showingPopUpPanel = true;
  // The turn moves on even if the panel does not open, and slot 4 wraps to (4 + 1) % 5 = 0. The
  // rate-us popup and the daily reward come through here too, so each of them also uses up a turn.
  panelToShow = (panelToShow + 1) % _popupsCount;
  engine::GameObject* opened = EventManager::UI::OpenPanel.Ask(panel, canvasType).value_or(nullptr);
  _currentTime = 0.0f;
  if (!opened) {
    // Nothing to close it, so nothing would clear the flag.
    showingPopUpPanel = false;
    engine::LogWarning("Orv >> PopUp {} did not open", engine::EnumName(panel));
  }
  return opened;
}

void PopUpManager::ShowOfferPopup(UIPanels panel) {
  engine::GameObject* opened = ShowPanel(panel, CanvasType::Overlay);
  if (!opened) return;
  if (IBasePopup* popup = opened->GetComponent<IBasePopup>()) {
    // The callback handed over here is what raises the waypoint indicators again after they are
    // hidden below.
    popup->Init([] { ServiceLinks::ShowWaypointIndicators.Raise(); }, true, true);
  }
  ServiceLinks::HideWaypointIndicators.Raise();
}

// Not a rotation slot: the rotation's turn stays, its interval starts again.
void PopUpManager::ShowDayStartDeals() {
  // This runs 1.15 s after the day start, time enough for another panel to open, so the state is
  // asked now and not when the delay is set.
  if (engine().State<ShellState>().IsUIOpen() || GameManager::isDayCompleted) {
    engine::LogInfo("Orv >> PopUp day-start deals skipped: another panel is open");
    return;
  }
  showingPopUpPanel = true;
  engine::GameObject* opened =
      EventManager::UI::OpenPanelTemplate.Ask(dayStartDeals.panel.id, CanvasType::Overlay).value_or(nullptr);
  _currentTime = 0.0f;
  ISpecialDealPopup* popup = opened ? opened->GetComponent<ISpecialDealPopup>() : nullptr;
  if (!popup) {
    showingPopUpPanel = false;
    engine::LogWarning("Orv >> PopUp {} did not open", dayStartDeals.panel.id);
    // A panel without the deal interface cannot be given its offers, so it is removed instead of
    // being left open.
    if (opened) engine().Destroy(*opened);
    return;
  }
  popup->Init(deals, true);
}

void PopUpManager::OnTickGameTime() {
  if (!OnboardingDone()) return;
  _currentTime += 1.0f;
  // Counted down before the gate, so a hold-back of 1 reaches 0 and lets a popup open in this same
  // tick.
  AddPopUpDelay(popupDelayTimer - 1);
  if (!CanShowPanel()) return;
  // Whack and SpinWheel have no condition, so a walk over all five slots meets one to open even
  // when deals, outfits and the quick task all pass.
  for (int tried = 0; tried < _popupsCount; ++tried) {
    switch (static_cast<PopUps>(static_cast<int>(panelToShow))) {
      case PopUps::SpecialDeals:
        if (DealsAvailable()) {
          engine::GameObject* opened = ShowPanel(UIPanels::UI_Popup_SpecialDeals, CanvasType::Overlay);
          if (ISpecialDealPopup* popup = opened ? opened->GetComponent<ISpecialDealPopup>() : nullptr) {
            popup->Init(deals, false);
          }
          return;
        }
        // Nothing to offer: the turn goes to the next slot, and the break leaves only the switch,
        // so that slot is tried in the same tick.
        panelToShow = (panelToShow + 1) % _popupsCount;
        break;
      case PopUps::Whack:
        ShowOfferPopup(UIPanels::UI_PopupWhack);
        return;
      case PopUps::SpinWheel:
        ShowOfferPopup(UIPanels::UI_PopupSpinWheel);
        return;
      case PopUps::SpecialOutfits:
        if (OutfitsAvailable()) {
          engine::GameObject* opened = ShowPanel(UIPanels::UI_Popup_SpecialOutfits, CanvasType::Overlay);
          if (ISpecialOutfitPopup* popup = opened ? opened->GetComponent<ISpecialOutfitPopup>() : nullptr) {
            popup->Init(outfits);
          }
          return;
        }
        panelToShow = (panelToShow + 1) % _popupsCount;
        break;
      case PopUps::QuickTask:
        if (offerQuickTask) {
          // The popup draws its task when it starts, and closes at once when the day offers none.
          ShowPanel(UIPanels::UI_Popup_QuickTask, CanvasType::Overlay);
          return;
        }
        panelToShow = (panelToShow + 1) % _popupsCount;
        break;
    }
  }
}

void PopUpManager::OnDayStart(const DayData& data) {
  // Only a clear "not completed" stops here. With no answer the day start goes on, unlike the
  // tick, where OnboardingDone takes silence as not completed.
  const std::optional<bool> onboarded = EventManager::TutorialOnboarding::IsTutorialCompleted.Ask();
  if (onboarded && !*onboarded) {
    // A day start during the onboarding uses up the first load too, so the next one counts as
    // begun in play and can offer the day-start deals but not the daily reward.
    firstLoad = false;
    return;
  }
  // At most one popup is scheduled per day start, in this order. A review due on the first load
  // takes the daily reward's place, and this component does not offer that reward on a later day.
  if (CanShowReview(data.dayNumber)) {
    DelayRealtime(kDayStartPopupDelay, [this] { ShowPanel(UIPanels::UI_Popup_RateUs, CanvasType::ScreenSpace); });
  } else if (firstLoad && DailyRewardDates::CanShowReward()) {
    DelayRealtime(kDayStartPopupDelay, [this] { ShowPanel(UIPanels::UI_DailyRewards, CanvasType::Overlay); });
  } else if (!firstLoad && dayStartDeals.ShowsOn(data.dayNumber) && DealsAvailable()) {
    // A day begun in play (the level-complete's next); the launch's day start is the daily reward's.
    DelayRealtime(kDayStartPopupDelay, [this] { ShowDayStartDeals(); });
  }
  // Cleared last, because the branches above still read it.
  firstLoad = false;
}

void PopUpManager::UpdateValues() {
  // The interval in force goes in as the default and comes back when nothing else is set. Passing
  // through int drops a fraction: 90.5 becomes 90.
  const int interval = static_cast<int>(displayInterval);
  displayInterval = static_cast<float>(engine::TryParseRemoteInt(
      RemoteText(engine(), "popupInterval", engine::FormatRemoteNumber(interval)), 1, kMaxInterval, interval));
  engine::LogInfo("Orv >> Remote >> popupsInterval {}", displayInterval);
  // The full int range is let through, since 0 and negative values are meaningful here: they turn
  // the review off.
  reviewFormLevel = engine::TryParseRemoteInt(RemoteText(engine(), "reviewLvl", "0"),
                                              std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                              reviewFormLevel);
  engine::LogInfo("Orv >> Review: {}", reviewFormLevel);
}

void PopUpManager::OnEnable() {
  // The hold-back is shared and may still be running from an earlier scene, so it starts afresh.
  // panelToShow is left alone, which keeps the rotation's turn.
  popupDelayTimer = 0;
  _popupsCount = kPopUpsCount;
  Listen(EventManager::Timer::OnTickGameTime, &PopUpManager::OnTickGameTime);
  Listen(EventManager::Day::DayCompleted, &PopUpManager::ResetTimer);
  Listen(EventManager::InputEvents::DisableInput, &PopUpManager::DisablePopUps);
  Listen(EventManager::InputEvents::DisableMovement, &PopUpManager::DisablePopUps);
  Listen(EventManager::InputEvents::EnableInput, &PopUpManager::EnablePopUps);
  Listen(EventManager::InputEvents::EnableMovement, &PopUpManager::EnablePopUps);
  Listen(EventManager::Day::OnDayStart, &PopUpManager::OnDayStart);
  SubscribeRemoteValues(*this, &PopUpManager::UpdateValues);
}

}  // namespace Game
