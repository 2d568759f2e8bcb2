/*
 * The aim collider is switched by the ball's pick-up, drop and use events, and a use runs the
 * throw. The report, the jump and the release into physics all start within one call; only the
 * score sound waits for the jump to end.
 */
#include "game/household/interactable_hoop.h"

#include <algorithm>

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/household/household_use.h"
#include "game/player/base_pickable_object.h"

namespace Game {

void InteractableHoop::Describe(engine::FieldSet<InteractableHoop>& f) {
  f.Include<BaseInteractable>();
  f.Field("hoopPos", &InteractableHoop::hoopPos);
  f.Field("collider", &InteractableHoop::collider);
}

void InteractableHoop::OnEnable() {
  BaseInteractable::OnEnable();
  Listen(EventManager::Interactions::ItemPickUpEvent, &InteractableHoop::EnableCollider);
  Listen(EventManager::Interactions::ItemDropEvent, &InteractableHoop::TurnOffCollider);
  Listen(EventManager::Interactions::ItemUseEvent, &InteractableHoop::TurnOffColliderOnUse);
}

void InteractableHoop::SetAimable(bool on) {
  if (engine::Collider* c = collider.get()) c->SetEnabled(on);
}

void InteractableHoop::EnableCollider(ItemType item) {
  if (item == ItemType::Basketball) SetAimable(true);
}

void InteractableHoop::TurnOffCollider(ItemType item) {
  if (item == ItemType::Basketball) SetAimable(false);
}

// The target is ignored, so using the ball on something else closes the hoop as well.
void InteractableHoop::TurnOffColliderOnUse(ItemType item, InteractionTarget /*target*/) {
  if (item == ItemType::Basketball) SetAimable(false);
}

// This tests the hoop's own list: without Basketball in requiredItems a use neither throws nor
// reports.
void InteractableHoop::InteractionAction(IPickable& item) {
  if (std::find(requiredItems.begin(), requiredItems.end(), ItemType::Basketball) != requiredItems.end())
    ScoreBall(item);
}

void InteractableHoop::ScoreBall(IPickable& ball) {
  using namespace Household;
  PlaySound(SoundEffect::Swoosh);
  // The report sends the ball home with physics on (its own use listener); the jump starts from there.
  BaseInteractable::InteractionAction(ball);
  // With no ring point set, the ball jumps to the hoop's own position.
  const engine::Vec3 ring = hoopPos ? hoopPos->transform().position() : transform().position();
  Tweens(engine())
      .Jump(ball.Transform(), ring, kJumpPower, 1, kJumpSeconds)
      .OnComplete([] { PlaySound(SoundEffect::BallScore); });
  // This runs while the jump is still at its start, not after it. The ball has to be out of the
  // hand before the empty hand is announced.
  ResetObject(ball);
  RaiseEmptyHand();
}

void InteractableHoop::ResetObject(IPickable& ball) {
  engine::Transform& t = ball.Transform();
  // Detaching comes first, with the world pose kept. The scale set below is then relative to no
  // parent; set earlier, it would be multiplied by the parent's scale.
  t.SetParent(nullptr, true);
  engine::GameObject& object = t.gameObject();
  // Collider, rigid body and pickable base are each optional, and a ball lacking one still gets
  // the other steps.
  if (auto* c = object.GetComponent<engine::Collider>()) c->SetEnabled(true);
  if (auto* rb = object.GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
  if (auto* base = object.GetComponent<BasePickableObject>()) t.SetLocalScale(base->homePose().scale);
}

}  // namespace Game
