/*
 * Puts the baby into a container and restores the container when the baby is lifted out. HoldBaby
 * drives the other functions: it seats the baby, switches the container's collider off and leaves
 * a callback on the baby that switches it on again. A component the baby or container lacks is
 * skipped by itself, so a baby without an animator is still seated.
 */
#include "game/household/baby_seat.h"

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/player/character_links.h"
#include "game/player/interaction_interfaces.h"

namespace Game::Household {

void SeatBaby(engine::Transform& baby, const engine::Ref<engine::GameObject>& dropPoint, engine::Vec3 scale,
              std::string_view pose) {
  engine::GameObject& object = baby.gameObject();
  if (auto* walking = object.GetComponent<IBabyWalking>()) walking->DisableAI();
  if (auto* animator = object.GetComponent<engine::Animator>()) animator->CrossFadeInFixedTime(pose, kBabyPoseFade);
  if (engine::GameObject* point = dropPoint.get()) baby.SetParent(&point->transform(), false);
  // Zeroed after the parenting, so the pose is relative to the drop point. With an empty dropPoint
  // the baby keeps its parent and goes to that parent's origin.
  baby.SetLocalPosition(engine::Vec3::Zero());
  baby.SetLocalRotation(engine::Quat::Identity());
  baby.SetLocalScale(scale);
}

void SetOwnCollider(engine::Component& container, bool on) {
  if (auto* collider = container.gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(on);
}

void WhenTakenOut(engine::Transform& baby, std::function<void()> onTaken) {
  if (auto* containable = baby.gameObject().GetComponent<IContainable>())
    containable->SetOnContainedPickUp(std::move(onTaken));
}

void HoldBaby(engine::Component& container, engine::Transform& baby, const engine::Ref<engine::GameObject>& dropPoint,
              engine::Vec3 scale, std::string_view pose, std::function<void()> onTaken) {
  SeatBaby(baby, dropPoint, scale, pose);
  SetOwnCollider(container, false);
  // The pick-up may come long after this call, so the callback holds a Ref and tests it instead of
  // keeping the container's reference.
  engine::Ref<engine::Component> self(&container);
  WhenTakenOut(baby, [self, onTaken = std::move(onTaken)] {
    engine::Component* c = self.get();
    if (!c) return;
    SetOwnCollider(*c, true);
    if (onTaken) onTaken();
  });
}

}  // namespace Game::Household
