#pragma once
// The generic carried-item bases every concrete item builds on.
//
//   PickableWith<I...>     BasePickableObject plus the interaction interfaces I...,
//                          each served by the base operation of the same name
//   GenericBasePickable    droppable and throwable (canThrow); pick-up raises PickTrigger
//   GenericBaseChangeable  also changeable: the registry keeps it under its first type
//                          and the changed one; the home reset changes it back
//   GenericContainable     a generic pickable a container can park: the container's
//                          callback runs once on the next pick-up
//
// A type change of these bases keeps a private copy of the item data
// (ReplaceItemType); the authored asset is never written.

#include <functional>
#include <optional>

#include "game/player/base_pickable_object.h"
#include "game/player/interaction_interfaces.h"

namespace Game {

template <typename... Interfaces>
class PickableWith : public BasePickableObject, public Interfaces... {
 public:
  // Interface members, served by the base.
  std::string_view Name() const override { return BasePickableObject::Name(); }
  bool CanDrop() const override { return BasePickableObject::CanDrop(); }
  void SetCanDrop(bool value) override { BasePickableObject::SetCanDrop(value); }
  void OnDrop() override { BasePickableObject::OnDrop(); }
  void OnThrow(engine::Vec3 force) override { BasePickableObject::OnThrow(force); }
  void OnHighlightStart() override { BasePickableObject::OnHighlightStart(); }
  void OnHighlightEnd() override { BasePickableObject::OnHighlightEnd(); }
  void ChangeItemType(ItemType itemType) override { BasePickableObject::ChangeItemType(itemType); }

 protected:
  // The item's data with another type, as a private copy; raises nothing.
  void ReplaceItemType(ItemType itemType) {
    PickableItemData copy = GetPickableItemData();
    copy.itemType = itemType;
    ownCopy_ = copy;
    pickableData = &*ownCopy_;
  }
  // Object and direct children back to the item's own layer (what the base use does).
  void RestoreItemLayer() { BasePickableObject::OnUse(); }

 private:
  std::optional<PickableItemData> ownCopy_;
};

// --- Droppable and throwable.
class GenericBasePickable : public PickableWith<IHighlight, IName, IDropabble, IThrowable> {
 public:
  HOUSE_COMPONENT(GenericBasePickable)
  static void Describe(engine::FieldSet<GenericBasePickable>& f);

  bool canThrow = false;                             // authored: the drop button throws

  bool CanThrow() const override { return canThrow; }
  void OnPickUp(engine::Transform& hand) override;   // base pick-up, then PickTrigger
};

// --- Changeable, remembering its first type.
class GenericBaseChangeable : public PickableWith<IHighlight, IName, IDropabble, IThrowable, IChangeable> {
 public:
  HOUSE_COMPONENT(GenericBaseChangeable)
  static void Describe(engine::FieldSet<GenericBaseChangeable>& f);

  bool canThrow = false;                             // authored
  std::function<void()> onContainedPickUp;           // set by a container; cleared by the home reset

  bool CanThrow() const override { return canThrow; }
  void OnPickUp(engine::Transform& hand) override;   // base pick-up, then PickTrigger
  // Registers the item under the new type, or unregisters the changed type when
  // it goes back to the first one; no pick-up event.
  void ChangeItemType(ItemType itemType) override;
  void ResetObject() override;                       // base reset, first type back, callback cleared
  ItemType initialItemType() const { return initialType_; }

 protected:
  void Start() override;

 private:
  ItemType initialType_{};
};

// --- Parked by a container.
class GenericContainable : public GenericBasePickable, public IContainable {
 public:
  HOUSE_COMPONENT(GenericContainable)
  static void Describe(engine::FieldSet<GenericContainable>& f);

  void OnPickUp(engine::Transform& hand) override;   // generic pick-up, then the callback once
  void SetOnContainedPickUp(std::function<void()> callback) override { onContainedPickUp_ = std::move(callback); }
  const std::function<void()>& OnContainedPickUp() const override { return onContainedPickUp_; }

 private:
  std::function<void()> onContainedPickUp_;
};

// Runs a container's callback and empties it first, so it fires once even when it re-parks the item.
void RunOnce(std::function<void()>& callback);

}  // namespace Game
