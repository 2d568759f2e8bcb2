/*
 * Shows the cash total and pulses the counter's frame when a new total is announced. Enabling
 * reads the stored total directly, so the text is right before the first announcement arrives;
 * from then on UpdateText takes the number from the event.
 */
#include "game/core/cash_text.h"

#include <string>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/shell_state.h"
#include "game/core/user_prefs.h"

namespace Game {

void CashText::Describe(engine::FieldSet<CashText>& f) {
  f.Field("container", &CashText::container);
  f.Field("cashText", &CashText::cashText);
  f.Field("cashBtn", &CashText::cashBtn);
}

void CashText::OnEnable() {
  if (engine::Text* text = cashText.get()) text->text = std::to_string(UserPrefs::totalCash());
  Listen(EventManager::UI::UpdateCashText, &CashText::UpdateText);
  if (engine::Button* button = cashBtn.get()) Listen(button->onClick, [this] { OpenShopUI(); });
}

// A pulse cut short would leave the frame at whatever scale it had reached, so disabling also
// resets it.
void CashText::OnDisable() {
  StopPulse();
}

void CashText::UpdateText(int amount) {
  if (engine::Text* text = cashText.get()) text->text = std::to_string(amount);
  engine::GameObject* frame = container.get();
  if (!frame) return;
  pulse_.Kill();  // the new pulse starts from the scale reached and still ends at 1
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  engine::Transform& t = frame->transform();
  pulse_ = tweens.CreateSequence()
               .Append(tweens.Scale(t, kPulseScale, kPulseHalfSeconds))
               .Append(tweens.Scale(t, 1.0f, kPulseHalfSeconds))
               .SetUpdate(true);
}

void CashText::OpenShopUI() {
  const ShellState& shell = engine().State<ShellState>();
  // The checks come before the click sound, so a refused click is silent.
  if (shell.IsUIOpen() || GameManager::isDayCompleted || shell.popUpDisabled) return;
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Click, 1.0f);
  EventManager::UI::OpenPanel.Ask(UIPanels::UI_Shop, CanvasType::Overlay);
}

void CashText::StopPulse() {
  // A pulse that ran to its end has already left the frame at scale 1, so there is nothing to
  // restore.
  if (!pulse_.IsActive()) return;
  pulse_.Kill();
  if (engine::GameObject* frame = container.get()) frame->transform().SetLocalScale(engine::Vec3::One());
}

}  // namespace Game
