#pragma once
// The spots an item is set on while the player keeps control, the use reported
// first: the grocery shelf (a shopping bag or a food plate, home after 30 s
// unless it is taken) and the clothes basket (a shirt, home after 20 s unless
// it is taken; the detergent is shaken over it with the hand and parked).
// Each placed item has its own reset, cancelled when the player takes it, and a
// reset never moves an item that is in the hand or no longer on its spot.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/household/household_use.h"
#include "game/player/base_interactable.h"

namespace engine {
class ParticleEffect;
}

namespace Game {

class InteractableGroceryShelf : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableGroceryShelf)
  static void Describe(engine::FieldSet<InteractableGroceryShelf>& f);

  static constexpr double kResetSeconds = 30.0;

  engine::Ref<engine::GameObject> groceryDropPoint;
  engine::Ref<engine::GameObject> plateDropPoint;
  engine::Vec3 groceryScale{1, 1, 1};

  void GroceryPlacement(IPickable& item);
  void PlatePlacement(IPickable& item);
  void OnContainedItemPickedUp(const engine::Ref<engine::GameObject>& item);
  const Household::ItemResets& resets() const { return resets_; }

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  void Place(IPickable& item, engine::GameObject* spot, engine::Vec3 scale);
  Household::ItemResets resets_;
};

class InteractableClothesBasket : public BaseInteractable {
 public:
  HOUSE_COMPONENT(InteractableClothesBasket)
  static void Describe(engine::FieldSet<InteractableClothesBasket>& f);

  static constexpr float kShirtSeconds = 0.25f;
  static constexpr double kResetSeconds = 20.0;
  static constexpr float kReachSeconds = 0.35f;
  static constexpr engine::Vec3 kReachAngles{-130.0f, 85.0f, 105.0f};
  static constexpr engine::Vec3 kReachPosition{0.15f, 0.3f, 1.6f};
  static constexpr engine::Vec3 kShakePosition{-0.07f, -0.085f, 1.62f};
  static constexpr float kShakeLegSeconds = 0.12f;
  static constexpr int kShakeLegs = 6;

  engine::Ref<engine::ParticleEffect> powder;
  engine::Ref<engine::GameObject> shirtDropPoint;
  engine::Vec3 shirtScale{1, 1, 1};

  void ShirtPlacement(IPickable& item);
  void DetergentInteraction(IPickable& item);
  void OnContainedItemPickedUp(const engine::Ref<engine::GameObject>& item);
  const Household::ItemResets& resets() const { return resets_; }

 protected:
  void InteractionAction(IPickable& item) override;

 private:
  Household::ItemResets resets_;
};

}  // namespace Game
