#pragma once
// InteractableMilkGlass: a glass on the counter that is filled from the milk
// box. The player stands at pourPos and looks at the glass, the use is reported
// as the pour starts, the milk rises for 2 s while the hand tips the box
// (milkPourIkTarget), and at the end the glass becomes FilledMilkGlass, the box
// is parked and the use is reported a second time. The glass is also a carried
// item (its own item component), and a task that starts with the milk box
// empties it.

#include "engine/core/ref.h"
#include "game/player/base_interactable.h"

namespace Game {

class Task;

class InteractableMilkGlass : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableMilkGlass)
  static void Describe(engine::FieldSet<InteractableMilkGlass>& f);

  static constexpr float kWalkSeconds = 0.5f;
  static constexpr float kHandUpSeconds = 0.2f;
  static constexpr float kFillSeconds = 2.0f;
  static constexpr float kHandDownSeconds = 0.5f;

  engine::Ref<engine::GameObject> milkFill;  // the milk inside; its Y scale is the level
  engine::Ref<engine::GameObject> pourPos;   // where the player stands

  void MilkFillInteraction(IPickable& item);
  void OnTaskActivated(const Task& task);

 protected:
  void OnEnable() override;
  void InteractionAction(IPickable& item) override;
};

}  // namespace Game
