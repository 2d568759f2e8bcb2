/*
 * Two floor triggers share one path: the player's collider enters, the zone closes itself, the
 * body is snapped onto the spot, and the zone's own action runs when the turn ends. The delivery
 * zone is opened through SetActive and plays a chain of camera and drone tweens that ends in one
 * finish step. The selfie zone is opened by a task event and leaves the player frozen until a task
 * completes. Callbacks hold a Ref to their zone because tweens can outlast it.
 */
#include "game/household/interactable_zones.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/camera.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/core/task_assets.h"
#include "game/household/household_use.h"
#include "game/household/panel_launch.h"
#include "game/player/player_interaction_handler.h"

namespace Game {

namespace {
template <typename T>
void DescribeZone(engine::FieldSet<T>& f) {
  f.template Include<BaseInteractable>();
  f.Field("_collider", &T::_collider);
  f.Field("_particles", &T::_particles);
}

}  // namespace

// --- Both zones

void TriggerZone::OnTriggerEnter(const engine::Collider& other) {
  engine::Collider* trigger = _collider.get();
  // An entry reported while the trigger is disabled is ignored; a zone with no _collider set
  // passes this check.
  if (trigger && !trigger->enabled()) return;
  // The search goes up through the parents, so a collider on a child of the player object counts
  // too.
  if (!other.gameObject().GetComponentInParent<PlayerInteractionHandler>()) return;  // only the player
  OnPlayerEnter();
}

// Trigger and glow switch together, so a spot that glows is also one that can be entered.
void TriggerZone::Open(bool open) {
  if (engine::Collider* trigger = _collider.get()) trigger->SetEnabled(open);
  engine::SetActive(_particles, open);
}

void TriggerZone::SnapPlayer(std::function<void()> onTurned) {
  engine::Transform* body = Household::UsePlayer::Read().bodyTransform();
  if (!body) {
    if (onTurned) onTurned();
    return;
  }
  const engine::Vec3 spot = transform().position();
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  // The body keeps its own height: a zone at (2, 0, 5) and a body at y 1.1 give the target (2,
  // 1.1, 5).
  tweens.Move(*body, {spot.x, body->position().y, spot.z}, kSnapSeconds);
  // The callback hangs on the turn because it is the longer tween, 0.35 s against 0.25 s, so the
  // body already stands on the spot when it runs.
  tweens.Rotate(*body, engine::Vec3{0, 180, 0}, kTurnSeconds, engine::TweenSpace::Local)
      .OnComplete(std::move(onTurned));
}

// --- Delivery zone

void InteractableDeliveryZone::Describe(engine::FieldSet<InteractableDeliveryZone>& f) {
  DescribeZone(f);
  f.Field("drone", &InteractableDeliveryZone::drone);
  f.Field("boxPos", &InteractableDeliveryZone::boxPos);
  f.Field("box", &InteractableDeliveryZone::box);
  f.Field("deliveryPath", &InteractableDeliveryZone::deliveryPath);
  f.Field("exitPath", &InteractableDeliveryZone::exitPath);
  f.Field("droneSound", &InteractableDeliveryZone::droneSound);
}

void InteractableDeliveryZone::Awake() {
  BaseInteractable::Awake();
  // Closed from the start whatever the scene data says; only SetActive(true) opens it.
  Open(false);
  engine::SetActive(drone, false);
}

void InteractableDeliveryZone::SetActive(bool state) {
  open_ = state;
  Open(state);
  // Closing stops here and leaves the box where it is; the box is hung under the drone on opening
  // only.
  if (!state) return;
  engine::GameObject* b = box.get();
  engine::GameObject* d = drone.get();
  if (!b || !d) return;
  // Kinematic, so that physics does not pull the box away from the drone carrying it.
  if (auto* rb = b->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
  b->transform().SetParent(&d->transform(), true);
  b->transform().SetLocalPosition(boxPos);
}

void InteractableDeliveryZone::OnPlayerEnter() {
  if (!open_) return;
  // Closed before anything else, so a second entry during the snap or the flight finds open_ false
  // and starts no second delivery.
  SetActive(false);
  EventManager::InputEvents::DisableMovement.Raise();
  SnapPlayer([self = engine::Ref<InteractableDeliveryZone>(this)] {
    if (InteractableDeliveryZone* zone = self.get()) zone->Deliver();
  });
}

void InteractableDeliveryZone::Deliver() {
  engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
  engine::GameObject* d = drone.get();
  if (engine::GameObject* cameraObject = Household::PlayerCamera()) {
    engine::Transform* camera = &cameraObject->transform();
    engine::Ref<engine::GameObject> cam(cameraObject);
    // Up for 0.5 s, then down for 1.5 s. The drone's flight runs beside this and does not wait for
    // it.
    tweens.Rotate(*camera, kLookUp, kLookUpSeconds, engine::TweenSpace::Local).OnComplete([cam] {
      if (engine::GameObject* c = cam.get())
        engine::TweenRunner::Of(c->engine()).Rotate(c->transform(), kLookDown, kLookDownSeconds,
                                                    engine::TweenSpace::Local);
    });
  }
  Household::PlayClip(engine(), droneSound);
  // Shared by the normal end and the early exits. It gives movement back even when the zone is
  // gone, since OnPlayerEnter took it away.
  auto finish = [self = engine::Ref<InteractableDeliveryZone>(this)] {
    Household::PlayHaptic(GameHaptic::Success);
    Household::RaiseUse(ItemType::None, InteractionTarget::DeliveryZone);
    EventManager::InputEvents::EnableMovement.Raise();
    if (InteractableDeliveryZone* zone = self.get()) engine::SetActive(zone->drone, false);
  };
  if (!d || deliveryPath.empty()) {
    finish();  // nothing to fly: the delivery is done at once
    return;
  }
  d->SetActive(true);
  d->transform().SetLocalPosition(deliveryPath.front());
  // The flight takes 3.5 s in, 1 s of pause and 1.5 s out, so finish runs 6 s after the start.
  tweens.Path(d->transform(), deliveryPath, kInSeconds, engine::TweenSpace::Local)
      .OnComplete([self = engine::Ref<InteractableDeliveryZone>(this), finish] {
        InteractableDeliveryZone* zone = self.get();
        engine::GameObject* dr = zone ? zone->drone.get() : nullptr;
        if (!dr) {
          finish();
          return;
        }
        // Released only if it still hangs on this drone; a box that has been given another parent
        // meanwhile stays there.
        if (engine::GameObject* b = zone->box.get(); b && b->transform().parent() == &dr->transform())
          b->transform().SetParent(dr->transform().parent(), true);  // left where the drone let go
        engine::TweenRunner::Of(zone->engine())
            .Path(dr->transform(), zone->exitPath, kOutSeconds, engine::TweenSpace::Local)
            .SetEase(engine::Ease::Linear)
            .SetDelay(kPauseSeconds)
            .OnComplete(finish);
      });
}

// --- Selfie zone

void InteractableSelfieZone::Describe(engine::FieldSet<InteractableSelfieZone>& f) {
  DescribeZone(f);
  f.Field("taskEnabled", &InteractableSelfieZone::taskEnabled);
}

void InteractableSelfieZone::Awake() {
  BaseInteractable::Awake();
  Open(false);
}

void InteractableSelfieZone::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &InteractableSelfieZone::OnTaskActive);
  Listen(EventManager::Tasks::OnTaskCompleted, &InteractableSelfieZone::OnTaskComplete);
}

void InteractableSelfieZone::OnTaskActive(const Task& task) {
  if (task.taskData.empty() || !task.taskData.front()) return;
  // A task with SelfieZone as its second step does not open the zone.
  if (task.taskData.front()->GetInteractionTarget() != InteractionTarget::SelfieZone) return;  // first step only
  Open(true);
  taskEnabled = true;
}

void InteractableSelfieZone::OnTaskComplete(const Task& /*task*/) {
  // Completion of any task counts, but only while the zone is armed, so other completions do not
  // raise EnableMovement from here.
  if (!taskEnabled) return;
  taskEnabled = false;
  EventManager::InputEvents::EnableMovement.Raise();
}

void InteractableSelfieZone::OnPlayerEnter() {
  // taskEnabled stays true here, because OnTaskComplete needs it to let the player go again.
  Open(false);
  SnapPlayer([self = engine::Ref<InteractableSelfieZone>(this)] {
    InteractableSelfieZone* zone = self.get();
    Household::PlayHaptic(GameHaptic::Success);
    Household::RaiseUse(ItemType::PositionForSelfie, zone ? zone->interactableType : InteractionTarget::SelfieZone);
    // Movement stops only now, after the turn, whereas the delivery zone stops it on entry.
    EventManager::InputEvents::DisableMovement.Raise();
    EventManager::TutorialOnboarding::StartSelfieTutorial.Raise();
  });
}

}  // namespace Game
