/*
 * Moves an item between its resting place, the hand and the floor, and sends a dropped item home
 * after a delay. Awake records the home pose, parent and layer; OnPickUp takes the item out of
 * physics at once and leaves the attachment to a routine one frame later; OnDrop frees it and
 * starts the reset timer. isDropped_ and held_ track the state, and the two routine handles let
 * each transition cancel what the previous one left pending. The waypoint's distance routine
 * shares the outline with the aim highlight and leaves it alone while the item is held or
 * highlighted.
 */
#include "game/player/base_pickable_object.h"

#include "engine/assets/field_set.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/assets/enum_table.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/player/area_links.h"
#include "game/player/base_interactable.h"
#include "game/player/player_reference_manager.h"

namespace Game {

namespace {
// Gives GetPickableItemData something to refer to when an item has no data of its own.
const PickableItemData kDefaultItemData{};
}  // namespace

void PickableItemData::Describe(engine::FieldSet<PickableItemData>& f) {
  f.Field("holdPositionOffset", &PickableItemData::holdPositionOffset);
  f.Field("holdRotationOffset", &PickableItemData::holdRotationOffset);
  f.Field("holdScaleOffset", &PickableItemData::holdScaleOffset);
  f.Field("itemType", &PickableItemData::itemType);
}

void BasePickableObject::Describe(engine::FieldSet<BasePickableObject>& f) {
  f.Field("displayName", &BasePickableObject::displayName);
  f.Field("experienceObj", &BasePickableObject::experienceObj);
  f.Field("pickableData", &BasePickableObject::pickableData);
  f.Field("inHandLayer", &BasePickableObject::inHandLayer);
  f.Field("defaultArea", &BasePickableObject::defaultArea);
  f.Field("waypointIndicator", &BasePickableObject::waypointIndicator);
  f.Field("outlineDistance", &BasePickableObject::outlineDistance);
  f.Field("outlineColorSecondary", &BasePickableObject::outlineColorSecondary);
  f.Field("isBaby", &BasePickableObject::isBaby);
}

// --- Identity

const PickableItemData& BasePickableObject::GetPickableItemData() const {
  // The item's own copy, made by ChangeItemType, wins over pickableData, and the defaults come
  // last.
  if (ownData_) return *ownData_;
  return pickableData ? *pickableData : kDefaultItemData;
}

engine::Transform& BasePickableObject::Transform() { return transform(); }

std::string_view BasePickableObject::Name() const {
  return displayName.empty() ? std::string_view(name()) : std::string_view(displayName);
}

engine::Rigidbody* BasePickableObject::rigidbody() const { return rb_.get(); }

engine::Collider* BasePickableObject::collider() const { return collider_.get(); }

// --- Creation

void BasePickableObject::Awake() {
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody>()) rb_ = engine::Ref<engine::Rigidbody>(rb);
  if (auto* c = gameObject().GetComponent<engine::Collider>()) collider_ = engine::Ref<engine::Collider>(c);
  if (auto* r = gameObject().GetComponent<engine::MeshRenderer>()) {
    outline_ = engine::Ref<engine::MeshRenderer>(r);
    outlineColor_ = r->outline.color;
    outlineWidth_ = r->outline.width;
  }
  if (isBaby)
    if (auto* interactable = gameObject().GetComponent<BaseInteractable>())
      interactableBaby_ = engine::Ref<BaseInteractable>(interactable);
  layerMask_ = gameObject().layer();
  if (engine::Transform* p = transform().parent()) parent_ = engine::Ref<engine::GameObject>(&p->gameObject());
  // The home pose that ResetObject returns to. The scale is the local one, so it is only right
  // under the original parent or one of equal scale.
  minorTransform_.position = transform().position();
  minorTransform_.rotation = transform().eulerAngles();
  minorTransform_.scale = transform().localScale();
  // An item rests where it was placed until it is dropped.
  if (rb_) rb_->SetIsKinematic(true);
}

void BasePickableObject::Start() {
  if (EventManager::Interactions::PickUpItemRegister.HandlerCount() > 0)
    EventManager::Interactions::PickUpItemRegister.Raise(GetItemType(), *this);
}

// --- Hand

void BasePickableObject::OnPickUp(engine::Transform& hand) {
  RaiseAreaRegistration(AreaLinks::UnRegisterItem);
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemPick, 1.0f);
  isDropped_ = false;
  // A reset timer left from an earlier drop would otherwise send the item home out of the player's
  // hand.
  if (resetRoutine_) StopRoutine(resetRoutine_);
  resetRoutine_ = {};
  const int handLayer = engine::PhysicsWorld::Of(engine()).layers().NameToLayer(inHandLayer);
  // A negative result means the layer name was not found; the item then keeps its current layer.
  if (handLayer >= 0) SetLayerOfSelfAndChildren(handLayer);
  held_ = true;

  // At once: the aim ray no longer hits the held item.
  if (rb_) {
    rb_->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    rb_->SetIsKinematic(true);
  }
  if (collider_) collider_->SetEnabled(false);
  // The hand is set to a neutral local pose, so the hold offsets applied in PickUpRoutine alone
  // decide how the item sits in it.
  hand.SetLocalPosition(engine::Vec3::Zero());
  hand.SetLocalRotation(engine::Quat::Identity());
  hand.SetLocalScale(engine::Vec3::One());
  if (pickUpRoutine_) StopRoutine(pickUpRoutine_);
  // The hand is passed as a Ref because the routine uses it a frame later, when the object may be
  // gone.
  pickUpRoutine_ = StartRoutine(PickUpRoutine(engine::Ref<engine::GameObject>(&hand.gameObject())));

  if (experienceObj == ExperienceType::OnPickup)
    EventManager::Experience::AddPickUpExperience.Raise(GetItemType());
}

engine::Routine BasePickableObject::PickUpRoutine(engine::Ref<engine::GameObject> hand) {
  co_await engine::NextFrame();
  // Cleared as soon as the wait is over, so a later drop does not try to stop a routine that has
  // done its work.
  pickUpRoutine_ = {};
  const PickableItemData& data = GetPickableItemData();
  if (hand) {
    // The false drops the world pose; the local position, rotation and scale are all set from the
    // item data right after.
    transform().SetParent(&hand->transform(), false);
    transform().SetLocalPosition(data.holdPositionOffset);
    transform().SetLocalEulerAngles(data.holdRotationOffset);
    transform().SetLocalScale(data.holdScaleOffset);
  }
  engine::LogInfo("Picked up {} ({})", name(), engine::EnumToString(GetItemType()));
  // Raised here and not in OnPickUp, so listeners hear of the pickup once the item is attached. If
  // the hand has gone, the event is still raised.
  EventManager::Interactions::ItemPickUpEvent.Raise(GetItemType());
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
}

void BasePickableObject::OnDrop() {
  EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemDrop, 1.0f);
  // A drop within the frame before attachment must cancel the routine, or the item would be
  // parented to the hand after it was let go. In that case ItemDropEvent is raised with no
  // ItemPickUpEvent before it.
  if (pickUpRoutine_) StopRoutine(pickUpRoutine_);
  pickUpRoutine_ = {};
  isDropped_ = true;
  held_ = false;
  if (resetRoutine_) StopRoutine(resetRoutine_);
  resetRoutine_ = StartRoutine(ResetRoutine());
  // Detaches with the world pose kept, so the item falls from where the hand held it.
  transform().SetParent(nullptr, true);
  SetPhysics(true);
  if (rb_) {
    rb_->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    rb_->SetVelocity(engine::Vec3::Zero());  // the hand's motion while held is not the item's
    rb_->SetAngularVelocity(engine::Vec3::Zero());
  }
  // Replaces the hold scale, which detaching with the world pose would otherwise carry over.
  transform().SetLocalScale(minorTransform_.scale);
  engine::LogInfo("Dropped {} ({})", name(), engine::EnumToString(GetItemType()));
  EventManager::Interactions::ItemDropEvent.Raise(GetItemType());
  RestoreLayer();
  EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Warning);
  if (experienceObj == ExperienceType::OnDrop) EventManager::Experience::AddDropUpExperience.Raise(GetItemType());
}

void BasePickableObject::OnThrow(engine::Vec3 force) {
  // The drop has to come first: it makes the body dynamic and zeroes its velocity, so an impulse
  // given earlier would be lost.
  OnDrop();
  if (rb_) rb_->AddForce(force + engine::Vec3::Up() * kThrowLift, engine::ForceMode::Impulse);
  transform().SetLocalScale(minorTransform_.scale);
  RestoreLayer();
}

// Position, parent and held_ stay as they are; a use does not by itself take the item out of the
// hand.
void BasePickableObject::OnUse() { RestoreLayer(); }

void BasePickableObject::ChangeItemType(ItemType itemType) {
  // Works on a copy because the data may be shared through pickableData or the defaults. A second
  // change starts from the copy made by the first, so the hold offsets carry over.
  PickableItemData copy = GetPickableItemData();
  copy.itemType = itemType;
  ownData_ = copy;
  // The change is announced as a pickup of the new type, though the item does not move and no
  // pickup experience is added.
  EventManager::Interactions::ItemPickUpEvent.Raise(itemType);
}

engine::Routine BasePickableObject::ResetRoutine() {
  co_await engine::Wait(kResetWaitTime);
  // The handle is cleared before the reset, since the routine is already past its wait and needs
  // no stopping.
  resetRoutine_ = {};
  if (isDropped_) ResetObject();
}

void BasePickableObject::ResetObject() {
  if (rb_) rb_->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
  isDropped_ = false;
  held_ = false;
  // If the parent no longer exists, the item goes to the scene root and still gets its recorded
  // world position.
  transform().SetParent(parent_ ? &parent_->transform() : nullptr, true);
  transform().SetPositionAndRotation(minorTransform_.position, engine::Quat::Euler(minorTransform_.rotation));
  // Set after reparenting, because keeping the world pose there can change the local scale.
  transform().SetLocalScale(minorTransform_.scale);
  // Switches the collider back on and also frees the body; the end of the method makes the body
  // kinematic again, so the item rests at home but can be hit by the aim ray.
  SetPhysics(true);
  RestoreLayer();
  // Balances the UnRegisterItem raised at pickup, after the item is back under its parent.
  RaiseAreaRegistration(AreaLinks::RegisterItem);
  gameObject().SetActive(true);
  if (rb_) {
    rb_->SetVelocity(engine::Vec3::Zero());
    rb_->SetIsKinematic(true);
  }
}

// --- Highlight

void BasePickableObject::OnHighlightStart() {
  if (!outline_) return;
  isShowingMainOutline_ = true;
  outline_->outline.enabled = true;
  // Colour and mode are written again because the distance routine leaves its secondary colour and
  // ThroughWalls behind.
  outline_->outline.color = outlineColor_;
  outline_->outline.width = outlineWidth_;
  outline_->outline.mode = engine::OutlineMode::VisibleOnly;
  // The interactable on the same object draws on the same outline, so its distance routine has to
  // be told to keep off too.
  if (BaseInteractable* interactable = interactableBaby_.get()) interactable->SetShowingMainOutline(true);
}

void BasePickableObject::OnHighlightEnd() {
  if (!outline_) return;
  isShowingMainOutline_ = false;
  outline_->outline.enabled = false;
  if (BaseInteractable* interactable = interactableBaby_.get()) interactable->SetShowingMainOutline(false);
}

// --- Waypoint

void BasePickableObject::EnableWaypoint() {
  engine::SetActive(waypointIndicator, true);
  if (!outline_) return;
  // Enabling twice restarts the loop, so two of them do not run side by side.
  StopDistanceRoutine();
  distanceRoutine_ = StartRoutine(DistanceRoutine());
}

void BasePickableObject::DisableWaypoint() {
  StopDistanceRoutine();
  engine::SetActive(waypointIndicator, false);
}

void BasePickableObject::StopDistanceRoutine() {
  if (!distanceRoutine_) return;
  StopRoutine(distanceRoutine_);
  distanceRoutine_ = {};
  // The item's slight outline keeps the main width; stopping only switches it off.
  if (outline_ && !isShowingMainOutline_) outline_->outline.enabled = false;
}

engine::Routine BasePickableObject::DistanceRoutine() {
  const engine::Ref<engine::GameObject> player = ScenePlayerObject();
  for (;;) {
    co_await engine::WaitGameTime{kDistanceCheckInterval};
    // A held item is skipped, so the outline stays as it was at pickup until the item is let go.
    // The wait above runs before each of these continues, which keeps the loop from spinning.
    if (isShowingMainOutline_ || held_ || !outline_) continue;
    const engine::GameObject* target = player.get();
    if (!target) continue;
    const bool near = engine::Distance(target->transform().position(), transform().position()) < outlineDistance;
    outline_->outline.enabled = near;
    if (near) {
      outline_->outline.color = outlineColorSecondary;
      outline_->outline.mode = engine::OutlineMode::ThroughWalls;
    }
  }
}

// --- Helpers

void BasePickableObject::RaiseAreaRegistration(
    ActionSlot<AreaName, std::span<engine::MeshRenderer* const>>& slot) {
  // With no listener, the search through the children for renderers is skipped.
  if (slot.HandlerCount() == 0) return;
  const std::vector<engine::MeshRenderer*> renderers = gameObject().GetComponentsInChildren<engine::MeshRenderer>();
  // The handler gets a view of a local vector that ends with this call, so it must copy the
  // pointers it wants to keep.
  slot.Raise(defaultArea, renderers);
}

void BasePickableObject::SetLayerOfSelfAndChildren(int layer) {
  gameObject().SetLayer(layer);
  // Goes through children() without recursing into them.
  for (engine::Transform* child : transform().children()) child->gameObject().SetLayer(layer);
}

void BasePickableObject::SetPhysics(bool free) {
  // The body and the collider switch together: free means moved by physics and open to hits.
  // Either may be absent.
  if (rb_) rb_->SetIsKinematic(!free);
  if (collider_) collider_->SetEnabled(free);
}

}  // namespace Game
