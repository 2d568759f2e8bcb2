/*
 * Fills a box with bought goods, empties it on reset and swings its lids. isTaskActive ties the
 * steps together: SetItems sets it, the use of a delivery box clears it, and until then
 * ResetObject does nothing.
 */
#include "game/player/pickable_delivery_box.h"

#include "engine/assets/field_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"
#include "game/core/event_manager.h"

namespace Game {

void DeliveryBox::Goods::Describe(engine::FieldSet<Goods>& f) {
  f.Field("type", &Goods::type);
  f.Field("obj", &Goods::obj);
}

void DeliveryBox::Describe(engine::FieldSet<DeliveryBox>& f) {
  f.Include<GenericBasePickable>();
  f.Field("allItems", &DeliveryBox::allItems);
  f.Field("leftLid", &DeliveryBox::leftLid);
  f.Field("rightLid", &DeliveryBox::rightLid);
  f.Field("isTaskActive", &DeliveryBox::isTaskActive);
}

void DeliveryBox::OnEnable() {
  Listen(EventManager::Interactions::ItemUseEvent, &DeliveryBox::OnItemUse);
}

void DeliveryBox::SetItems(std::span<const Shopitem> items) {
  for (Shopitem item : items) {
    // Goods are matched by type, and each matching entry is shown. Buying honey twice shows the
    // same object once, and a type without an entry is passed over.
    for (const Goods& goods : allItems)
      if (goods.type == item && goods.obj) goods.obj->SetActive(true);
  }
  ChangeItemType(ItemType::DeliveryBox);
  EventManager::Interactions::PickUpItemRegister.Raise(ItemType::DeliveryBox, *this);
  isTaskActive = true;
}

void DeliveryBox::OnItemUse(ItemType item, InteractionTarget /*target*/) {
  // Only the type is compared, so using one delivery box ends the task of every enabled one.
  if (item == ItemType::DeliveryBox) isTaskActive = false;
}

void DeliveryBox::ResetObject() {
  if (isTaskActive) return;  // a box with an open delivery stays where it lies
  BasePickableObject::ResetObject();
  for (const Goods& goods : allItems) {
    engine::GameObject* o = goods.obj.get();
    // Goods that were not part of this delivery are already hidden and need no reset.
    if (!o || !o->activeSelf()) continue;
    if (auto* pickable = o->GetComponent<BasePickableObject>()) pickable->ResetObject();
    // SetItems only activates the object, so goods shown by the next delivery start with the
    // collider off and the body kinematic.
    if (auto* c = o->GetComponent<engine::Collider>()) c->SetEnabled(false);
    if (auto* rb = o->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
    o->SetActive(false);
  }
  ChangeItemType(ItemType::EmptyBox);
}

// Calls the base directly to get past the isTaskActive check above.
void DeliveryBox::ReturnHome() { BasePickableObject::ResetObject(); }

void DeliveryBox::OpenBox() { TurnLids(kLidOpenAngle); }
void DeliveryBox::CloseBox() { TurnLids(0.0f); }

// Angles are absolute and mirrored: opening turns the left lid to -120 and the right to 120, and
// closing turns both to 0.
void DeliveryBox::TurnLids(float angle) {
  auto& tweens = engine::TweenRunner::Of(engine());
  if (engine::GameObject* left = leftLid.get())
    tweens.Rotate(left->transform(), engine::Vec3{0.0f, 0.0f, -angle}, kLidTime, engine::TweenSpace::Local);
  if (engine::GameObject* right = rightLid.get())
    tweens.Rotate(right->transform(), engine::Vec3{0.0f, 0.0f, angle}, kLidTime, engine::TweenSpace::Local);
}

}  // namespace Game
