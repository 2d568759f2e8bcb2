#pragma once
// InteractableShoppingShelf: a delivery box or a bucket of plucked fruit used
// on the shelf is unpacked: the player turns to the shelf with input off, the
// box opens, and its goods hop one by one (0.1 s apart, from 0.4 s) onto the
// shelf's spots, where they lie as physical objects. The container vanishes
// and control comes back at 0.4 + 0.1 n s; the container goes home 60 s later.
// A shelf with fewer spots than goods puts the rest on its last spot.

#include <vector>

#include "engine/core/ref.h"
#include "game/household/household_use.h"
#include "game/player/base_interactable.h"

namespace Game {

class InteractableShoppingShelf : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableShoppingShelf)
  static void Describe(engine::FieldSet<InteractableShoppingShelf>& f);

  static constexpr float kLookSeconds = 0.2f;
  static constexpr float kBoxTurnDelay = 0.2f;
  static constexpr float kBoxTurnSeconds = 0.2f;
  static constexpr engine::Vec3 kBoxAngles{23.248f, 78.694f, 6.439f};
  static constexpr float kFirstHop = 0.4f;
  static constexpr float kHopStep = 0.1f;
  static constexpr float kHopSeconds = 0.3f;
  static constexpr float kHopPower = 0.1f;
  static constexpr double kResetSeconds = 60.0;

  std::vector<engine::Ref<engine::GameObject>> points;  // the spots, filled in order

  void GroceryPlacement(IPickable& item);
  void FruitsPlacements(IPickable& item);

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  void Unpack(IPickable& container, const std::vector<engine::GameObject*>& goods, bool isBox);
  engine::Transform* Spot(size_t index);
  Household::ItemResets resets_;
};

}  // namespace Game
