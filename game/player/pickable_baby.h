#pragma once
// PickableBaby: the baby, carried in the arms and set down on walkable ground.
//
//   free (walking on) -> held (walking off, "Laying") -> seated where set down
//   (walking on again, "sit"); never thrown, never sent home.
//
// While the onboarding tutorial runs the baby cannot be set down. The baby's
// walking is reached on its object through IBabyWalking.

#include <functional>

#include "engine/core/math.h"
#include "game/player/pickable_generic.h"

namespace Game {

class PickableBaby : public PickableWith<IHighlight, IDropabble, IName, IContainable> {
 public:
  HOUSE_COMPONENT(PickableBaby)
  static void Describe(engine::FieldSet<PickableBaby>& f);

  static constexpr float kGroundRay = 10.0f;        // how far below the drop point the floor is looked for
  static constexpr float kNavSearch = 2.0f;         // walkable ground near the floor point
  static constexpr float kLayingFade = 0.1f;        // seconds

  // Authored.
  float dropDistanceMultiplier = 1.0f;              // ahead of the player body
  engine::Vec3 dropScale{2.2f, 2.2f, 2.2f};

  void OnPickUp(engine::Transform& hand) override;
  void OnDrop() override;                           // set down in front of the player
  void SetOnContainedPickUp(std::function<void()> callback) override { onContainedPickUp_ = std::move(callback); }
  const std::function<void()>& OnContainedPickUp() const override { return onContainedPickUp_; }

  // Tutorial handlers.
  void OnOnboardingStarted() { SetCanDrop(false); }
  void OnOnboardingCompleted() { SetCanDrop(true); }

 protected:
  void OnEnable() override;

 private:
  engine::Transform* PlayerBody() const;
  engine::Vec3 DropPoint(const engine::Transform* body) const;
  void SetWalking(bool on);
  std::function<void()> onContainedPickUp_;
};

}  // namespace Game
