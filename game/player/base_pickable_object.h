#pragma once
// BasePickableObject: the base of every item the player can carry.
//
// It moves the item into the player's hand holder and out again:
//   resting  kinematic at its home pose (taken when the item wakes)
//   held     parented to the hand holder at the hold offsets, hand layer, collider off
//   dropped  free physics; back at the home pose after 15 s of game time unless picked again
// A pick-up plays the pick sound (and pays pick-up experience) at once; the
// item reaches the hand one frame later, when ItemPickUpEvent and the success
// haptic are raised. A drop or a throw raises the drop sound, ItemDropEvent and
// the warning haptic. The aim highlight switches the MeshRenderer's outline.
//
// The base serves IPickable and IUsable; the drop, throw, highlight and name
// operations are here too, for the variants that declare those interfaces.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/constants.h"
#include "game/core/shared_enums.h"
#include "game/core/slot.h"
#include "game/player/interaction_interfaces.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
class Transform;
template <typename T>
class FieldSet;
}  // namespace engine

namespace Game {

class BaseInteractable;

// How an item sits in the hand, and what it is (a data asset).
struct PickableItemData {
  static constexpr std::string_view kTypeName = "PickableItemData";
  engine::Vec3 holdPositionOffset;                  // local position under the hand holder
  engine::Vec3 holdRotationOffset;                  // local Euler angles, degrees
  engine::Vec3 holdScaleOffset = engine::Vec3::One();
  ItemType itemType = ItemType{};
  static void Describe(engine::FieldSet<PickableItemData>& f);
};

class BasePickableObject : public engine::Component, public IPickable, public IUsable {
 public:
  HOUSE_COMPONENT(BasePickableObject)
  static void Describe(engine::FieldSet<BasePickableObject>& f);

  static constexpr float kResetWaitTime = 15.0f;    // game seconds from a drop to the home reset
  static constexpr float kThrowLift = 3.0f;         // upward impulse added to every throw

  // Authored.
  ExperienceType experienceObj = ExperienceType::None;
  const PickableItemData* pickableData = nullptr;   // null: a default item data
  std::string inHandLayer = "HandsProps";           // layer while held
  AreaName defaultArea = AreaName{};
  engine::Ref<engine::GameObject> waypointIndicator;   // on-screen marker, switched on/off
  float outlineDistance = 30.0f;                       // waypoint outline range
  engine::Color outlineColorSecondary{1.0f, 113.0f / 255.0f, 0.0f, 1.0f};  // waypoint outline colour
  bool isBaby = false;                                 // the baby: its interactable side shares the highlight

  // Identity (IPickable, IName).
  engine::Transform& Transform() override;
  ItemType GetItemType() const override { return GetPickableItemData().itemType; }
  std::string displayName;  // what the prompt shows ("Empty mug"); empty: the object's name
  virtual std::string_view Name() const;
  const PickableItemData& GetPickableItemData() const;  // the private copy after a type change, else the authored data

  // Hand (IPickable, IUsable, and the drop / throw side for variants).
  void OnPickUp(engine::Transform& hand) override;
  virtual void OnDrop();
  virtual void OnThrow(engine::Vec3 force);
  void OnUse() override;
  virtual bool CanDrop() const { return canDrop_; }
  virtual void SetCanDrop(bool value) { canDrop_ = value; }
  virtual void ChangeItemType(ItemType itemType);
  virtual void ResetObject();                        // back to the home pose, resting

  // Aim highlight (IHighlight for variants).
  virtual void OnHighlightStart();
  virtual void OnHighlightEnd();

  // Waypoint (driven by the item registry): the indicator, and the slight
  // outline while the player is within outlineDistance.
  static constexpr float kDistanceCheckInterval = 0.1f;  // game seconds
  void EnableWaypoint();
  void DisableWaypoint();
  bool isWaypointOn() const { return static_cast<bool>(distanceRoutine_); }

  // State.
  bool isDropped() const { return isDropped_; }
  bool isHeld() const { return held_; }
  bool isShowingMainOutline() const { return isShowingMainOutline_; }
  void SetShowingMainOutline(bool on) { isShowingMainOutline_ = on; }  // the baby's other side mirrors its highlight
  const MinorTransform& homePose() const { return minorTransform_; }
  engine::Rigidbody* rigidbody() const;
  engine::Collider* collider() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine PickUpRoutine(engine::Ref<engine::GameObject> hand);
  engine::Routine ResetRoutine();
  // The home area's renderer list (AreaLinks): the renderers of the item and its active children.
  void RaiseAreaRegistration(ActionSlot<AreaName, std::span<engine::MeshRenderer* const>>& slot);
  void SetLayerOfSelfAndChildren(int layer);
  void RestoreLayer() { SetLayerOfSelfAndChildren(layerMask_); }
  void SetPhysics(bool free);                        // free: dynamic with its collider on
  engine::Routine DistanceRoutine();
  void StopDistanceRoutine();

  std::optional<PickableItemData> ownData_;          // the private copy made by a type change
  engine::Ref<engine::Rigidbody> rb_;
  engine::Ref<engine::Collider> collider_;
  engine::Ref<engine::MeshRenderer> outline_;
  engine::Ref<BaseInteractable> interactableBaby_;   // isBaby: the interactable on the same object
  int layerMask_ = 0;                                // the item's own layer
  engine::Ref<engine::GameObject> parent_;           // the initial parent (empty: the scene root)
  MinorTransform minorTransform_;                    // home pose
  bool isDropped_ = false;
  bool held_ = false;
  bool canDrop_ = true;
  bool isShowingMainOutline_ = false;
  engine::RoutineHandle resetRoutine_;
  engine::RoutineHandle pickUpRoutine_;
  engine::RoutineHandle distanceRoutine_;
  engine::Color outlineColor_;
  float outlineWidth_ = 4.0f;
};

}  // namespace Game
