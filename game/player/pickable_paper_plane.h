#pragma once
// PaperPlane: a paper plane that flies when released.
//
//   resting -> held with the aiming panel open -> flying (50 pushes over 5 s)
//   -> lying -> home 15 s after the last contact or the end of the flight.
//
// The aiming panel (UI_PaperPlane) takes over the HUD and the look; its fly
// button calls OnDrop(). The panel is reached through IPaperPlaneAim.

#include "engine/core/ref.h"
#include "engine/physics/collision_listener.h"
#include "game/player/pickable_generic.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Game {

class PaperPlane;

// The aiming panel's side: it is handed the plane it launches.
class IPaperPlaneAim {
 public:
  virtual ~IPaperPlaneAim() = default;
  virtual void Init(PaperPlane& plane) = 0;
};

class PaperPlane : public GenericBasePickable, public engine::ICollisionListener {
 public:
  HOUSE_COMPONENT(PaperPlane)
  static void Describe(engine::FieldSet<PaperPlane>& f);

  // Flight.
  static constexpr int kPushes = 50;
  static constexpr float kPushInterval = 0.1f;      // game seconds
  static constexpr float kPushForce = 0.75f;        // times the forward direction
  static constexpr float kPushLift = 0.1f;
  static constexpr float kGrowTime = 4.0f;          // to the home scale
  static constexpr int kGravityFromPush = 21;
  static constexpr float kHomeWait = 15.0f;         // from the last contact or the end of the flight

  // Authored.
  engine::Ref<engine::GameObject> trails;
  // The open aiming panel.
  engine::Ref<engine::GameObject> ui;

  void OnPickUp(engine::Transform& hand) override;  // generic pick-up, trails off, panel opened
  void OnDrop() override;                           // the release: the hand empties and the plane flies
  void ResetObject() override;                      // home, trails off

  bool isFlying() const { return static_cast<bool>(flight_); }
  bool isHomeResetPending() const { return static_cast<bool>(homeReset_); }
  int pushes() const { return pushes_; }

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine Flight();
  engine::Routine HomeReset();
  void StopTimers();
  engine::RoutineHandle flight_;
  engine::RoutineHandle homeReset_;
  bool launched_ = false;                           // released and not yet home
  int pushes_ = 0;
};

}  // namespace Game
