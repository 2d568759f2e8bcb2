/*
 * Seats the player on a ride, keeps the ride moving and takes the player off again. In each class
 * IdleInteraction is a toggle on `player`: empty leads to TakeRide, set leads to LeaveRide. Board
 * stores the rider's parent and world position in the ride's own fields, and Alight reads them
 * back, so Alight relies on an earlier Board. The seesaw and the swing keep their endless
 * sequences paused between rides, while the trampoline builds a new one each time.
 */
#include "game/household/interactable_rides.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/household/household_use.h"
#include "game/player/movement_controller.h"
#include "game/player/player_reference_manager.h"

namespace Game {

namespace {

constexpr float kLevelSeconds = 0.1f;
constexpr float kTurnBackSeconds = 0.2f;
constexpr float kTurnSeconds = 0.5f;

void SwitchCollider(const engine::Ref<engine::BoxCollider>& collider, bool on) {
  if (engine::BoxCollider* c = collider.get()) c->SetEnabled(on);
}

// Null if any link of the chain is missing; the callers then return without boarding.
MovementController* PlayerBody() {
  GameManager* hub = GameManager::Instance.get();
  PlayerReferenceManager* refs = hub ? hub->PlayerReferenceManager.get() : nullptr;
  return refs ? refs->playerMovement.get() : nullptr;
}

// Boarding: movement off, the rider's parent and world position kept for the
// way back, the rider under `mount`.
void Board(engine::Transform& rider, engine::Transform& mount, engine::Ref<engine::GameObject>& parent,
           engine::Vec3& boardedAt) {
  EventManager::InputEvents::DisableMovement.Raise();
  // Parent and position are read before SetParent, after which parent() would give the mount. A
  // rider without a parent stores null, and Alight then puts it back at the top level.
  engine::Transform* from = rider.parent();
  parent = from ? &from->gameObject() : nullptr;
  boardedAt = rider.position();
  rider.SetParent(&mount, true);
}

// Leaving: back under the former parent at the world position of boarding, pitch
// and roll levelled in 0.1 s with the yaw of now, movement and buttons back.
void Alight(engine::Engine& engine, engine::Transform& rider, const engine::Ref<engine::GameObject>& parent,
            engine::Vec3 boardedAt) {
  engine::GameObject* p = parent.get();
  rider.SetParent(p ? &p->transform() : nullptr, true);
  rider.SetPosition(boardedAt);
  // Read after the rider is back under its former parent, because the tween works in local space.
  // An angle read under the mount would be relative to the mount, and the rider would turn away
  // from its heading.
  const float yaw = rider.localEulerAngles().y;
  Household::Tweens(engine).Rotate(rider, engine::Vec3{0, yaw, 0}, kLevelSeconds, engine::TweenSpace::Local);
  EventManager::InputEvents::EnableMovement.Raise();
  EventManager::UI::ShowBottomButtons.Raise();
}

// An endless back-and-forth of `t` from where it stands to a local angle, paused; a clip at every
// pass of its start. Built at the first ride, from the ride's start angle, and kept between rides.
engine::SequenceHandle Rocking(engine::Engine& engine, engine::Transform& t, engine::Vec3 to, float seconds,
                               engine::Ease ease, std::string clip) {
  engine::TweenRunner& tweens = Household::Tweens(engine);
  engine::Engine* eng = &engine;
  engine::SequenceHandle seq = tweens.CreateSequence();
  seq.InsertCallback(0.0f, [eng, clip] { Household::PlayClip(*eng, clip); });
  seq.Append(tweens.Rotate(t, to, seconds, engine::TweenSpace::Local).SetEase(ease));
  // Being endless, the sequence does not finish by itself: whoever holds the handle has to pause
  // or kill it.
  seq.SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo);
  // Handed over paused, so the caller must call Play.
  seq.Pause();
  return seq;
}

}  // namespace

// --- Seesaw

void InteractableSeesaw::Describe(engine::FieldSet<InteractableSeesaw>& f) {
  // The rider, its parent, the boarding position and the two sequences are state of a ride in
  // progress and are not listed as fields.
  f.Include<BaseInteractable>();
  f.Field("seat", &InteractableSeesaw::seat);
  f.Field("lookAtPoint", &InteractableSeesaw::lookAtPoint);
  f.Field("sitPos1", &InteractableSeesaw::sitPos1);
  f.Field("sitPos2", &InteractableSeesaw::sitPos2);
  f.Field("clip", &InteractableSeesaw::clip);
  f.Field("solidCollider", &InteractableSeesaw::solidCollider);
}

void InteractableSeesaw::Start() {
  BaseInteractable::Start();
  if (engine::GameObject* beam = seat.get()) beam->transform().SetLocalEulerAngles({0, 0, -kTilt});  // at rest
}

void InteractableSeesaw::IdleInteraction(IPickable* /*pickable*/) {
  if (!player) {
    SwitchCollider(solidCollider, false);
    TakeRide();
  } else {
    SwitchCollider(solidCollider, true);
    LeaveRide();
  }
}

void InteractableSeesaw::TakeRide() {
  MovementController* body = PlayerBody();
  engine::GameObject* beam = seat.get();
  if (!body || !beam) return;
  player = body;
  engine::Transform& rider = body->transform();
  Board(rider, beam->transform(), playerParent, interactionPos);
  const engine::Vec3 at = rider.position();
  const float d1 = sitPos1 ? (at - sitPos1->transform().position()).Length() : 0.0f;
  const float d2 = sitPos2 ? (at - sitPos2->transform().position()).Length() : 0.0f;
  // If one place is missing the other is taken whatever the distance, so the 0.0 standing in for a
  // missing distance does not decide anything.
  const bool first = sitPos1 && (!sitPos2 || d1 < d2);  // ties sit on the second place
  const engine::Ref<engine::GameObject>& place = first ? sitPos1 : sitPos2;
  if (engine::GameObject* p = place.get()) rider.SetLocalPosition(p->transform().localPosition());
  // The side chosen sets the direction. With d1 = 1.2 and d2 = 2.0 the first place wins, the beam
  // goes to 12 degrees and rocks to -12; with the distances swapped it starts at -12 and rocks to
  // 12.
  const float startAngle = first ? kTilt : -kTilt;

  // The rides' look-at: the body turns to the point, the camera only levels.
  engine::Engine* eng = &engine();
  engine::Ref<InteractableSeesaw> self(this);
  auto rock = [eng, self, first, startAngle] {
    InteractableSeesaw* seesaw = self.get();
    if (!seesaw || !seesaw->player) return;  // left during the look-at
    engine::GameObject* b = seesaw->seat.get();
    if (!b) return;
    Household::Tweens(*eng)
        .Rotate(b->transform(), engine::Vec3{0, 0, startAngle}, kToStartSeconds, engine::TweenSpace::Local)
        .OnComplete([eng, self, first, startAngle] {
          InteractableSeesaw* s = self.get();
          engine::GameObject* beam = s ? s->seat.get() : nullptr;
          // Asked a second time because the player can also leave during the half second in which
          // the beam tilts to its start.
          if (!beam || !s->player) return;
          // One sequence per side, as the two run in opposite directions. Rocking starts from
          // where the beam stands, so it may be called only here, after the tilt has ended.
          engine::SequenceHandle& ride = first ? s->rideSeq1 : s->rideSeq2;
          if (!ride.IsActive())
            ride = Rocking(*eng, beam->transform(), {0, 0, -startAngle}, kRockSeconds, engine::Ease::OutQuad, s->clip);
          ride.Play();
        });
  };
  engine::TweenRunner& tweens = Household::Tweens(*eng);
  if (engine::GameObject* point = lookAtPoint.get()) {
    engine::Vec3 d = point->transform().position() - rider.position();
    // Height is dropped so that the body turns about the vertical alone. A point straight above or
    // below the rider then leaves a vector of almost no length, which gives no direction, and the
    // body keeps its heading.
    d.y = 0;
    if (d.Length() > 0.00001f) {
      const float yaw = engine::Quat::LookRotation(d.Normalized(), engine::Vec3::Up()).EulerAngles().y;
      tweens.Rotate(rider, engine::Vec3{0, yaw, 0}, kLookSeconds);
    }
  }
  engine::Transform* pivot = rider.GetChild(0);
  if (pivot) {
    const engine::Vec3 e = pivot->localEulerAngles();
    tweens.Rotate(*pivot, engine::Vec3{e.z, e.y, e.z}, Household::kLookPivotSeconds, engine::TweenSpace::Local)
        .OnComplete(rock);
  } else {
    // With no child to level, an empty wait of the same length starts the rocking at the same
    // moment.
    tweens.CreateSequence().AppendInterval(Household::kLookPivotSeconds).OnComplete(rock);
  }
  EventManager::UI::HideBottomButtons.Raise();
}

void InteractableSeesaw::LeaveRide() {
  // Paused rather than killed, since the next ride on that side plays the same sequence again.
  rideSeq1.Pause();
  rideSeq2.Pause();
  MovementController* body = player.get();
  // Cleared whether or not the body still exists, so the seesaw is free for the next use, and a
  // look-at or tilt still under way finds no player and stops.
  player = {};
  if (body) Alight(engine(), body->transform(), playerParent, interactionPos);
}

// --- Swing

void InteractableSwing::Describe(engine::FieldSet<InteractableSwing>& f) {
  f.Include<BaseInteractable>();
  f.Field("seat", &InteractableSwing::seat);
  f.Field("leaveTrigger", &InteractableSwing::leaveTrigger);
  f.Field("solidCollider", &InteractableSwing::solidCollider);
}

void InteractableSwing::IdleInteraction(IPickable* /*pickable*/) {
  if (!player) {
    // The two colliders are switched in opposition: the trigger is on during the ride, the solid
    // one outside it.
    SwitchCollider(leaveTrigger, true);
    SwitchCollider(solidCollider, false);
    TakeRide();
  } else {
    SwitchCollider(leaveTrigger, false);
    SwitchCollider(solidCollider, true);
    LeaveRide();
  }
}

void InteractableSwing::TakeRide() {
  MovementController* body = PlayerBody();
  engine::GameObject* chair = seat.get();
  if (!body || !chair) return;
  player = body;
  engine::Transform& rider = body->transform();
  Board(rider, chair->transform(), playerParent, interactionPos);
  rider.SetLocalPosition(engine::Vec3::Zero());
  rider.SetLocalRotation(engine::Quat::Identity());
  if (!rideSeq.IsActive()) {
    // Rocking takes the present angle as its start, so the swing is set to 10 degrees first. One
    // pass then covers 55 degrees, from 10 to -45, in 1.5 s. Later rides find the sequence active
    // and skip this.
    transform().SetLocalEulerAngles({kBackDegrees, 0, 0});
    rideSeq = Rocking(engine(), transform(), {kForthDegrees, 0, 0}, kSwingSeconds, engine::Ease::InOutQuad, {});
  }
  rideSeq.Play();
  EventManager::UI::HideBottomButtons.Raise();
}

void InteractableSwing::LeaveRide() {
  // Has to come before the return to rest below, or the ride and that tween would both turn the
  // swing.
  rideSeq.Pause();
  MovementController* body = player.get();
  player = {};
  if (body) Alight(engine(), body->transform(), playerParent, interactionPos);
  Household::Tweens(engine()).Rotate(transform(), engine::Vec3::Zero(), kRestSeconds, engine::TweenSpace::Local);
}

// --- Trampoline

void InteractableTrampoline::Describe(engine::FieldSet<InteractableTrampoline>& f) {
  f.Include<BaseInteractable>();
  f.Field("rotationTarget", &InteractableTrampoline::rotationTarget);
  f.Field("jumpPos1", &InteractableTrampoline::jumpPos1);
  f.Field("jumpPos2", &InteractableTrampoline::jumpPos2);
  f.Field("clip", &InteractableTrampoline::clip);
}

void InteractableTrampoline::IdleInteraction(IPickable* /*pickable*/) {
  if (!player) {
    TakeRide();
  } else {
    LeaveRide();
  }
}

void InteractableTrampoline::TakeRide() {
  GameManager* hub = GameManager::Instance.get();
  PlayerReferenceManager* refs = hub ? hub->PlayerReferenceManager.get() : nullptr;
  if (!refs) return;
  // Here the rider is the object of the reference manager itself, not the movement controller the
  // other two rides use.
  player = refs;
  engine::Transform& rider = refs->transform();
  engine::TweenRunner& tweens = Household::Tweens(engine());
  if (engine::Transform* pivot = rider.GetChild(0))
    tweens.Rotate(*pivot, engine::Vec3::Zero(), kTurnBackSeconds, engine::TweenSpace::Local);
  tweens.Rotate(rider, engine::Vec3{0, rotationTarget, 0}, kTurnSeconds, engine::TweenSpace::Local);
  Board(rider, transform(), playerParent, interactionPos);
  // Follows Board, which has by now saved where the player stood; moved earlier, the player would
  // be put back at the low point on leaving. Without jumpPos1 the jump starts from where the
  // player stands.
  if (engine::GameObject* low = jumpPos1.get()) rider.SetPosition(low->transform().position());
  engine::Engine* eng = &engine();
  std::string sound = clip;
  rideSeq = tweens.CreateSequence();
  rideSeq.InsertCallback(0.0f, [eng, sound] { Household::PlayClip(*eng, sound); });
  if (engine::GameObject* high = jumpPos2.get()) {
    // The height is read once, at boarding. A pass takes 1 s, so up and down again takes 2 s.
    rideSeq.Append(tweens.Move(rider, high->transform().position(), kJumpSeconds));
  } else {
    // Gives the loop its length when there is no high point, so that the clip keeps its rhythm
    // though the rider stays put.
    rideSeq.AppendInterval(kJumpSeconds);
  }
  rideSeq.SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo);
  EventManager::UI::HideBottomButtons.Raise();
}

void InteractableTrampoline::LeaveRide() {
  rideSeq.Kill();  // each ride builds its own: a paused one would run on, endless, for nothing
  PlayerReferenceManager* refs = player.get();
  player = {};
  if (refs) Alight(engine(), refs->transform(), playerParent, interactionPos);
}

}  // namespace Game
