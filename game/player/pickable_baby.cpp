/*
 * Moves the baby between the hand and the floor. Pick-up runs the base steps, then stops the
 * walking, raises the events and fades to the held pose. Drop leaves the base drop out and does
 * its own: it chooses a place from the player's body, unparents, places and turns the baby,
 * restores collider, layer and scale, and starts the walking last.
 */
#include "game/player/pickable_baby.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/player/character_links.h"
#include "game/player/player_reference_manager.h"

namespace Game {

void PickableBaby::Describe(engine::FieldSet<PickableBaby>& f) {
  f.Include<BasePickableObject>();
  f.Field("dropDistanceMultiplier", &PickableBaby::dropDistanceMultiplier);
  f.Field("dropScale", &PickableBaby::dropScale);
}

void PickableBaby::OnEnable() {
  Listen(EventManager::TutorialOnboarding::StartOnboardingTutorial, &PickableBaby::OnOnboardingStarted);
  Listen(EventManager::TutorialOnboarding::CompleteOnboardingTutorial, &PickableBaby::OnOnboardingCompleted);
}

void PickableBaby::SetWalking(bool on) {
  // The lookup runs on every call, and a baby without a walking component is left as it is.
  auto* walker = gameObject().GetComponent<IBabyWalking>();
  if (!walker) return;
  if (on) walker->EnableAI();
  else walker->DisableAI();
}

void PickableBaby::OnPickUp(engine::Transform& hand) {
  BasePickableObject::OnPickUp(hand);
  SetWalking(false);
  EventManager::PlayerAnimations::PickTrigger.Raise();
  RunOnce(onContainedPickUp_);  // the baby's container learns it was taken
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::BabyGiggle, 1.0f);
  if (auto* animator = gameObject().GetComponent<engine::Animator>())
    animator->CrossFadeInFixedTime("Laying", kLayingFade);
}

engine::Transform* PickableBaby::PlayerBody() const {
  if (GameManager* manager = GameManager::Instance.get())
    if (PlayerReferenceManager* refs = manager->PlayerReferenceManager.get()) return &refs->transform();
  // The tag lookup serves scenes where the manager or its reference is absent. The result can
  // still be null, which DropPoint and OnDrop both handle.
  if (engine::GameObject* player = engine().FindWithTag("Player")) return &player->transform();
  return nullptr;
}

engine::Vec3 PickableBaby::DropPoint(const engine::Transform* body) const {
  const engine::Vec3 feet = body ? body->position() : transform().position();
  if (!body) return feet;
  // With the body at (2, 0, 3) facing +z and a multiplier of 1, the ray starts at (2, 0, 4) and
  // looks straight down for at most 10 units.
  const engine::Vec3 start = feet + body->forward() * dropDistanceMultiplier;
  auto ground = engine::PhysicsWorld::Of(engine()).Raycast(start, engine::Vec3{0.0f, -1.0f, 0.0f}, kGroundRay);
  if (!ground) {
    engine::LogWarning("No ground detected below hand.");
    return feet;
  }
  // A floor hit alone is not enough, because the baby walks on from here. Without walkable ground
  // within kNavSearch of the hit, it lands at the player's own position.
  auto walkable = engine::NavMeshSystem::Of(engine()).SamplePosition(ground->point, kNavSearch);
  if (!walkable) {
    engine::LogWarning("No NavMesh found near drop point.");
    return feet;
  }
  return walkable->position;
}

void PickableBaby::OnDrop() {
  const engine::Transform* body = PlayerBody();
  const engine::Vec3 place = DropPoint(body);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemDrop, 1.0f);

  // Unparented first, so that the local scale set below is no longer multiplied by the hand's.
  transform().SetParent(nullptr, true);
  transform().SetPosition(place);
  // Face the player, upright.
  float yaw = transform().eulerAngles().y;
  if (body) {
    const engine::Vec3 to = body->position() - place;
    // Yaw is measured from +z: an offset of (1, 0, 0) gives 90 degrees. When the place is the
    // body's own position there is no direction to face, and the current yaw stays.
    if (std::abs(to.x) + std::abs(to.z) > 1e-5f) yaw = std::atan2(to.x, to.z) * 180.0f / 3.14159265f;
  }
  transform().SetRotation(engine::Quat::Euler({0.0f, yaw, 0.0f}));

  if (engine::Collider* c = collider()) c->SetEnabled(true);
  transform().SetLocalScale(dropScale);
  EventManager::Interactions::ItemDropEvent.Raise(ItemType::Baby);
  RestoreItemLayer();
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Warning);
  if (engine::Rigidbody* rb = rigidbody()) rb->SetIsKinematic(true);  // neither falls nor rolls
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("sit");
  if (experienceObj == ExperienceType::OnDrop) EventManager::Experience::AddDropUpExperience.Raise(GetItemType());
  SetWalking(true);
}

}  // namespace Game
