/*
 * Handles pick-up, type change and reset for the generic item bases. Both bases finish the base
 * pick-up before they raise PickTrigger. A changeable item notes its first type at Start, and
 * later type changes are compared with it to decide which registry event goes out.
 */
#include "game/player/pickable_generic.h"

#include "engine/assets/field_set.h"
#include "game/core/event_manager.h"

namespace Game {

void RunOnce(std::function<void()>& callback) {
  if (!callback) return;
  std::function<void()> call = std::move(callback);
  // A moved-from std::function holds an unspecified value, so it is emptied explicitly, and before
  // the call, so that a callback stored during call() is not wiped.
  callback = nullptr;
  call();
}

// --- GenericBasePickable

void GenericBasePickable::Describe(engine::FieldSet<GenericBasePickable>& f) {
  f.Include<BasePickableObject>();
  f.Field("canThrow", &GenericBasePickable::canThrow);
}

void GenericBasePickable::OnPickUp(engine::Transform& hand) {
  BasePickableObject::OnPickUp(hand);
  EventManager::PlayerAnimations::PickTrigger.Raise();
}

// --- GenericBaseChangeable

void GenericBaseChangeable::Describe(engine::FieldSet<GenericBaseChangeable>& f) {
  f.Include<BasePickableObject>();
  f.Field("canThrow", &GenericBaseChangeable::canThrow);
}

// Taken at start, when the item registers under it (the authored data are set by then).
void GenericBaseChangeable::Start() {
  BasePickableObject::Start();
  initialType_ = GetItemType();
}

void GenericBaseChangeable::OnPickUp(engine::Transform& hand) {
  BasePickableObject::OnPickUp(hand);
  EventManager::PlayerAnimations::PickTrigger.Raise();
}

void GenericBaseChangeable::ChangeItemType(ItemType itemType) {
  if (itemType == GetItemType()) return;  // no change: the registry stays as it is
  if (itemType == initialType_)
    EventManager::Interactions::PickUpItemUnRegister.Raise(GetItemType(), *this);
  else
    EventManager::Interactions::PickUpItemRegister.Raise(itemType, *this);
  // Comes last because the unregister event must carry the type being left: going from first type
  // A to B registers B, going back to A unregisters B.
  ReplaceItemType(itemType);
}

void GenericBaseChangeable::ResetObject() {
  BasePickableObject::ResetObject();
  // Goes through ChangeItemType so the registry hears of it; raises nothing if the item still has
  // its first type.
  ChangeItemType(initialType_);
  onContainedPickUp = nullptr;
}

// --- GenericContainable

void GenericContainable::Describe(engine::FieldSet<GenericContainable>& f) {
  f.Include<GenericBasePickable>();
}

void GenericContainable::OnPickUp(engine::Transform& hand) {
  GenericBasePickable::OnPickUp(hand);
  RunOnce(onContainedPickUp_);
}

}  // namespace Game
