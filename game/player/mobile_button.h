#pragma once
// MobileButton: the controls kit's touch button. By mode a press runs:
//   SingleTap        onClicked, then one frame later onAfterClicked
//   Toggle           onToggleOn or onToggleOff in turn
//   PressAndRelease  onButtonPressed on the press, onButtonReleased on the release
// and its image eases to the pressed colour (the released colour on release)
// over the transition duration; a reversal mid-way takes the complement of the
// time that was left.

#include "engine/assets/enum_table.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Image;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

#define GAME_BUTTON_MODE_LIST(X) X(SingleTap, 0) X(Toggle, 1) X(PressAndRelease, 2)
HOUSE_ENUM(ButtonMode, int, GAME_BUTTON_MODE_LIST)

class MobileButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  HOUSE_COMPONENT(MobileButton)
  static void Describe(engine::FieldSet<MobileButton>& f);

  // Look.
  engine::Ref<engine::Image> m_Image;
  engine::Color m_OnPressedTransition = engine::Color::White();
  engine::Color m_OnReleasedTransition = engine::Color::White();
  float m_TransitionDuration = 0.1f;  // seconds
  // Behaviour.
  ButtonMode m_ButtonMode = ButtonMode::SingleTap;

  // Actions, wired by code.
  engine::Signal<void()> m_OnButtonPressed, m_OnButtonReleased;
  engine::Signal<void()> m_OnToggleOn, m_OnToggleOff;
  engine::Signal<void()> m_OnClicked, m_OnAfterClicked;

  // State.
  bool isTogglePressed() const { return isTogglePressed_; }
  float transitionTimeLeft() const { return transitionTimeElapse_; }
  void GetImage();  // takes this object's own image into m_Image

  // Pointer events of the UI layer.
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void StartTransition(engine::Color target);

  bool isTogglePressed_ = false;
  float transitionTimeElapse_ = 0.0f;  // time left of the running colour change
  bool transitioning_ = false;
  engine::Color transitionTarget_;
  bool afterClickPending_ = false;     // SingleTap: onAfterClicked runs next frame
  uint64_t clickFrame_ = 0;
};

}  // namespace Game
