#pragma once
// What the baby's containers share: seating the baby at a drop point in a pose,
// their own collider off while it sits there and on again once the player takes
// it, which the baby tells through IContainable.

#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Household {

constexpr float kBabyPoseFade = 0.05f;          // seconds of the pose's cross-fade
constexpr std::string_view kLayingPose = "Laying";
constexpr std::string_view kCyclingPose = "Cycling";

// Cross-fades the baby's animator (when it has one) to `pose`, parents it to
// `dropPoint` with a zero local pose and gives it `scale`. Its walking goes off,
// so the nav agent never pulls it out of its seat.
void SeatBaby(engine::Transform& baby, const engine::Ref<engine::GameObject>& dropPoint, engine::Vec3 scale,
              std::string_view pose);

// The container's own collider (on its object) on or off.
void SetOwnCollider(engine::Component& container, bool on);

// `onTaken` runs once when the player next picks the baby up (nothing without IContainable).
void WhenTakenOut(engine::Transform& baby, std::function<void()> onTaken);

// The placement every container makes: SeatBaby, the container's collider off,
// and on again when the player takes the baby out, followed by `onTaken` (which
// runs only while the container lives).
void HoldBaby(engine::Component& container, engine::Transform& baby, const engine::Ref<engine::GameObject>& dropPoint,
              engine::Vec3 scale, std::string_view pose, std::function<void()> onTaken = {});

}  // namespace Game::Household
