/*
 * Ties the water feeder to the task list and to the hand that carries it. Task events switch its
 * body, collider and drawing on or off together through SetAvailable, while type changes choose
 * between the dirty and the clean material. The lid moves separately, by a short tween that
 * OpenLid and CloseLid share.
 */
#include "game/player/pickable_water_feeder.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/set_active.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"
#include "engine/world/mesh_renderer.h"
#include "game/core/event_manager.h"
// The task model is read through its inline accessors only (its logic is in game_tasks, above).
#include "game/core/task_assets.h"

namespace Game {

void PickableWaterFeeder::Describe(engine::FieldSet<PickableWaterFeeder>& f) {
  f.Include<BasePickableObject>();
  f.Field("fill", &PickableWaterFeeder::fill);
  f.Field("mesh", &PickableWaterFeeder::mesh);
  f.Field("lid", &PickableWaterFeeder::lid);
  f.Field("render", &PickableWaterFeeder::render);
  f.Field("cleanMat", &PickableWaterFeeder::cleanMat);
  f.Field("dirtMat", &PickableWaterFeeder::dirtMat);
  f.Field("canThrow", &PickableWaterFeeder::canThrow);
}

// --- Task list

void PickableWaterFeeder::OnEnable() {
  Listen(EventManager::Tasks::OnTaskActivated, &PickableWaterFeeder::OnTaskActivated);
  Listen(EventManager::Tasks::OnTaskCompleted, &PickableWaterFeeder::OnTaskCompleted);
}

// Looks at the first entry of the task only; a task with no entries, or with a null first entry,
// is not a feeder task.
bool PickableWaterFeeder::IsFeederTask(const Task& task) {
  return !task.taskData.empty() && task.taskData.front() &&
         task.taskData.front()->GetItemType() == ItemType::DirtyFeeder;
}

void PickableWaterFeeder::OnTaskActivated(const Task& task) {
  if (!IsFeederTask(task)) return;
  // ChangeItemType would raise ItemPickUpEvent here, so the data are replaced directly and the
  // dirt material is set by hand below.
  ReplaceItemType(ItemType::DirtyFeeder);  // no event: nothing was picked up
  SetAvailable(true);
  if (engine::MeshRenderer* r = render.get()) r->materialAsset = dirtMat;
}

void PickableWaterFeeder::OnTaskCompleted(const Task& task) {
  // Only puts the feeder away; its type and material stay as they are until the next activation
  // makes it dirty again.
  if (IsFeederTask(task)) SetAvailable(false);
}

void PickableWaterFeeder::SetAvailable(bool available) {
  // Kinematic is the opposite of available: a feeder that is put away has no collider, so it must
  // not be left to fall.
  if (engine::Rigidbody* rb = rigidbody()) rb->SetIsKinematic(!available);
  if (engine::Collider* c = collider()) c->SetEnabled(available);
  if (engine::MeshRenderer* r = render.get()) r->SetEnabled(available);
  engine::SetActive(mesh, available);
}

// --- Hand

void PickableWaterFeeder::OnPickUp(engine::Transform& hand) {
  BasePickableObject::OnPickUp(hand);
  // Unlike RunOnce, this leaves the callback in place, so it runs on each pick-up until it is
  // replaced or ResetObject clears it.
  if (onContainedPickUp_) onContainedPickUp_();
  EventManager::PlayerAnimations::PickTrigger.Raise();
}

void PickableWaterFeeder::ChangeItemType(ItemType itemType) {
  // The type changes before the event goes out, so a listener that reads the item back already
  // sees the new type.
  ReplaceItemType(itemType);
  EventManager::Interactions::ItemPickUpEvent.Raise(itemType);
  // Every type other than DirtyFeeder gets the clean material, so a further washed or filled type
  // needs no case of its own.
  if (engine::MeshRenderer* r = render.get())
    r->materialAsset = itemType == ItemType::DirtyFeeder ? dirtMat : cleanMat;
}

void PickableWaterFeeder::ResetObject() {
  BasePickableObject::ResetObject();
  onContainedPickUp_ = nullptr;
}

// --- Lid

void PickableWaterFeeder::OpenLid() { MoveLid(kLidOpenZ); }
void PickableWaterFeeder::CloseLid() { MoveLid(0.0f); }

void PickableWaterFeeder::MoveLid(float z) {
  engine::GameObject* lidObject = lid.get();
  if (!lidObject) return;
  engine::Transform* t = &lidObject->transform();
  auto& tweens = engine::TweenRunner::Of(engine());
  // Ends a lid move still under way, so that opening and closing do not pull on the same
  // transform.
  tweens.KillTweensOf(*t);
  // Starts from the current place and changes z alone. A lid caught at z 0.2 while opening closes
  // from 0.2 to 0, still over the full kLidTime.
  engine::Vec3 end = t->localPosition();
  end.z = z;
  tweens.Move(*t, end, kLidTime, engine::TweenSpace::Local);
}

}  // namespace Game
