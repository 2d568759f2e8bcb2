#pragma once
// Trigger zones: glowing spots on the floor that the player uses by walking
// in. Only a collider whose object carries the player's interaction handler
// counts (a thrown item or a character is ignored). On entry the body is
// snapped onto the spot facing (0, 180, 0) and the spot reports its use.
//
// InteractableDeliveryZone: opened by the phone's purchase (SetActive(true),
// which also hangs the delivery box under the drone). Stepping in stops
// walking and looking; the drone flies the box in along deliveryPath (3.5 s),
// leaves it, waits 1 s and flies out along exitPath (1.5 s); then Success,
// the report (None at DeliveryZone) and movement back.
//
// InteractableSelfieZone: opened by a task whose first step targets
// SelfieZone. Stepping in reports PositionForSelfie, freezes the player and
// starts the HUD's selfie tutorial; the next task completion lets go.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collision_listener.h"
#include "game/player/base_interactable.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class Task;

// What both zones share: the trigger, the glow and the snap onto the spot.
class TriggerZone : public BaseInteractable, public engine::ICollisionListener {
 public:
  static constexpr float kSnapSeconds = 0.25f;
  static constexpr float kTurnSeconds = 0.35f;

  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::GameObject> _particles;

  void OnTriggerEnter(const engine::Collider& other) override;

 protected:
  void InteractionAction(IPickable&) override {}  // an item used on a zone does nothing
  void Open(bool open);
  // The body onto the spot; `onTurned` when its turn ends (at once without a body).
  void SnapPlayer(std::function<void()> onTurned);
  virtual void OnPlayerEnter() = 0;
};

class InteractableDeliveryZone : public TriggerZone {
 public:
  HOUSE_COMPONENT(InteractableDeliveryZone)
  static void Describe(engine::FieldSet<InteractableDeliveryZone>& f);
  static constexpr float kLookUpSeconds = 0.5f, kLookDownSeconds = 1.5f;
  static constexpr float kInSeconds = 3.5f, kPauseSeconds = 1.0f, kOutSeconds = 1.5f;
  static constexpr engine::Vec3 kLookUp{-15, 0, 0}, kLookDown{30, 0, 0};

  engine::Ref<engine::GameObject> drone;
  engine::Vec3 boxPos;
  engine::Ref<engine::GameObject> box;
  std::vector<engine::Vec3> deliveryPath;
  std::vector<engine::Vec3> exitPath;
  std::string droneSound;

  void SetActive(bool state);
  bool isOpen() const { return open_; }

 protected:
  void Awake() override;
  void OnPlayerEnter() override;

 private:
  void Deliver();
  bool open_ = false;
};

class InteractableSelfieZone : public TriggerZone {
 public:
  HOUSE_COMPONENT(InteractableSelfieZone)
  static void Describe(engine::FieldSet<InteractableSelfieZone>& f);

  bool taskEnabled = false;

  void OnTaskActive(const Task& task);
  void OnTaskComplete(const Task& task);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnPlayerEnter() override;
};

}  // namespace Game
