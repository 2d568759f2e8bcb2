/*
 * Runs one fill at a time on a bar placed in the world. Each ShowProcessUI event hides the bottom
 * buttons, moves the bar and starts a tween whose completion, FinishFill, brings the buttons back
 * and hides the bar. An active fillTween_ therefore means the buttons are still owed, which
 * OnDestroy relies on.
 */
#include "game/ui/ui_process_bar.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/set_active.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"
#include "engine/world/render_world.h"
#include "game/core/event_manager.h"

namespace Game {

void UIProcessBar::Describe(engine::FieldSet<UIProcessBar>& f) {
  f.Field("processBar", &UIProcessBar::processBar);
  f.Field("fillBar", &UIProcessBar::fillBar);
  f.Field("offset", &UIProcessBar::offset);
}

void UIProcessBar::OnEnable() {
  engine::Camera* camera = engine::MainCamera(engine());
  mainCam = camera ? engine::Ref<engine::GameObject>(&camera->gameObject()) : engine::Ref<engine::GameObject>();
  if (!camera) engine::LogWarning("Orv >> UIProcessBar '{}': no main camera; the bar will not face the player", name());
  Listen(EventManager::UI::ShowProcessUI, &UIProcessBar::ShowProcessBar);
}

void UIProcessBar::OnDestroy() {
  if (!fillTween_.IsActive()) return;
  fillTween_.Kill();
  EventManager::UI::ShowBottomButtons.Raise();  // the row was hidden for this fill
}

void UIProcessBar::ShowProcessBar(engine::Vec3 position, float duration) {
  EventManager::UI::HideBottomButtons.Raise();
  engine::SetActive(processBar, true);
  transform().SetPosition(position + offset);
  // Turned once per request, after the move because the direction depends on the new position; the
  // bar does not follow a camera that moves during the fill.
  if (engine::GameObject* camera = mainCam.get()) transform().LookAt(camera->transform().position());

  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  fillTween_.Kill();  // cancels the running fill's end
  engine::Image* fill = fillBar.get();
  if (fill) {
    // Clears tweens registered on the image. This component's own fill is registered on the
    // component instead, hence the separate Kill above.
    tweens.KillTweensOf(*fill);
    fill->fillAmount = 0.0f;
  }
  engine::Ref<engine::Image> target(fill);
  // Started even without a fillBar, because the tween also times the return of the buttons.
  fillTween_ = tweens
                   .FromTo(0.0f, 1.0f, duration,
                           [target](float amount) {
                             if (engine::Image* image = target.get()) image->fillAmount = amount;
                           })
                   .SetTarget(*this)
                   .OnComplete([this] { FinishFill(); });
}

void UIProcessBar::FinishFill() {
  EventManager::UI::ShowBottomButtons.Raise();
  engine::SetActive(processBar, false);
}

}  // namespace Game
