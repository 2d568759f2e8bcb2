/*
 * Runs the life of an offer popup, from wiring its buttons to handing control back to its opener.
 * Close taps and rewards both end in CloseSequence, which latches closing_, scales the body away
 * and destroys the object. The destruction triggers OnDisable, where the panel is reported closed
 * and the opener's callback runs. Derived popups change the opening, the reward and the close hook
 * but share this path.
 */
#include "game/ui/ui_base_popup.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/services/ad_types.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/meta/panel_offers.h"
#include "game/meta/pop_up_manager.h"
#include "game/sdk/analytics_providers.h"

namespace Game {

namespace {

void ClickSound() { EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 0.75f); }

}  // namespace

void ReportPopupClosed(UIPanel& popup) {
  // Reported first, because time resumes only when nothing else is open and this popup would
  // otherwise still count.
  popup.ReportClosed();
  EventManager::Game::ResumeTimeScale.Raise();
  // Cleared here, or the connectivity check and later popups would stay silenced for the run.
  PopUpManager::showingPopUpPanel = false;
}

void UI_BasePopup::Describe(engine::FieldSet<UI_BasePopup>& f) {
  f.Field("closeBtn", &UI_BasePopup::closeBtn);
  f.Field("rewadedBtn", &UI_BasePopup::rewadedBtn);
  f.Field("canvasGroup", &UI_BasePopup::canvasGroup);
  f.Field("popupContainer", &UI_BasePopup::popupContainer);
}

// Keeps the callback and the ad choice for the close, but asks for the banner right away; Init
// does not look again for one that loads later.
void UI_BasePopup::Init(std::function<void()> onClose, bool showAdOnClose, bool canShowSqBanner) {
  _onCloseAction = std::move(onClose);
  _showAdOnClose = showAdOnClose;
  _canShowSqBanner = canShowSqBanner;
  if (_canShowSqBanner) ShowSqBanner();
}

void UI_BasePopup::AddListeners() {
  if (closeBtn) Listen(closeBtn->onClick, [this] { OnClickClose(); });
  if (rewadedBtn) Listen(rewadedBtn->onClick, [this] { OnClickRewarded(); });
}

void UI_BasePopup::OnEnable() {
  AddListeners();
  OnPopupOpen();
}

void UI_BasePopup::OnDisable() {
  // A canvas hidden over the popup disables it without closing it.
  if (!gameObject().isDestroying()) return;
  RemoveListeners();
  ReportPopupClosed(*this);
  // Runs after ReportPopupClosed, so the opener's callback already finds showingPopUpPanel false.
  // An empty callback is skipped.
  if (auto close = std::move(_onCloseAction)) close();
}

bool SquareBannerReady() {
  using OrvCore::Analytics::Providers::GameAnalyticsProvider;
  if (GameAnalyticsProvider* analytics = GameAnalyticsProvider::Instance()) {
    analytics->OnDesignEvent("OrvCore:GoogleMobileAds:Native:Show");
  }
  return EventManager::AdEvents::IsSquareBannerLoaded.Ask().value_or(false);
}

void PinBesideSquareBanner(engine::RectTransform* body, float pivotX) {
  if (!body) return;
  body->anchorMin = {1.0f, 0.5f};
  body->anchorMax = {1.0f, 0.5f};
  // A pivot x above 1 leaves a gap at the right edge: with 1.15, a body 600 wide ends 90 units
  // short of it.
  body->pivot = {pivotX, 0.5f};
  body->anchoredPosition = {0.0f, -50.0f};
}

void UI_BasePopup::ShowSqBanner() {
  if (!SquareBannerReady()) return;
  SetUIForSqBanner();
  EventManager::AdEvents::ShowSquareBanner.Raise(engine::AdPosition::BottomLeft);
}

void UI_BasePopup::SetUIForSqBanner() { PinBesideSquareBanner(popupContainer.get(), 1.15f); }

void UI_BasePopup::OnClickClose() {
  if (closing_) return;
  ClickSound();
  // An unanswered Ask counts as not ready, and the popup then closes without an ad.
  if (_showAdOnClose && PanelServices::IsAggressiveAdReady.Ask().value_or(false)) {
    // The ad can outlast the popup, so the continuation holds a Ref and does nothing once the
    // popup is gone.
    engine::Ref<UI_BasePopup> self(this);
    RequestInterstitial(
        [self] {
          if (UI_BasePopup* popup = self.get()) popup->CloseSequence();
        },
        GetAdPlacement());
    return;
  }
  CloseSequence();
}

void UI_BasePopup::OnClickRewarded() {
  if (closing_) return;
  ClickSound();
  engine::Ref<UI_BasePopup> self(this);
  RequestRewardedVideo(
      [self] {
        // Reward is virtual, so a derived popup gives its own reward through this same path.
        if (UI_BasePopup* popup = self.get()) popup->Reward();
      },
      GetAdPlacement());
}

void UI_BasePopup::Reward() { CloseSequence(); }

void UI_BasePopup::CloseSequence() {
  if (closing_) return;  // a reward and a close tap, or an ad's late continuation
  // Never reset: once closing has begun, the popup cannot be used again.
  closing_ = true;
  EventManager::AdEvents::HideSquareBanner.Raise();
  // Blocks further taps on the body during the half second it takes to scale away.
  if (engine::CanvasGroup* group = canvasGroup.get()) group->interactable = false;
  // The close hook runs before Destroy, while the object is still whole.
  auto finish = [this] {
    OnPopupClose();
    engine().Destroy(gameObject());
  };
  engine::RectTransform* body = popupContainer.get();
  if (!body) {
    finish();
    return;
  }
  // Real time: the popup keeps the game paused while it scales away.
  engine::TweenRunner::Of(engine()).Scale(body->transform(), 0.0f, kCloseSeconds).SetUpdate(true).OnComplete(finish);
}

void UI_PopupWhack::Describe(engine::FieldSet<UI_PopupWhack>& f) { f.Include<UI_BasePopup>(); }

// Stands in for UI_BasePopup::OnEnable in the derived popups. Calling both would attach the button
// listeners twice. The pause raised at the end is matched by the resume in ReportPopupClosed.
void UI_BasePopup::OpenPaused(std::string_view openEvent, SoundEffect sound) {
  AddListeners();
  OnPopupOpen();
  ServiceLinks::LogDesignEvent.Raise(openEvent);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(sound, 1.0f);
  EventManager::Game::PauseTimeScale.Raise();
}

void UI_PopupWhack::OnEnable() { OpenPaused("UI:PopupWhack:Open", SoundEffect::WhackAToy); }

void UI_PopupWhack::Reward() {
  CloseSequence();
  // Raised while the body is still scaling away, so the power-up starts before the popup's closing
  // resumes game time.
  EventManager::Powerups::OnPowerupStart.Raise(Powerups::PowerupType::WhackAToy);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ActionPerformed, 1.0f);
}

void UI_PopupWhack::OnPopupClose() { ServiceLinks::LogDesignEvent.Raise("UI:PopupWhack:Close"); }

void UI_PopupSpinWheel::Describe(engine::FieldSet<UI_PopupSpinWheel>& f) { f.Include<UI_BasePopup>(); }

void UI_PopupSpinWheel::OnEnable() { OpenPaused("UI:PopupSpinWheel:Open", SoundEffect::Spinwheel); }

void UI_PopupSpinWheel::Reward() {
  // Returns at once if the popup is already closing; the spin below is started either way.
  CloseSequence();
  InteractableSpinWheelLinks::StartSpinWheel.Raise();
}

void UI_PopupSpinWheel::OnPopupClose() { ServiceLinks::LogDesignEvent.Raise("UI:PopupSpinWheel:Close"); }

}  // namespace Game
