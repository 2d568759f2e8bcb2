/*
 * Runs a panel that pays a fixed sum of cash for a rewarded video, next to shop and customization
 * shortcuts and an offers strip. Enabling it pauses time and hides the waypoint indicators, and
 * OnDisable reverses both. The reward and the close tap each claim closing_ first, so only one of
 * them ends the panel. A close goes through an interstitial or a shrink to ClosePanel; a reward
 * destroys the panel directly.
 */
#include "game/ui/ui_relax_panel.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/meta/pop_up_manager.h"
#include "game/sdk/orv_core_sdk.h"

namespace Game {

void UI_RelaxPanel::Describe(engine::FieldSet<UI_RelaxPanel>& f) {
  f.Field("rAdButton", &UI_RelaxPanel::rAdButton);
  f.Field("closeButton", &UI_RelaxPanel::closeButton);
  f.Field("shopButton", &UI_RelaxPanel::shopButton);
  f.Field("customizationButton", &UI_RelaxPanel::customizationButton);
  f.Field("panelCanvas", &UI_RelaxPanel::panelCanvas);
  f.Field("container", &UI_RelaxPanel::container);
  f.Field("offers", &UI_RelaxPanel::offers);
}

void UI_RelaxPanel::Awake() { EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::RelaxUI, 1.0f); }

void UI_RelaxPanel::OnEnable() {
  EventManager::Game::PauseTimeScale.Raise();
  if (rAdButton) Listen(rAdButton->onClick, [this] { OnRewardedClick(); });
  if (closeButton) Listen(closeButton->onClick, [this] { OnClickClose(); });
  if (shopButton) Listen(shopButton->onClick, [this] { OnClickShop(); });
  if (customizationButton) Listen(customizationButton->onClick, [this] { OnClickCustomization(); });
  ServiceLinks::HideWaypointIndicators.Raise();
  // Kept for OnRewardReceived, which hands it to AddCash as the position of the payout.
  if (rAdButton) rAdPosition = rAdButton->transform().position();
  offers.SetOffers(offers.customizationItems, offers.customizationOffers, engine().time().frameCount);
  offers.SetListeners(*this, {});
}

// Runs on any disable, not just on destruction, so merely hiding the panel also resumes time and
// clears the popup flag.
void UI_RelaxPanel::OnDisable() {
  ReportClosed();
  EventManager::Game::ResumeTimeScale.Raise();
  PopUpManager::showingPopUpPanel = false;
  ServiceLinks::ShowWaypointIndicators.Raise();
}

void UI_RelaxPanel::OnRewardedClick() {
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:RelaxPanel:Rewarded:Click");
  engine::Ref<UI_RelaxPanel> self(this);
  RequestRewardedVideo(
      [self] {
        if (UI_RelaxPanel* panel = self.get()) panel->OnRewardReceived();
      },
      "TimeToRelaxReward");
}

void UI_RelaxPanel::OnRewardReceived() {
  // A reward that arrives once a close has begun, or a second callback, stops here, so the cash is
  // paid at most once per panel.
  if (closing_) return;
  closing_ = true;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.0f);
  EventManager::Economy::AddCash.Raise(kRewardCash, rAdPosition,
                                       EventManager::UI::GetCashTransform.Ask().value_or(nullptr),
                                       CanvasType::ScreenSpace);
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:RelaxPanel:Rewarded:Claim");
  OrvCoreSDK::LogResourceEvent(OrvCoreSDK::OrvResourceFlowType::Source, "Coin", kRewardCash, "Gameplay", "RelaxPanel");
  engine().Destroy(gameObject());
}

// Leaves closing_ and this panel alone; the handler only asks for the shop to open.
void UI_RelaxPanel::OnClickShop() { EventManager::UI::OpenPanel.Ask(UIPanels::UI_Shop, CanvasType::Overlay); }

void UI_RelaxPanel::OnClickCustomization() {
  EventManager::UI::OpenPanel.Ask(UIPanels::UI_Customization, CanvasType::ScreenSpace);
}

void UI_RelaxPanel::OnClickClose() {
  if (closing_) return;
  closing_ = true;  // one close: a second press would ask for a second interstitial
  engine::Ref<UI_RelaxPanel> self(this);
  // A strip offer already taken spares the player the interstitial, and an unanswered readiness
  // question counts as not ready.
  if (!offers.isRewarded && PanelServices::IsAggressiveAdReady.Ask().value_or(false)) {
    RequestInterstitial(
        [self] {
          if (UI_RelaxPanel* panel = self.get()) panel->ClosePanel();
        },
        "TimeToRelax");
    return;
  }
  // Blocks the buttons during the half-second shrink; the shop and customization taps do not check
  // closing_ themselves.
  if (engine::CanvasGroup* group = panelCanvas.get()) group->interactable = false;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 0.75f);
  engine::GameObject* body = container.get();
  if (!body) {
    ClosePanel();
    return;
  }
  // OnEnable paused game time, so the shrink needs SetUpdate(true) to advance and reach its
  // OnComplete, which closes the panel.
  engine::TweenRunner::Of(engine())
      .Scale(body->transform(), 0.0f, 0.5f)
      .SetEase(engine::Ease::InQuad)
      .SetUpdate(true)
      .OnComplete([self] {
        if (UI_RelaxPanel* panel = self.get()) panel->ClosePanel();
      });
}

void UI_RelaxPanel::ClosePanel() {
  // The object may already be on its way out when a callback gets here; that case logs its own
  // event and avoids a second Destroy.
  if (gameObject().isDestroying()) {
    ServiceLinks::LogDesignEvent.Raise("Error:Close:RelaxPanel:iAd");
    return;
  }
  ServiceLinks::LogDesignEvent.Raise("Gameplay:UI:RelaxPanel:Close:Click");
  engine().Destroy(gameObject());
}

}  // namespace Game
