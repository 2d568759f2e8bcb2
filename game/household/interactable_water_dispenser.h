#pragma once
// InteractableWaterDispenser: the filled water bottle is set onto the
// dispenser in 0.3 s while the player keeps control; then the use is reported
// and the hand emptied; the bottle can be taken again from there. It goes
// home 60 s after the placement unless it was taken.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/household/household_use.h"
#include "game/player/base_interactable.h"

namespace Game {

class InteractableWaterDispenser : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableWaterDispenser)
  static void Describe(engine::FieldSet<InteractableWaterDispenser>& f);

  static constexpr float kPlaceSeconds = 0.3f;
  static constexpr double kResetSeconds = 60.0;

  engine::Ref<engine::GameObject> bottleDropPoint;
  engine::Vec3 bottleScale{1, 1, 1};

  void BottlePlacement(IPickable& item);

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  Household::ItemResets resets_;
};

}  // namespace Game
