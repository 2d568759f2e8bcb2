/*
 * Labels the shop's cash button, asks for a rewarded video when it is tapped and pays out through
 * the economy bus. OnClickBtn records where the coins start in btnPos and sets requestPending_
 * before it hands two callbacks to the ad wrapper. One callback runs Reward, which reads btnPos;
 * the other clears the flag and pauses game time.
 */
#include "game/tasks/cash_rewarded.h"

#include <string>
#include <vector>

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/cash_manager.h"
#include "game/core/event_manager.h"
#include "game/sdk/orv_core_sdk.h"
#include "game/sdk/orv_core_wrapper.h"
#include "game/tasks/ui_shop.h"

namespace Game {

void CashRewarded::Describe(engine::FieldSet<CashRewarded>& f) {
  f.Field("cashText", &CashRewarded::cashText);
  f.Field("cashAmount", &CashRewarded::cashAmount, engine::FieldRange{0.0, 1000000.0});
  f.Field("btn", &CashRewarded::btn);
}

void CashRewarded::OnEnable() {
  if (engine::Text* text = cashText.get()) text->text = std::to_string(cashAmount) + " Cash";
  if (engine::Button* button = btn.get()) Listen(button->onClick, [this] { OnClickBtn(); });
}

void CashRewarded::OnClickBtn() {
  if (requestPending_) return;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::GemsButtonClick, 1.0f);
  engine::GameObject* button = btn.get() ? &btn->gameObject() : &gameObject();
  // A UI button gives the centre of its screen rectangle: corners (100, 200) and (300, 260) give
  // (200, 230, 0). An object without a RectTransform gives its transform position instead.
  if (const auto* rect = button->GetComponent<engine::RectTransform>()) {
    const engine::Vec2 centre = rect->screenRect().center();
    btnPos = {centre.x, centre.y, 0.0f};
  } else {
    btnPos = button->transform().position();
  }
  OrvCoreWrapper* wrapper = OrvCoreWrapper::Instance.get();
  // Without an ad wrapper no request is made, so the flag stays clear and a later tap can try
  // again.
  if (!wrapper) return PauseTimeScale();
  // Set before the call, so that a callback run inside ShowRewardedVideo cannot clear the flag
  // first and leave it set afterwards.
  requestPending_ = true;
  // The callbacks hold a Ref and look it up when they run, because the button may be destroyed
  // while the video plays.
  engine::Ref<CashRewarded> self(this);
  wrapper->ShowRewardedVideo(
      [self] {
        if (CashRewarded* me = self.get()) me->Reward();
      },
      [self] {
        if (CashRewarded* me = self.get()) {
          me->requestPending_ = false;
          me->PauseTimeScale();
        }
      },
      kPlacement);
}

void CashRewarded::Reward() {
  if (EventManager::Economy::AddCash.HasHandlers()) {
    // The target is null when no shop answers; the cash is still raised, just without a place to
    // fly to.
    engine::Transform* target = UI_Shop::GetTransform.Ask().value_or(nullptr);
    EventManager::Economy::AddCash.Raise(cashAmount, btnPos, target, GetCanvasType());
  }
  OrvCoreSDK::LogResourceEvent(OrvCoreSDK::OrvResourceFlowType::Source, "Coin", cashAmount, "InApps", "Shop_rAdCoin");
}

CanvasType CashRewarded::GetCanvasType() const {
  engine::Transform* target = UI_Shop::GetTransform.Ask().value_or(nullptr);
  // A null target, or one outside a canvas, leaves canvas null and makes Overlay the wanted type.
  const engine::Canvas* canvas = target ? target->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
  const CanvasType wanted = canvas && canvas->rootCanvas().renderMode == engine::CanvasRenderMode::ScreenSpaceCamera
                                ? CanvasType::ScreenSpace
                                : CanvasType::Overlay;
  // A scene with one cash manager (the menu's serves its overlay-drawn canvas as the screen-space one)
  // must still credit the reward: the canvas a manager serves wins over one nobody serves.
  const std::vector<CashManager*> managers = engine().FindObjectsOfType<CashManager>();
  for (const CashManager* manager : managers)
    if (manager->canvas == wanted) return wanted;
  // With ScreenSpace wanted and a single manager that serves Overlay, the result is Overlay. With
  // no manager at all, the wanted type is returned unchanged.
  return managers.empty() ? wanted : managers.front()->canvas;
}

void CashRewarded::PauseTimeScale() { EventManager::Game::PauseTimeScale.Raise(); }

}  // namespace Game
