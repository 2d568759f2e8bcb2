/*
 * Runs the plane's cycle of aiming, flight and return home with two routines, one for the flight
 * and one for the wait before the reset. Pick-up opens the panel and hands it this plane; OnDrop
 * starts the flight, whose end or first contact starts the wait. StopTimers runs before each
 * change of state, so a routine from an earlier state cannot act on the plane later.
 */
#include "game/player/pickable_paper_plane.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"

namespace Game {

void PaperPlane::Describe(engine::FieldSet<PaperPlane>& f) {
  f.Include<GenericBasePickable>();
  f.Field("trails", &PaperPlane::trails);
}

void PaperPlane::OnPickUp(engine::Transform& hand) {
  StopTimers();
  // While this is false, OnCollisionEnter ignores contacts, so touching something in the hand
  // starts no wait.
  launched_ = false;
  GenericBasePickable::OnPickUp(hand);
  engine::SetActive(trails, false);
  std::optional<engine::GameObject*> panel =
      EventManager::UI::OpenPanel.Ask(UIPanels::UI_PaperPlane, CanvasType::ScreenSpace);
  ui = engine::Ref<engine::GameObject>(panel ? *panel : nullptr);
  if (engine::GameObject* p = ui.get())
    if (auto* aim = p->GetComponent<IPaperPlaneAim>()) aim->Init(*this);
}

void PaperPlane::OnDrop() {
  EventManager::Interactions::EmptyHand.Raise();
  transform().SetParent(nullptr, true);
  RestoreItemLayer();
  if (experienceObj == ExperienceType::OnDrop) EventManager::Experience::AddDropUpExperience.Raise(GetItemType());
  StopTimers();
  launched_ = true;
  flight_ = StartRoutine(Flight());
  if (engine::GameObject* p = ui.get()) engine().Destroy(*p);
  ui = {};
}

engine::Routine PaperPlane::Flight() {
  engine::SetActive(trails, true);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.0f);
  engine::Rigidbody* rb = rigidbody();
  if (rb) {
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    rb->SetIsKinematic(false);
    rb->SetUseGravity(false);
  }
  if (engine::Collider* c = collider()) c->SetEnabled(true);
  engine::TweenRunner::Of(engine()).Scale(transform(), homePose().scale, kGrowTime);
  // Each push comes after its wait, so push index n lands about (n + 1) * 0.1 s after release: the
  // torque at indexes 9 to 11 acts at 1.0 to 1.2 s, and gravity starts at index 21, about 2.2 s.
  for (pushes_ = 0; pushes_ < kPushes; ++pushes_) {
    co_await engine::Wait(kPushInterval);
    // Without a body the loop still counts and waits, so the flight lasts as long and the way home
    // still starts.
    if (!rb) continue;
    rb->AddForce(transform().forward() * kPushForce + engine::Vec3{0.0f, kPushLift, 0.0f}, engine::ForceMode::Force);
    if (pushes_ >= 9 && pushes_ <= 11) rb->AddTorque({0.5f, 0.0f, 0.5f}, engine::ForceMode::Force);
    if (pushes_ >= kGravityFromPush) rb->SetUseGravity(true);
  }
  flight_ = {};
  homeReset_ = StartRoutine(HomeReset());
}

engine::Routine PaperPlane::HomeReset() {
  co_await engine::Wait(kHomeWait);
  // Cleared before ResetObject, whose StopTimers would otherwise stop the very routine that is
  // running here.
  homeReset_ = {};
  if (launched_) ResetObject();
}

void PaperPlane::OnCollisionEnter(const engine::Collision& /*collision*/) {
  if (!launched_) return;
  StopTimers();
  // A contact can end the flight before the push that turns gravity on, so it is turned on here
  // too.
  if (engine::Rigidbody* rb = rigidbody()) rb->SetUseGravity(true);
  // Every contact restarts the full wait: hits at 3 s and 10 s after release send the plane home
  // at 25 s, not 18 s.
  homeReset_ = StartRoutine(HomeReset());
}

void PaperPlane::StopTimers() {
  if (flight_) StopRoutine(flight_);
  if (homeReset_) StopRoutine(homeReset_);
  flight_ = {};
  homeReset_ = {};
}

void PaperPlane::ResetObject() {
  StopTimers();
  launched_ = false;
  BasePickableObject::ResetObject();
  engine::SetActive(trails, false);
}

}  // namespace Game
