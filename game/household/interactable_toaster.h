#pragma once
// InteractableToaster: takes the held bread into its slot, toasts it for 3.8 s
// with input off (the slot dips at 0.6 s and rises from 2.8 s) and leaves the
// toast on the toaster to be picked up. The use is reported at the end as
// PlainBread, the type that went in, although the item is already Toast.
// A toast of a feeder kind left there goes home after 60 s (its own reset,
// cancelled when it is picked up; never while it is in the hand).

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/household/household_use.h"
#include "game/player/base_interactable.h"

namespace Game {

class InteractableToaster : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableToaster)
  static void Describe(engine::FieldSet<InteractableToaster>& f);

  static constexpr float kLookSeconds = 0.2f;
  static constexpr float kDipDelay = 0.6f;
  static constexpr float kDipSeconds = 0.2f;
  static constexpr float kHoldSeconds = 2.0f;
  static constexpr float kRiseSeconds = 1.0f;
  static constexpr float kDepth = 0.1f;
  static constexpr float kProcessSeconds = 3.0f;
  static constexpr engine::Vec3 kProcessOffset{0.0f, -0.15f, 0.0f};
  static constexpr double kResetSeconds = 60.0;

  engine::Ref<engine::GameObject> breadDropPoint;  // the slot holder; it dips and rises
  engine::Ref<engine::GameObject> slicePoint;      // where the loose slice jumps to
  engine::Vec3 breadScale{1, 1, 1};
  engine::Ref<engine::GameObject> effects;         // heat, on while toasting

  void BreadPlacement(IPickable& item);
  void OnContainedBreadPickUp(const engine::Ref<engine::GameObject>& item);
  const Household::ItemResets& resets() const { return resets_; }

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  void Toasted(const engine::Ref<engine::GameObject>& bread);
  Household::ItemResets resets_;
};

}  // namespace Game
