/*
 * Raises the button's signals from pointer events and fades its image between two colours. The
 * pointer handlers raise the signals of the current mode and start a fade; Update then delivers
 * the delayed after-click signal and advances the fade.
 */
#include "game/player/mobile_button.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"

namespace Game {

void MobileButton::GetImage() { m_Image = gameObject().GetComponent<engine::Image>(); }

void MobileButton::Start() {
  if (!m_Image) GetImage();
}

void MobileButton::OnPointerDown(engine::PointerEventData& /*event*/) {
  switch (m_ButtonMode) {
    case ButtonMode::SingleTap:
      m_OnClicked.Raise();
      afterClickPending_ = true;
      // Remembering the frame keeps onAfterClicked out of this one, even if Update still runs
      // after the press.
      clickFrame_ = time().frameCount;
      break;
    case ButtonMode::Toggle:
      if (!isTogglePressed_) m_OnToggleOn.Raise();
      else m_OnToggleOff.Raise();
      // Flips after the signal, so a handler that reads isTogglePressed() sees the state before
      // the press.
      isTogglePressed_ = !isTogglePressed_;
      break;
    case ButtonMode::PressAndRelease:
      m_OnButtonPressed.Raise();
      break;
  }
  StartTransition(m_OnPressedTransition);
}

void MobileButton::OnPointerUp(engine::PointerEventData& /*event*/) {
  if (m_ButtonMode == ButtonMode::PressAndRelease) m_OnButtonReleased.Raise();
  StartTransition(m_OnReleasedTransition);
}

// With a duration of 0.1, a button at rest has 0 left and gets the full 0.1; one with 0.03 left
// gets 0.07.
void MobileButton::StartTransition(engine::Color target) {
  // A reversal mid-way takes the time the previous change had used.
  transitionTimeElapse_ = m_TransitionDuration - transitionTimeElapse_;
  transitionTarget_ = target;
  transitioning_ = true;
}

void MobileButton::Update() {
  // Stays ahead of the early returns below, so the signal does not depend on a running fade or an
  // image.
  if (afterClickPending_ && time().frameCount > clickFrame_) {
    afterClickPending_ = false;
    m_OnAfterClicked.Raise();
  }
  if (!transitioning_) return;
  if (!m_Image) {
    transitioning_ = false;
    transitionTimeElapse_ = 0.0f;
    return;
  }
  engine::Color& colour = m_Image->color;
  // The last step can take the time left below zero; the exact target is set here and the timer
  // returns to 0 for the next StartTransition.
  if (transitionTimeElapse_ <= 0.0f) {
    colour = transitionTarget_;
    transitionTimeElapse_ = 0.0f;
    transitioning_ = false;
    return;
  }
  // Dividing by the time left makes the steps even: with 0.1 left and frames of 0.025, the
  // fractions 1/4, 1/3, 1/2 and 1 each cover a quarter of the whole change.
  colour = engine::Lerp(colour, transitionTarget_, engine::Clamp01(time().deltaTime / transitionTimeElapse_));
  transitionTimeElapse_ -= time().deltaTime;
}

}  // namespace Game
