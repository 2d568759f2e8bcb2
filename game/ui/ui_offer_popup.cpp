/*
 * Carries the shared life of an offer popup, from the pause on opening to the clean-up on
 * destruction. The ways out (skip ad, scale-down, reward preview) set closing_ first and end in
 * ClosePanel, which destroys the object; the final steps then run in OnDisable. Delayed callbacks
 * hold a Ref, so they do nothing once the popup is gone.
 */
#include "game/ui/ui_offer_popup.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/core/service_links.h"
#include "game/meta/panel_offers.h"
#include "game/ui/ui_base_popup.h"

namespace Game {

void GrantOfferItem(std::string_view itemId) {
  // The selection goes out first, so that the save update and the applying that follow work with
  // the new item.
  EventManager::Customization::SelectItem.Raise(itemId);
  EventManager::Save::UpdateSaveSystem.Raise();
  EventManager::Customization::ApplyCustomization.Raise();
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, 1.0f);
}

void UI_OfferPopup::Describe(engine::FieldSet<UI_OfferPopup>& f) {
  f.Field("closeBtn", &UI_OfferPopup::closeBtn);
  f.Field("panelCanvas", &UI_OfferPopup::panelCanvas);
  f.Field("container", &UI_OfferPopup::container);
}

void UI_OfferPopup::OnEnable() {
  ServiceLinks::HideWaypointIndicators.Raise();
  EventManager::Game::PauseTimeScale.Raise();
}

void UI_OfferPopup::OnDisable() {
  if (!gameObject().isDestroying()) return;  // a hidden canvas, not a close
  // The subclass hook runs before the report, so its clean-up happens while the popup still counts
  // as open.
  OnPopupDestroyed();
  ReportPopupClosed(*this);
  ServiceLinks::ShowWaypointIndicators.Raise();
}

void UI_OfferPopup::ClosePanel() {
  // Tests isDestroying and not closing_, because CloseWithSkipAd and PlayRewardPreview set
  // closing_ long before their callbacks arrive here; a test on closing_ would leave the popup
  // open.
  if (gameObject().isDestroying()) return;
  closing_ = true;
  ServiceLinks::LogDesignEvent.Raise(CloseEvent());
  engine().Destroy(gameObject());
}

void UI_OfferPopup::CloseWithSkipAd(bool offerAd, std::string_view placement, float seconds, engine::Ease ease) {
  if (closing_) return;
  engine::Ref<UI_OfferPopup> self(this);
  auto close = [self] {
    if (UI_OfferPopup* popup = self.get()) popup->ClosePanel();
  };
  // Set before the ad or the tween starts, so a second tap during either returns at the top.
  closing_ = true;
  if (offerAd && PanelServices::IsAggressiveAdReady.Ask().value_or(false)) {
    RequestInterstitial(close, placement);
    return;
  }
  if (engine::CanvasGroup* group = panelCanvas.get()) group->interactable = false;
  engine::RectTransform* body = container.get();
  if (!body) {
    ClosePanel();
    return;
  }
  // Real time: the game is paused behind the popup.
  engine::TweenRunner::Of(engine()).Scale(body->transform(), 0.0f, seconds).SetEase(ease).SetUpdate(true).OnComplete(
      close);
}

void UI_OfferPopup::PlayRewardPreview(engine::GameObject& preview, float size, float grow, float hold, float shrink) {
  // Makes CloseWithSkipAd return at once, so a close tap cannot cut the preview short. With grow
  // 0.3, hold 1 and shrink 0.3, ClosePanel runs after 1.6 s.
  closing_ = true;
  preview.SetActive(true);
  preview.transform().SetLocalScale(engine::Vec3{0.0f, 0.0f, 0.0f});
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  engine::Ref<UI_OfferPopup> self(this);
  tweens.CreateSequence()
      .Append(tweens.Scale(preview.transform(), size, grow))
      .AppendInterval(hold)
      .Append(tweens.Scale(preview.transform(), 0.0f, shrink))
      .AppendCallback([self] {
        if (UI_OfferPopup* popup = self.get()) popup->ClosePanel();
      })
      .SetUpdate(true);
}

void UI_OfferPopup::GrowInCloseButton(float delay, float seconds) {
  engine::Button* button = closeBtn.get();
  if (!button) return;
  // Off during the delay as well as the growth: with delay 2 and seconds 0.5, taps count from 2.5
  // s on.
  button->interactable = false;
  button->transform().SetLocalScale(engine::Vec3{0.0f, 0.0f, 0.0f});
  engine::Ref<engine::Button> ref(button);
  engine::TweenRunner::Of(engine())
      .Scale(button->transform(), 1.0f, seconds)
      .SetDelay(delay)
      .SetUpdate(true)
      .OnComplete([ref] {
        if (engine::Button* grown = ref.get()) grown->interactable = true;
      });
}

}  // namespace Game
