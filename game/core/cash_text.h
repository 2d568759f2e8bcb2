#pragma once
// CashText: a cash counter. It shows the stored total when enabled and every
// total EventManager::UI::UpdateCashText announces, each change with a short
// pulse of its frame (up to 1.1 and back to 1, 0.15 s each way, in real time
// so that it settles during pauses too; a new change restarts the pulse).
// Its optional button opens the shop (UI_Shop on the Overlay canvas), unless
// a panel is open, the day is complete or popups are disabled.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class CashText : public engine::Component {
 public:
  HOUSE_COMPONENT(CashText)
  static void Describe(engine::FieldSet<CashText>& f);

  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseHalfSeconds = 0.15f;

  // Scene references.
  engine::Ref<engine::GameObject> container;  // the counter's frame, pulsed on each change
  engine::Ref<engine::Text> cashText;         // the total as a plain integer
  engine::Ref<engine::Button> cashBtn;        // opens the shop; optional

  // Bus handler.
  void UpdateText(int amount);
  // Click handler of cashBtn.
  void OpenShopUI();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopPulse();  // and back to scale 1

  engine::SequenceHandle pulse_;
};

}  // namespace Game
